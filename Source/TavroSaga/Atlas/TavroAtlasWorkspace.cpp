/*
 * Builds the Atlas widgets around one FTavroAtlasBrowser, which holds the selection, the results
 * and the page state. A click on a result or a page action goes to the browser, and the callbacks
 * set in the constructor let it have the list and page rebuilt. Each rebuild clears its container
 * and fills it again from the browser's getters, so the widgets hold little state of their own.
 * The scroll offset is the exception: it lives in the scroll box, and the browser reads and writes
 * it through callbacks.
 */
#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"

#include "TavroSaga/Atlas/TavroAtlasBaseIds.h"
#include "TavroSaga/Atlas/TavroAtlasCatalog.h"
#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Atlas/TavroAtlasUnitTexts.h"
#include "TavroSaga/Interface/TavroCivilizationCrest.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroUnitPortrait.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

#include <algorithm>

namespace tavro::saga {
namespace {

using platform::HorizontalAlignment;
using platform::makeWidget;
using platform::UiMargin;

// Widths at which text wraps. The title, body and comparison share kPageTextWidth, so they break
// at the same edge.
constexpr float kResultTextWidth = 252;
constexpr float kPageTextWidth = 520;
constexpr float kPagePortraitSize = 168;
constexpr float kBodyLineHeight = 1.12f;

std::shared_ptr<platform::TextBlock> Text(platform::Attribute<std::string> Value, std::int32_t Size,
                                          std::string_view Typeface, platform::UiColour Colour,
                                          bool bWrap = false) {
    return MakeTextBlock(std::move(Value), MakeUiFont(Size, Typeface),
                         platform::WidgetColour::specified(Colour), {.bWrap = bWrap});
}

platform::StackBox::Slot AutoSlot(std::shared_ptr<platform::Widget> Content, UiMargin Padding = {}) {
    platform::StackBox::Slot Slot(std::move(Content));
    Slot.autoSize().padding(Padding);
    return Slot;
}

// The two civilization entries show their crest beside the title.
std::uint8_t CrestOfEntry(std::string_view Id) {
    // The number is the civilization handed to the crest widget, and 0 means no crest. Ids are
    // compared ignoring case, so their spelling in a pack may vary.
    if (AtlasEqualsIgnoringCase(Id, kGreekCivilizationAtlasId)) {
        return 1;
    }
    return AtlasEqualsIgnoringCase(Id, kPersianCivilizationAtlasId) ? 2 : 0;
}

// The page's own actions in the parchment style.
std::shared_ptr<platform::Button> PageActionButton(platform::Attribute<std::string> Caption,
                                                   std::function<void()> Click) {
    platform::Button::Arguments Arguments;
    Arguments.style(MakeParchmentButtonStyle())
        .contentPadding(UiMargin{12, 7, 12, 7})
        .onClicked(std::move(Click));
    // Not focusable, so a click on a page action does not take the keyboard from the search box.
    Arguments.content(MakeTextBlock(std::move(Caption), MakeUiFont(11, "Bold"), TavroUiTheme::Cream))
        .focusable(false);
    return makeWidget<platform::Button>(std::move(Arguments));
}

// The page title in every header form.
std::shared_ptr<platform::TextBlock> PageTitle(std::string Title) {
    return MakeTextBlock(std::move(Title), MakeUiFont(25, "Bold"), TavroUiTheme::Accent,
                         {.bWrap = true, .WrapWidth = kPageTextWidth});
}

// A unit's gameplay page puts its title, label and quotation beside its painted portrait.
std::shared_ptr<platform::Widget> MakePortraitHeader(const FTavroAtlasCatalogRow& Row, std::string Title,
                                                     std::shared_ptr<STavroUnitPortrait> Portrait) {
    // Row.Unit is read without a test, so callers must pass a row that has a unit; BuildEntryPage
    // makes a portrait only for such rows.
    auto Lines = makeWidget<platform::VerticalBox>({});
    Lines->addSlot(AutoSlot(PageTitle(std::move(Title))));
    Lines->addSlot(
        AutoSlot(MakeTextBlock(Row.Label, MakeUiFont(12, "Bold"), TavroUiTheme::InkMuted, {.bWrap = true}),
                 UiMargin{0, 8, 18, 0}));
    const std::string Quotation = "\u201C" + std::string(Row.Unit->quotation) + "\u201D";
    Lines->addSlot(
        AutoSlot(MakeTextBlock(Quotation, MakeUiFont(16, "Italic"), TavroUiTheme::Accent, {.bWrap = true}),
                 UiMargin{0, 18, 18, 0}));
    Lines->addSlot(AutoSlot(MakeTextBlock(std::string(kReflectionCredit), MakeUiFont(10, "Regular"),
                                          TavroUiTheme::InkMuted, {.bWrap = true}),
                            UiMargin{0, 6, 18, 0}));
    auto Header = makeWidget<platform::HorizontalBox>({});
    platform::StackBox::Slot LinesSlot(Lines);
    // The lines take the width that the auto-sized portrait leaves over.
    LinesSlot.fill().verticalAlignment(platform::VerticalAlignment::Top);
    Header->addSlot(std::move(LinesSlot));
    platform::StackBox::Slot PortraitSlot(std::move(Portrait));
    PortraitSlot.autoSize()
        .verticalAlignment(platform::VerticalAlignment::Top)
        .padding(UiMargin{22, 0, 0, 0});
    Header->addSlot(std::move(PortraitSlot));
    return Header;
}

// "Page: PgUp / PgDn" over "Home / End", from the keys handed; nothing without them.
std::string PageKeysCaption(const FTavroAtlasKeyHints& Keys) {
    // One missing key drops the whole caption, since a part of it would show a slash with nothing
    // beside it.
    if (Keys.PageUp.empty() || Keys.PageDown.empty() || Keys.PageStart.empty() || Keys.PageEnd.empty()) {
        return {};
    }
    return "Page: " + Keys.PageUp + " / " + Keys.PageDown + "\n" + Keys.PageStart + " / " + Keys.PageEnd;
}

} // namespace

// The order of steps matters. The browser comes first because everything after it uses it, and
// BuildLayout must have run before the list and page can be filled. The callbacks are not yet set
// while the browser is being constructed, so nothing it does then reaches the widgets; the two
// direct builds at the end supply the first contents.
STavroAtlasWorkspace::STavroAtlasWorkspace(FArguments Arguments)
    : Browser(std::make_unique<FTavroAtlasBrowser>(Arguments.AtlasIndex_, std::move(Arguments.Narration_))),
      OnOpenAdvancedSources(std::move(Arguments.OnOpenAdvancedSources_)),
      PackFailure(std::move(Arguments.PackFailure_)), Style(MakeAtlasWorkspaceStyle()) {
    Browser->GameplayRevision = std::move(Arguments.GameplayRevision_);
    Browser->OnClose = std::move(Arguments.OnClose_);
    Browser->OnOpenResearchArt = std::move(Arguments.OnOpenResearchArt_);
    Browser->OnPageTurn = std::move(Arguments.OnPageTurn_);
    Browser->KeyHints = std::move(Arguments.KeyHints_);
    BuildLayout();
    // New results can move the selection, so the page is rebuilt along with the list. The
    // callbacks hold a bare this, which requires that the browser not outlive the workspace.
    Browser->OnResultsRebuilt = [this] {
        BuildResultsList();
        BuildEntryPage();
    };
    Browser->OnPageRebuilt = [this] { BuildEntryPage(); };
    Browser->ReadPageScroll = [this] { return PageScroll ? PageScroll->scrollOffset() : 0.0f; };
    Browser->WritePageScroll = [this](float Offset) {
        if (PageScroll) {
            PageScroll->setScrollOffset(Offset);
        }
    };
    // Text that already matches is left alone, so typing is not written back over itself. The flag
    // is up only during setText, which lets a change notice raised by that call be told from the
    // player's typing.
    Browser->OnSearchTextWritten = [this](const std::string& Value) {
        if (SearchBox && SearchBox->text() != Value) {
            bSuppressSearchChange = true;
            SearchBox->setText(Value);
            bSuppressSearchChange = false;
        }
    };
    BuildResultsList();
    BuildEntryPage();
}

std::shared_ptr<STavroAtlasWorkspace> STavroAtlasWorkspace::Create(FArguments Arguments) {
    return makeWidget<STavroAtlasWorkspace>(std::move(Arguments));
}

void STavroAtlasWorkspace::BuildResultsList() {
    if (!ResultsList) {
        return;
    }
    // Cleared before the early returns below, or old results would stay on show beside an empty
    // result set.
    ResultsList->clearSlots();
    const auto& Rows = Browser->GetResultRows();
    // A pack that did not load says so in the list's place; the hint would only blame the search.
    if (Rows.empty() && !GetPackFailureText().empty()) {
        return;
    }
    if (Rows.empty()) {
        ResultsList->addSlot(AutoSlot(MakeTextBlock(std::string(AtlasNoMatchHint), MakeUiFont(13, "Regular"),
                                                    TavroUiTheme::InkMuted, {.bWrap = true}),
                                      UiMargin{4, 12, 4, 12}));
        return;
    }
    for (const std::int32_t Index : Rows) {
        // The results are indices into the catalog, not rows: {9, 4} shows Catalog[9] and then
        // Catalog[4], so the browser's order is kept.
        const FTavroAtlasCatalogRow& Row = Browser->GetCatalog()[static_cast<std::size_t>(Index)];
        const FTavroAtlasResultTexts Texts = DescribeAtlasResult(Browser->GetAtlasIndex(), Row);
        // The highlight is fixed when the row is built; a new selection shows in the list only
        // after another rebuild.
        const bool bSelected = AtlasEqualsIgnoringCase(Row.Key, Browser->GetSelectedKey());
        auto Lines = makeWidget<platform::VerticalBox>({});
        auto Title = MakeTextBlock(Texts.Title, MakeUiFont(13, "Bold"),
                                   bSelected ? TavroUiTheme::Accent : TavroUiTheme::Ink, {.bWrap = true});
        // The box caps the width, so long titles wrap instead of widening the list.
        Lines->addSlot(AutoSlot(
            makeWidget<platform::Box>(platform::Box::Arguments().content(Title).maxWidth(kResultTextWidth))));
        auto Subtitle =
            MakeTextBlock(Texts.Subtitle, MakeUiFont(10, "Regular"), TavroUiTheme::InkMuted, {.bWrap = true});
        Lines->addSlot(AutoSlot(makeWidget<platform::Box>(
                                    platform::Box::Arguments().content(Subtitle).maxWidth(kResultTextWidth)),
                                UiMargin{0, 2, 0, 0}));
        // The handler runs long after this loop, so it captures its own copy of the key instead of
        // a reference into the catalog.
        const std::string Key = Row.Key;
        auto Button =
            makeWidget<platform::Button>(platform::Button::Arguments()
                                             .content(Lines)
                                             .style(Style.ToggleButton)
                                             .contentPadding(UiMargin{10, 8, 10, 8})
                                             .onClicked([this, Key] { Browser->OpenEntry(Key, true); })
                                             .focusable(false));
        ResultsList->addSlot(AutoSlot(Button, UiMargin{0, 3, 0, 3}));
    }
}

// Rebuilds the page from top to bottom: header, rule, actions, body, then the comparison. It is
// called for every page change, so whatever is decided here, such as which buttons exist, holds
// until the next call.
void STavroAtlasWorkspace::BuildEntryPage() {
    if (!PageContent) {
        return;
    }
    // The same page rebuilt keeps the reader's place; another row or view starts at the top.
    const std::string Identity =
        Browser->GetSelectedKey() + "|" + std::to_string(static_cast<int>(Browser->GetPageView()));
    // The identity joins key and view number, so the same key under another view also counts as a
    // new page. PageScroll is used without a test, so the layout must provide it whenever it
    // provides PageContent.
    if (!AtlasEqualsIgnoringCase(Identity, PageIdentity)) {
        PageScroll->setScrollOffset(0);
        PageIdentity = Identity;
    }
    PageContent->clearSlots();
    auto PageHeader = makeWidget<platform::HorizontalBox>({});
    // Null when nothing is selected; the title and body still come from the browser, and each use
    // of Row below tests it first.
    const FTavroAtlasCatalogRow* Row = Browser->GetSelectedRow();
    // Dropped before the test, so a page without a unit does not keep the portrait of the one
    // shown before.
    PagePortrait.reset();
    if (Row != nullptr && Row->Kind == ETavroAtlasRowKind::UnitRow && Row->Unit != nullptr &&
        Browser->GetPageView() == ETavroAtlasPageView::GameplayView) {
        PagePortrait = makeWidget<STavroUnitPortrait>(
            STavroUnitPortrait::FArguments().Code(std::string(Row->Unit->code)).Size(kPagePortraitSize));
    }
    // Only entry rows can carry a crest; for other rows EntryId is not consulted.
    const std::uint8_t Crest =
        Row != nullptr && Row->Kind == ETavroAtlasRowKind::EntryRow ? CrestOfEntry(Row->EntryId) : 0;
    // The widget can exist and still have no picture, in which case the plain title is used. A
    // portrait made above also proves that Row and its unit are not null, which MakePortraitHeader
    // relies on.
    if (PagePortrait && PagePortrait->HasPortrait()) {
        platform::StackBox::Slot HeaderSlot(MakePortraitHeader(*Row, Browser->GetPageTitle(), PagePortrait));
        HeaderSlot.fill();
        PageHeader->addSlot(std::move(HeaderSlot));
    } else {
        if (Crest != 0) {
            PageHeader->addSlot(
                AutoSlot(makeWidget<STavroCivilizationCrest>(
                             STavroCivilizationCrest::FArguments().Civilization(Crest).Size(52)),
                         UiMargin{0, 0, 12, 0}));
        }
        platform::StackBox::Slot TitleSlot(PageTitle(Browser->GetPageTitle()));
        TitleSlot.fill().verticalAlignment(platform::VerticalAlignment::Center);
        PageHeader->addSlot(std::move(TitleSlot));
    }
    PageContent->addSlot(AutoSlot(std::move(PageHeader)));

    auto Rule = makeWidget<platform::Border>(platform::Border::Arguments().background(Style.AccentRule));
    platform::Box::Arguments RuleBox;
    RuleBox.content(Rule);
    // The fixed height turns the bordered box into a thin line under the header.
    RuleBox.height(2);
    PageContent->addSlot(AutoSlot(makeWidget<platform::Box>(std::move(RuleBox)), UiMargin{0, 8, 0, 12}));

    auto Actions = makeWidget<platform::HorizontalBox>({});
    if (Browser->IsCompareVisible()) {
        // The caption is given as a function, so it can follow the compare state without a page
        // rebuild. The button itself is left out, not hidden, when comparing does not apply.
        Actions->addSlot(AutoSlot(PageActionButton([this] { return Browser->GetCompareCaption(); },
                                                   [this] { Browser->ToggleCompare(); }),
                                  UiMargin{6, 0, 6, 0}));
    }
    if (Browser->IsOpenInResearchVisible()) {
        Actions->addSlot(AutoSlot(PageActionButton(std::string("OPEN IN CHRONICLE"),
                                                   [this] { Browser->OpenSelectedArtInResearch(); }),
                                  UiMargin{6, 0, 6, 0}));
    }
    // Added even when the caption is empty; the slot then just fills the rest of the row after the
    // buttons.
    platform::StackBox::Slot HintSlot(
        MakeTextBlock(PageKeysCaption(Browser->KeyHints), MakeUiFont(10, "Regular"), TavroUiTheme::InkMuted));
    HintSlot.fill().verticalAlignment(platform::VerticalAlignment::Center).padding(UiMargin{8, 0, 8, 0});
    Actions->addSlot(std::move(HintSlot));
    PageContent->addSlot(AutoSlot(Actions, UiMargin{0, 0, 0, 12}));

    PageContent->addSlot(
        AutoSlot(MakeTextBlock(Browser->ComposePageBodyText(), MakeUiFont(15, "Regular"), TavroUiTheme::Ink,
                               {.bWrap = true, .WrapWidth = kPageTextWidth, .LineHeight = kBodyLineHeight})));
    const std::string Comparison = Browser->ComposeComparisonText();
    // The comparison belongs to the gameplay view, so text composed while another view is open is
    // discarded, heading included.
    if (!Comparison.empty() && Browser->GetPageView() == ETavroAtlasPageView::GameplayView) {
        PageContent->addSlot(AutoSlot(
            MakeTextBlock(std::string("COMPARE UNITS"), MakeUiFont(16, "Bold"), TavroUiTheme::Accent),
            UiMargin{0, 18, 0, 8}));
        PageContent->addSlot(
            AutoSlot(MakeTextBlock(Comparison, MakeUiFont(13, "Regular"), TavroUiTheme::Ink,
                                   {.bWrap = true, .WrapWidth = kPageTextWidth, .LineHeight = 1})));
    }
}

bool STavroAtlasWorkspace::OpenAtlasForUnit(std::uint16_t UnitCode) {
    // The unit code is turned into a catalog key first, and the topic is passed with it so that
    // the browser looks among units. The answer is the browser's own.
    return Browser->SelectCatalogKey(AtlasKeyForUnitCode(UnitCode), ETavroAtlasTopic::Units);
}

bool STavroAtlasWorkspace::IsSearchBoxFocused() const {
    // False while there is no search box, so callers need no test of their own; the other search
    // functions follow the same rule.
    return SearchBox && SearchBox->hasKeyboardFocus();
}

std::shared_ptr<platform::Widget> STavroAtlasWorkspace::GetSearchBox() const {
    return SearchBox;
}

void STavroAtlasWorkspace::SelectSearchText() {
    if (SearchBox) {
        SearchBox->selectAll();
    }
}

bool STavroAtlasWorkspace::IsSearchTextSelected() const {
    return SearchBox && SearchBox->hasSelection();
}

void STavroAtlasWorkspace::SetPageScroll(float Offset) {
    if (PageScroll) {
        // With an end of 300, an offset of 450 becomes 300 and -20 becomes 0. The inner max guards
        // the bounds themselves: std::clamp is undefined when the upper one is below the lower, as
        // a negative end would make it.
        PageScroll->setScrollOffset(std::clamp(Offset, 0.0f, std::max(PageScroll->endOffset(), 0.0f)));
    }
}

void STavroAtlasWorkspace::ScrollPageBy(std::int32_t Pages) {
    if (PageScroll) {
        // The browser's static function works out the target from the current offset, the visible
        // height and the end; SetPageScroll then limits it to the page.
        SetPageScroll(FTavroAtlasBrowser::ScrolledOffset(
            PageScroll->scrollOffset(), PageScroll->visibleHeight(), PageScroll->endOffset(), Pages));
    }
}

void STavroAtlasWorkspace::ScrollPageToStart() {
    SetPageScroll(0);
}

void STavroAtlasWorkspace::ScrollPageToEnd() {
    if (PageScroll) {
        // The end is read at the time of the call, so it fits the page as it now stands; a
        // negative end lands at 0 through the clamp.
        SetPageScroll(PageScroll->endOffset());
    }
}

} // namespace tavro::saga
