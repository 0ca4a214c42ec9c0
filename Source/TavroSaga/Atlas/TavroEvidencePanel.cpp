/*
 * Lays out the evidence panel and turns its clicks and typing into changes of Browser, which holds
 * what is shown. A view button, filter value or search changes the browser first and then rebuilds
 * the lists; rebuilding the result list runs the query, which settles the selection, and then
 * refills the web-source and linked-page lists from it. The status, the browse line, the page text
 * and the state of BACK are bound to functions that read the current state, so they need no
 * rebuild. Opening a linked or past record also clears the filters, so that it can appear among
 * the results.
 */
#include "TavroSaga/Atlas/TavroEvidencePanel.h"

#include "TavroSaga/Atlas/TavroAtlasKeyHints.h"

#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/WrapBox.h"

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiMargin;

// The least room the panel takes; a larger window gives it more, and the result list the height.
constexpr float kPanelLeastWidth = 1060;
// The left column's share of the width: enough for the search hint whole in a five-by-four window.
constexpr float kLeftColumnShare = 0.36f;
constexpr float kPanelLeastHeight = 620;
// The title keeps to one line beside the header's buttons at the least width the window gives the panel.
constexpr std::int32_t kTitleSize = 20;
// The left column keeps room for eight result rows at the smallest window (1280 by 720): its buttons and
// lines are set a size below the page's, and the filter values keep to two lines and scroll through the rest.
constexpr std::int32_t kViewCaptionSize = 12;
constexpr float kFilterValuesMostHeight = 52;
constexpr std::int32_t kFilterValueTextSize = 11;
constexpr std::int32_t kSearchTextSize = 13;
constexpr std::int32_t kBrowseTextSize = 12;
// A result row is its label's two lines, each cut with an ellipsis where the column is too narrow.
constexpr std::int32_t kResultRowTextSize = 10;

} // namespace

STavroEvidencePanel::STavroEvidencePanel(FArguments Arguments)
    : Browser(Arguments.Browser_), AtlasIndex(std::move(Arguments.AtlasIndex_)),
      StatusText(std::move(Arguments.StatusText_)), PackFailure(std::move(Arguments.PackFailure_)),
      Style(std::move(Arguments.Style_)), OnTopicAtlas(std::move(Arguments.OnTopicAtlas_)),
      OnClose(std::move(Arguments.OnClose_)), CloseKey(std::move(Arguments.CloseKey_)) {
    if (!AtlasIndex) {
        AtlasIndex = [] { return static_cast<const FTavroAtlasIndex*>(nullptr); };
    }
    // The header's status line calls StatusText untested, so it must hold a function before the
    // layout exists.
    if (!StatusText) {
        StatusText = [] { return std::string("Atlas unavailable."); };
    }
    // Comes last because the layout reads Style and CloseKey and binds functions to the members
    // set above. It leaves the filter values, the results and both page lists empty; the Rebuild
    // methods fill them.
    BuildLayout();
}

std::shared_ptr<STavroEvidencePanel> STavroEvidencePanel::Create(FArguments Arguments,
                                                                 platform::Widget::Options Options) {
    return platform::makeWidget<STavroEvidencePanel>(std::move(Arguments), std::move(Options));
}

// Without a Font the caption takes the style's button font, as the header's buttons do. The view
// and filter buttons pass smaller ones to save room in the left column.
std::shared_ptr<platform::Button>
STavroEvidencePanel::MakeCaptionButton(std::string Caption, UiMargin Padding, std::function<void()> OnClicked,
                                       std::optional<platform::FontSetting> Font) const {
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeTextBlock(std::move(Caption), Font.value_or(Style.ButtonFont),
                                   platform::WidgetColour::foreground()))
            .style(Style.ButtonStyle)
            .contentPadding(Padding)
            .onClicked(std::move(OnClicked)));
}

// For the page column's source and reference rows. The label wraps, so a long caption makes the
// row taller, which the column's scroll box can absorb.
std::shared_ptr<platform::Button> STavroEvidencePanel::MakeRowButton(std::string Label, UiMargin Padding,
                                                                     std::function<void()> OnClicked) const {
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeTextBlock(std::move(Label), MakeUiFont(16, "Regular"),
                                   platform::WidgetColour::foreground(), {.bWrap = true}))
            .style(Style.ButtonStyle)
            .contentPadding(Padding)
            .onClicked(std::move(OnClicked)));
}

// The label is cut with an ellipsis instead of wrapped, unlike MakeRowButton's, so a long title
// cannot make its row taller and push others out of the short list.
std::shared_ptr<platform::Button>
STavroEvidencePanel::MakeResultRowButton(std::string Label, std::function<void()> OnClicked) const {
    return platform::makeWidget<platform::Button>(platform::Button::Arguments()
                                                      .content(platform::makeWidget<platform::TextBlock>(
                                                          platform::TextBlock::Arguments()
                                                              .text(std::move(Label))
                                                              .font(MakeUiFont(kResultRowTextSize, "Regular"))
                                                              .colour(platform::WidgetColour::foreground())
                                                              .ellipsis(true)))
                                                      .style(Style.ButtonStyle)
                                                      .contentPadding(UiMargin::symmetric(8, 2))
                                                      .onClicked(std::move(OnClicked)));
}

std::shared_ptr<platform::Widget> STavroEvidencePanel::MakeEmptyListText(std::string_view Text) const {
    return MakeTextBlock(std::string(Text), MakeUiFont(16, "Regular"), TavroUiTheme::MutedInk,
                         {.bWrap = true});
}

// From the outside in: a dark frame with 12 of padding, the panel with 20, then the box that holds
// the least size. The two paddings add 32 on each side, so 1060 by 620 inside asks for at least
// 1124 by 684 in all, which still fits a window of 1280 by 720.
void STavroEvidencePanel::BuildLayout() {
    // The divider is 7 wide with 10 on either side, so it takes a fixed 27. The columns share the
    // width as 0.36 and 0.64; the second is worked out from the first, so changing
    // kLeftColumnShare keeps their sum at one.
    auto Body = platform::makeWidget<platform::HorizontalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(BuildLeftColumn()).fill(kLeftColumnShare).padding(UiMargin{0, 0, 12, 0}))
            .slot(
                StackBox::Slot(platform::makeWidget<platform::Box>(
                                   platform::Box::Arguments()
                                       .content(platform::makeWidget<platform::Border>(
                                           platform::Border::Arguments().background(Style.DarkDividerBrush)))
                                       .width(7.0f)))
                    .autoSize()
                    .padding(UiMargin{10, 0, 10, 0}))
            .slot(StackBox::Slot(BuildPageColumn()).fill(1.0f - kLeftColumnShare)));
    // The header takes the height it needs and the body fills the rest. That bounds the height of
    // the columns, which their scroll boxes need in order to scroll instead of growing.
    auto Column = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(BuildHeader()).autoSize())
            .slot(StackBox::Slot(std::move(Body)).fill(1).padding(UiMargin{0, 18, 0, 0})));
    // Built in steps: a chained temporary of the box's optional sizes trips a false uninitialised warning.
    platform::Box::Arguments Least;
    Least.content(std::move(Column));
    Least.minWidth(kPanelLeastWidth);
    Least.minHeight(kPanelLeastHeight);
    auto Inner = platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(platform::makeWidget<platform::Box>(std::move(Least)))
            .background(Style.PanelBrush)
            .padding(UiMargin::all(20)));
    setContent(platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                          .content(std::move(Inner))
                                                          .background(Style.DarkFramedPanelBrush)
                                                          .padding(UiMargin::all(12))));
}

// The titles fill the width and push the three buttons to the right edge. The status line is bound
// to StatusText, so a changed status appears without rebuilding the header.
std::shared_ptr<platform::Widget> STavroEvidencePanel::BuildHeader() {
    auto Titles = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(MakeTextBlock(std::string(kEvidencePanelTitle),
                                               MakeUiFont(kTitleSize, "Bold"), TavroUiTheme::Ink))
                      .autoSize())
            .slot(StackBox::Slot(
                      MakeTextBlock(platform::Attribute<std::string>([this] { return StatusText(); }),
                                    MakeUiFont(16, "Regular"), TavroUiTheme::MutedInk))
                      .autoSize()
                      .padding(UiMargin{0, 4, 0, 0})));
    auto Back = MakeCaptionButton("BACK", UiMargin::all(12), [this] { GoBackInEvidenceHistory(); });
    // Bound to the history, so BACK switches itself on and off as records are opened and left. If
    // no stored id leads anywhere, one press empties the history and the button goes off.
    Back->setEnabled(platform::Attribute<bool>([this] { return Browser->HasHistory(); }));
    return platform::makeWidget<platform::HorizontalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(std::move(Titles)).fill(1))
            .slot(StackBox::Slot(MakeCaptionButton("TOPIC ATLAS", UiMargin::all(12),
                                                   [this] {
                                                       // The handler is optional; without one the button
                                                       // stays visible and does nothing.
                                                       if (OnTopicAtlas) {
                                                           OnTopicAtlas();
                                                       }
                                                   }))
                      .autoSize()
                      .padding(UiMargin{0, 0, 8, 0}))
            .slot(StackBox::Slot(std::move(Back)).autoSize().padding(UiMargin{0, 0, 8, 0}))
            .slot(
                StackBox::Slot(MakeCaptionButton(AtlasKeyCaption("CLOSE", "  ", CloseKey), UiMargin::all(12),
                                                 [this] {
                                                     if (OnClose) {
                                                         OnClose();
                                                     }
                                                 }))
                    .autoSize()));
}

// From top to bottom: the view buttons, the filter values, the search box, the browse line and the
// results. Only the results fill; the others take their own height, so whatever they give up goes
// to the list.
std::shared_ptr<platform::Widget> STavroEvidencePanel::BuildLeftColumn() {
    const UiMargin ViewPadding = UiMargin::symmetric(8, 4);
    // Captures by reference because it is used only while this method runs. The click functions
    // passed to it outlive the method, so they must capture this alone and none of the locals
    // here.
    const auto ViewButton = [&](std::string Caption, std::function<void()> OnClicked, UiMargin SlotPadding) {
        return StackBox::Slot(MakeCaptionButton(std::move(Caption), ViewPadding, std::move(OnClicked),
                                                MakeUiFont(kViewCaptionSize, "Bold")))
            .autoSize()
            .padding(SlotPadding);
    };
    auto RowOne = platform::makeWidget<platform::HorizontalBox>(
        StackBox::Arguments()
            .slot(ViewButton(
                "ALL", [this] { SetEvidenceScope(ETavroEvidenceScope::All); }, UiMargin{0, 0, 2, 0}))
            .slot(ViewButton(
                "GAMEPLAY", [this] { SetEvidenceScope(ETavroEvidenceScope::Gameplay); },
                UiMargin{2, 0, 2, 0})));
    // HISTORY and TIMELINE cover the same scope and differ in order: by title or along the
    // timeline. The 2 on each facing side makes a gap of 4 between the buttons, equal to the gap
    // between the rows.
    auto RowTwo = platform::makeWidget<platform::HorizontalBox>(
        StackBox::Arguments()
            .slot(ViewButton(
                "HISTORY", [this] { SetEvidenceScope(ETavroEvidenceScope::History); }, UiMargin{0, 0, 2, 0}))
            .slot(ViewButton(
                "TIMELINE", [this] { ShowEvidenceTimeline(); }, UiMargin{2, 0, 0, 0})));
    auto RowThree = platform::makeWidget<platform::HorizontalBox>(
        StackBox::Arguments()
            .slot(ViewButton(
                "SOURCES", [this] { ShowEvidenceSources(); }, UiMargin{0, 0, 2, 0}))
            .slot(ViewButton(
                "CLAIMS", [this] { ShowClaimEvidence(); }, UiMargin{2, 0, 2, 0}))
            .slot(ViewButton(
                "REGIONS", [this] { ShowEvidenceRegions(); }, UiMargin{2, 0, 0, 0})));
    auto Views = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(std::move(RowOne)).autoSize())
            .slot(StackBox::Slot(std::move(RowTwo)).autoSize().padding(UiMargin{0, 4, 0, 0}))
            .slot(StackBox::Slot(std::move(RowThree)).autoSize().padding(UiMargin{0, 4, 0, 0})));

    // Kept as a member, like SearchBox and EntryList below, so that a rebuild can replace the
    // contents while the surrounding layout stays.
    FilterValueBox = platform::makeWidget<platform::WrapBox>(platform::WrapBox::Arguments());
    // A copy, so the smaller text size applies to this box and leaves Style as it was given.
    platform::TextBoxStyle SearchStyle = Style.TextBoxStyle;
    SearchStyle.font.points = static_cast<float>(kSearchTextSize);
    // The callback runs the query again on each text change it reports; there is no separate
    // search button.
    SearchBox = platform::makeWidget<platform::EditableText>(
        platform::EditableText::Arguments()
            .hint(std::string(kEvidenceSearchHint))
            .style(SearchStyle)
            .onTextChanged([this](const std::string& Text) { OnEvidenceSearchChanged(Text); }));
    EntryList = platform::makeWidget<platform::VerticalBox>(StackBox::Arguments());
    platform::Box::Arguments FilterValueRoom;
    // The room is capped at a most height and the values scroll inside it, so a view with many of
    // them cannot squeeze the result list below.
    FilterValueRoom.content(
        platform::makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(FilterValueBox)));
    FilterValueRoom.maxHeight(kFilterValuesMostHeight);
    return platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(std::move(Views)).autoSize())
            .slot(StackBox::Slot(platform::makeWidget<platform::Box>(std::move(FilterValueRoom)))
                      .autoSize()
                      .padding(UiMargin{0, 8, 0, 0}))
            .slot(StackBox::Slot(SearchBox).autoSize().padding(UiMargin{0, 8, 0, 0}))
            .slot(StackBox::Slot(
                      MakeTextBlock(
                          platform::Attribute<std::string>([this] { return Browser->GetBrowseText(); }),
                          MakeUiFont(kBrowseTextSize, "Regular"), TavroUiTheme::MutedInk, {.bWrap = true}))
                      .autoSize()
                      .padding(UiMargin{0, 6, 0, 0}))
            .slot(StackBox::Slot(platform::makeWidget<platform::ScrollBox>(
                                     platform::ScrollBox::Arguments().slot(EntryList)))
                      .fill(1)
                      .padding(UiMargin{0, 10, 0, 0})));
}

// One scroll box holds the whole page: the record's text, its web sources, the outcome of the last
// link request and the linked pages. The text and the outcome are bound to the browser; the two
// lists are members that the Rebuild methods refill.
std::shared_ptr<platform::Widget> STavroEvidencePanel::BuildPageColumn() {
    WebSourcesList = platform::makeWidget<platform::VerticalBox>(StackBox::Arguments());
    LinkedPagesList = platform::makeWidget<platform::VerticalBox>(StackBox::Arguments());
    auto Page = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(MakeTextBlock(platform::Attribute<std::string>(
                                                   [this] { return Browser->GetPageText(); }),
                                               MakeUiFont(17, "Regular"), TavroUiTheme::Ink, {.bWrap = true}))
                      .autoSize())
            .slot(StackBox::Slot(MakeTextBlock(std::string("OPEN SOURCES"), MakeUiFont(16, "Regular"),
                                               TavroUiTheme::Ink))
                      .autoSize()
                      .padding(UiMargin{0, 14, 0, 0}))
            .slot(StackBox::Slot(WebSourcesList).autoSize().padding(UiMargin{0, 6, 0, 0}))
            .slot(StackBox::Slot(
                      MakeTextBlock(
                          platform::Attribute<std::string>([this] { return Browser->GetSourceLinkStatus(); }),
                          MakeUiFont(16, "Regular"), TavroUiTheme::MutedInk, {.bWrap = true}))
                      .autoSize()
                      .padding(UiMargin{0, 4, 0, 0}))
            .slot(StackBox::Slot(MakeTextBlock(std::string("OPEN REFERENCES"), MakeUiFont(16, "Regular"),
                                               TavroUiTheme::Ink))
                      .autoSize()
                      .padding(UiMargin{0, 14, 0, 0}))
            .slot(StackBox::Slot(LinkedPagesList).autoSize().padding(UiMargin{0, 6, 0, 0})));
    return platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(platform::makeWidget<platform::ScrollBox>(
                platform::ScrollBox::Arguments().slot(std::move(Page))))
            .background(Style.PanelBrush)
            .padding(UiMargin::all(28)));
}

void STavroEvidencePanel::ShowRecord(const FTavroAtlasEntry& Entry) {
    ShowRecordWith(Entry, true);
}

// Opens a record from outside the result list. bWithHistory tells whether the record left behind
// can be returned to; BACK passes false.
void STavroEvidencePanel::ShowRecordWith(const FTavroAtlasEntry& Entry, bool bWithHistory) {
    // Has to come before the reset. Clearing the search box may report a text change, which drops
    // the selection, and then the record being left could no longer be put into the history.
    Browser->SetSelectedEntry(&Entry, bWithHistory);
    ResetEvidenceFilters();
    // Selects the record again, since a text change during the reset would have dropped it and let
    // the query pick the first result. It passes false because the history was dealt with above;
    // true could add that passing pick.
    Browser->SetSelectedEntry(&Entry, false);
    RebuildEvidenceFilterValues();
    // The query now runs with no filter and no search, so a record that belongs to the index is
    // among the results and keeps its selection. This call also refills the record's web sources
    // and linked pages.
    RebuildEvidenceEntryList();
}

// Pattern for the view methods below: the browser changes first, because both rebuilds read it.
// The selection was dropped, so the query opens the first record of the new view, and an existing
// search still applies to it.
void STavroEvidencePanel::SetEvidenceScope(ETavroEvidenceScope Scope) {
    Browser->SetScope(Scope);
    RebuildEvidenceFilterValues();
    RebuildEvidenceEntryList();
}

void STavroEvidencePanel::ShowEvidenceTimeline() {
    Browser->ShowTimeline();
    RebuildEvidenceFilterValues();
    RebuildEvidenceEntryList();
}

void STavroEvidencePanel::ShowEvidenceSources() {
    Browser->ShowSources();
    RebuildEvidenceFilterValues();
    RebuildEvidenceEntryList();
}

void STavroEvidencePanel::ShowClaimEvidence() {
    Browser->ShowClaimEvidence();
    RebuildEvidenceFilterValues();
    RebuildEvidenceEntryList();
}

void STavroEvidencePanel::ShowEvidenceRegions() {
    Browser->ShowRegions();
    RebuildEvidenceFilterValues();
    RebuildEvidenceEntryList();
}

// The filter values are not rebuilt, since they depend on the view alone and not on the value
// picked. The button just pressed therefore stays in place while its callback runs.
void STavroEvidencePanel::SetEvidenceFilterValue(std::string Value) {
    Browser->SetFilterValue(std::move(Value));
    RebuildEvidenceEntryList();
}

// Reached by typing and possibly by ResetEvidenceFilters when it empties the box. The filter
// values stay, because the search text plays no part in collecting them.
void STavroEvidencePanel::OnEvidenceSearchChanged(const std::string& Text) {
    Browser->SetSearchText(Text);
    RebuildEvidenceEntryList();
}

// Leaves the result rows alone and runs no query, so the list keeps its place under the pointer.
// The page text follows through its binding, but the two lists on the page have to be refilled
// here.
void STavroEvidencePanel::SelectEvidenceListEntry(const FTavroAtlasEntry& Entry) {
    Browser->SetSelectedEntry(&Entry, true);
    RebuildWebSources();
    RebuildLinkedAtlasPages();
}

// An id that names no record, or a missing index, leaves the panel as it is. Id may belong to the
// callback of a button that the rebuild removes, so it is looked up first and not read after
// ShowRecordWith begins.
void STavroEvidencePanel::OpenLinkedAtlasPage(const std::string& Id) {
    const FTavroAtlasIndex* Index = AtlasIndex();
    const FTavroAtlasEntry* Found = Index != nullptr ? Index->FindEntryById(Id) : nullptr;
    if (Found != nullptr) {
        ShowRecordWith(*Found, true);
    }
}

void STavroEvidencePanel::GoBackInEvidenceHistory() {
    const FTavroAtlasIndex* Index = AtlasIndex();
    // Checked before the history is touched, because TakeHistoryTarget removes ids as it looks;
    // without an index they would be lost for nothing.
    if (Index == nullptr) {
        return;
    }
    if (const FTavroAtlasEntry* Target = Browser->TakeHistoryTarget(*Index)) {
        // False keeps the record being left out of the history. After A and then B the history
        // holds A; BACK opens A and leaves it empty. With true, B would join and BACK would swap
        // between the two for ever.
        ShowRecordWith(*Target, false);
    }
}

// Nothing is rebuilt: the outcome appears through the bound status line, and RebuildWebSources
// would clear it at once.
void STavroEvidencePanel::OpenWebSource(const std::string& Link) {
    Browser->OpenWebSource(Link);
}

void STavroEvidencePanel::ResetEvidenceFilters() {
    // The browser goes first, so a query started by emptying the box already sees the default view
    // and no filter value.
    Browser->ResetFilters();
    // An empty box is left alone, which spares a text change and the query it could start.
    if (SearchBox && !SearchBox->text().empty()) {
        SearchBox->setText({});
    }
}

// Needed whenever the view changes, since the filter mode decides both the values and the caption
// of the button for all of them.
void STavroEvidencePanel::RebuildEvidenceFilterValues() {
    if (!FilterValueBox) {
        return;
    }
    FilterValueBox->clearSlots();
    const UiMargin ValuePadding = UiMargin::symmetric(6, 2);
    const UiMargin SlotPadding = UiMargin::symmetric(2, 2);
    const platform::FontSetting ValueFont = MakeUiFont(kFilterValueTextSize, "Regular");
    // Added before the index is looked at, so the button for all values is there even without an
    // Atlas. It sends an empty value, which the browser takes as no filter.
    FilterValueBox->addSlot(
        platform::WrapBox::Slot(MakeCaptionButton(
                                    std::string(EvidenceAllValuesCaption(Browser->GetView().FilterMode)),
                                    ValuePadding, [this] { SetEvidenceFilterValue({}); }, ValueFont))
            .padding(SlotPadding));
    const FTavroAtlasIndex* Index = AtlasIndex();
    if (Index == nullptr) {
        return;
    }
    for (std::string& Value : Browser->CollectFilterValues(*Index)) {
        // Made in its own statement because Value is moved into the callback below. The caption is
        // only for display; the filter gets the value as it was collected.
        std::string Caption = UnderscoresAsBlanks(Value);
        FilterValueBox->addSlot(
            platform::WrapBox::Slot(MakeCaptionButton(
                                        std::move(Caption), ValuePadding,
                                        [this, Value = std::move(Value)] { SetEvidenceFilterValue(Value); },
                                        ValueFont))
                .padding(SlotPadding));
    }
}

// Refreshes everything that depends on the query: the rows, the selection and the page's two
// lists. Callers change the browser before they call this.
void STavroEvidencePanel::RebuildEvidenceEntryList() {
    if (!EntryList) {
        return;
    }
    // Cleared before the index is checked, so no row keeps pointing to a record of an index that
    // is no longer offered.
    EntryList->clearSlots();
    const FTavroAtlasIndex* Index = AtlasIndex();
    if (Index == nullptr) {
        return;
    }
    // Must run before the two page lists are rebuilt, because it may move the selection they read.
    // If the selected record drops out of the results, the page goes to the first one left.
    Browser->Query(*Index);
    RebuildWebSources();
    RebuildLinkedAtlasPages();
    const std::vector<const FTavroAtlasEntry*>& Results = Browser->GetResults();
    // With 250 results, 100 rows are built and the browse line still says 250; with 30, all 30 are
    // built.
    const std::size_t Shown = std::min(Results.size(), FTavroEvidenceBrowser::kMostResultRows);
    for (std::size_t Row = 0; Row < Shown; ++Row) {
        // The callback keeps this pointer and not the row number, since the next query replaces
        // Results. The record itself lies in the index, which has to outlive the rows.
        const FTavroAtlasEntry* Entry = Results[Row];
        EntryList->addSlot(
            StackBox::Slot(MakeResultRowButton(Browser->GetRowLabel(*Entry),
                                               [this, Entry] { SelectEvidenceListEntry(*Entry); }))
                .autoSize()
                .padding(UiMargin{0, 0, 0, 2}));
    }
    if (Results.empty()) {
        // A pack that did not load leaves nothing to match; its reason stands in the list's place.
        const std::string Failure = PackFailure ? PackFailure() : std::string();
        // The pack's failure is shown only when there are no results and a reason was given. An
        // empty reason means that nothing matched, which gets the ordinary muted text.
        EntryList->addSlot(StackBox::Slot(Failure.empty()
                                              ? MakeEmptyListText(kNoEvidenceEntriesText)
                                              : MakeTextBlock(Failure, MakeUiFont(16, "Regular"),
                                                              TavroUiTheme::Danger, {.bWrap = true}))
                               .autoSize());
    }
}

void STavroEvidencePanel::RebuildWebSources() {
    // The outcome belongs to a link of the list being replaced, so it goes even when there is no
    // list widget yet. Left standing, it would seem to speak of the new record.
    Browser->ClearSourceLinkStatus();
    if (!WebSourcesList) {
        return;
    }
    WebSourcesList->clearSlots();
    const std::vector<FTavroEvidenceWebSource> Sources = Browser->CollectWebSources();
    for (const FTavroEvidenceWebSource& Source : Sources) {
        // The link is copied into the callback because Sources ends with this method. The tooltip
        // shows the same link, so the player can see where the row leads before pressing it.
        auto Row = MakeRowButton(Source.Caption, UiMargin::symmetric(8, 6),
                                 [this, Link = Source.Link] { OpenWebSource(Link); });
        Row->setToolTip(MakeParchmentToolTip(Source.Link));
        WebSourcesList->addSlot(StackBox::Slot(std::move(Row)).autoSize().padding(UiMargin{0, 0, 0, 4}));
    }
    if (Sources.empty()) {
        WebSourcesList->addSlot(StackBox::Slot(MakeEmptyListText(Browser->GetNoWebSourcesText())).autoSize());
    }
}

void STavroEvidencePanel::RebuildLinkedAtlasPages() {
    if (!LinkedPagesList) {
        return;
    }
    LinkedPagesList->clearSlots();
    const FTavroAtlasIndex* Index = AtlasIndex();
    // A missing index counts as no linked pages, so the list shows its empty text instead of
    // staying blank.
    const std::vector<const FTavroAtlasEntry*> Linked =
        Index != nullptr ? Browser->CollectLinkedPages(*Index) : std::vector<const FTavroAtlasEntry*>();
    for (const FTavroAtlasEntry* Entry : Linked) {
        // Keeps the id and not the pointer, so a click looks the record up in the index offered at
        // that moment. OpenLinkedAtlasPage then puts the current record into the history, and BACK
        // can return to it.
        LinkedPagesList->addSlot(
            StackBox::Slot(MakeRowButton(FormatLine("OPEN · %s", {Entry->Title}), UiMargin::symmetric(8, 6),
                                         [this, Id = Entry->Id] { OpenLinkedAtlasPage(Id); }))
                .autoSize()
                .padding(UiMargin{0, 0, 0, 4}));
    }
    if (Linked.empty()) {
        LinkedPagesList->addSlot(StackBox::Slot(MakeEmptyListText(kNoLinkedPagesText)).autoSize());
    }
}

} // namespace tavro::saga
