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
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

#include <algorithm>
#include <array>

namespace tavro::saga {
namespace {

using platform::HorizontalAlignment;
using platform::Key;
using platform::makeWidget;
using platform::UiMargin;

constexpr float kTopicColumnWidth = 230;
constexpr float kResultsColumnWidth = 300;
constexpr float kResultTextWidth = 252;
constexpr float kPageTextWidth = 520;
constexpr float kPagePortraitSize = 168;
constexpr float kBodyLineHeight = 1.12f;

// The workspace's light buttons: ink on cream, so the results and captions read like the page.
platform::ButtonStyle MakeToggleButtonStyle() {
    platform::ButtonStyle Style = MakeParchmentButtonStyle();
    Style.normal = MakeOutlinedRoundedBoxBrush(TavroUiTheme::Cream, 5, TavroUiTheme::Sand, 1);
    Style.hovered = MakeOutlinedRoundedBoxBrush(TavroUiTheme::Cream, 5, TavroUiTheme::Bronze, 1);
    Style.pressed = MakeOutlinedRoundedBoxBrush(TavroUiTheme::Sand, 5, TavroUiTheme::Bronze, 1);
    Style.normalForeground = TavroUiTheme::Ink;
    Style.hoveredForeground = TavroUiTheme::Ink;
    Style.pressedForeground = TavroUiTheme::Ink;
    return Style;
}

std::shared_ptr<platform::Button> ActionButton(platform::Attribute<std::string> Caption,
                                               std::function<void()> Click, std::int32_t Size = 10) {
    return makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeTextBlock(std::move(Caption), MakeUiFont(Size, "Bold"), TavroUiTheme::Ink))
            .style(MakeToggleButtonStyle())
            .contentPadding(UiMargin{9, 6, 9, 6})
            .onClicked(std::move(Click))
            .focusable(false));
}

platform::StackBox::Slot AutoSlot(std::shared_ptr<platform::Widget> Content, UiMargin Padding = {}) {
    platform::StackBox::Slot Slot(std::move(Content));
    Slot.autoSize().padding(Padding);
    return Slot;
}

// The two civilization entries show their crest beside the title.
std::uint8_t CrestOfEntry(std::string_view Id) {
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
    LinesSlot.fill().verticalAlignment(platform::VerticalAlignment::Top);
    Header->addSlot(std::move(LinesSlot));
    platform::StackBox::Slot PortraitSlot(std::move(Portrait));
    PortraitSlot.autoSize()
        .verticalAlignment(platform::VerticalAlignment::Top)
        .padding(UiMargin{22, 0, 0, 0});
    Header->addSlot(std::move(PortraitSlot));
    return Header;
}

} // namespace

STavroAtlasWorkspace::STavroAtlasWorkspace(FArguments Arguments)
    : Browser(std::make_unique<FTavroAtlasBrowser>(Arguments.AtlasIndex_, std::move(Arguments.Narration_))) {
    Browser->GameplayRevision = std::move(Arguments.GameplayRevision_);
    Browser->OnClose = std::move(Arguments.OnClose_);
    Browser->OnOpenResearchArt = std::move(Arguments.OnOpenResearchArt_);
    Browser->OnPageTurn = std::move(Arguments.OnPageTurn_);
    BuildLayout();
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

void STavroAtlasWorkspace::BuildLayout() {
    auto Topics = makeWidget<platform::VerticalBox>({});
    Topics->addSlot(
        AutoSlot(MakeTextBlock(std::string("THE TAVRO ATLAS"), MakeUiFont(18, "Bold"), TavroUiTheme::Ink),
                 UiMargin{0, 0, 0, 10}));
    platform::TextBoxStyle SearchStyle;
    SearchStyle.font = MakeUiFont(13, "Regular");
    SearchStyle.foreground = TavroUiTheme::Ink;
    SearchStyle.focusedForeground = TavroUiTheme::Ink;
    SearchStyle.padding = UiMargin{8, 6, 8, 6};
    SearchStyle.normal = MakeOutlinedRoundedBoxBrush(TavroUiTheme::Cream, 4, TavroUiTheme::Bronze, 1);
    SearchStyle.focused = SearchStyle.normal;
    SearchStyle.hovered = SearchStyle.normal;
    SearchBox = makeWidget<platform::EditableText>(platform::EditableText::Arguments()
                                                       .hint(std::string("Search this topic  [Ctrl+F]"))
                                                       .style(SearchStyle)
                                                       .onTextChanged([this](const std::string& Value) {
                                                           if (!bSuppressSearchChange) {
                                                               Browser->SetSearchText(Value);
                                                           }
                                                       }));
    Topics->addSlot(AutoSlot(SearchBox, UiMargin{0, 0, 0, 10}));
    for (std::uint8_t Topic = 0; Topic < 8; ++Topic) {
        const auto Value = static_cast<ETavroAtlasTopic>(Topic);
        Topics->addSlot(AutoSlot(ActionButton(
                                     FormatLine("%s  [%d]", {GetAtlasTopicHeading(Value), Topic + 1}),
                                     [this, Value] { Browser->SetTopic(Value); }, 12),
                                 UiMargin{0, 2, 0, 2}));
    }
    auto Filters = makeWidget<platform::HorizontalBox>({});
    using enum ETavroAtlasStatusFilter;
    Filters->addSlot(AutoSlot(ActionButton([this] { return Browser->GetAllCountCaption(); },
                                           [this] { Browser->SetStatusFilter(All); })));
    Filters->addSlot(AutoSlot(ActionButton([this] { return Browser->GetInBuildCountCaption(); },
                                           [this] { Browser->SetStatusFilter(InBuild); }),
                              UiMargin{4, 0, 0, 0}));
    Filters->addSlot(AutoSlot(ActionButton([this] { return Browser->GetOutsideCountCaption(); },
                                           [this] { Browser->SetStatusFilter(OutsideBuild); }),
                              UiMargin{4, 0, 0, 0}));
    Topics->addSlot(AutoSlot(Filters, UiMargin{0, 10, 0, 0}));

    auto Results = makeWidget<platform::VerticalBox>({});
    Results->addSlot(AutoSlot(MakeTextBlock([this] { return Browser->GetResultsCaption(); },
                                            MakeUiFont(12, "Bold"), TavroUiTheme::InkMuted),
                              UiMargin{0, 0, 0, 8}));
    ResultsList = makeWidget<platform::VerticalBox>({});
    auto ResultsScroll = makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(ResultsList));
    Results->addSlot(platform::StackBox::Slot(ResultsScroll).fill());

    auto Page = makeWidget<platform::VerticalBox>({});
    PageHeader = makeWidget<platform::HorizontalBox>({});
    Page->addSlot(AutoSlot(PageHeader, UiMargin{0, 0, 0, 8}));
    auto Views = makeWidget<platform::HorizontalBox>({});
    const std::array<std::pair<const char*, ETavroAtlasPageView>, 3> ViewButtons{{
        {"GAMEPLAY  [G]", ETavroAtlasPageView::GameplayView},
        {"HISTORY  [H]", ETavroAtlasPageView::HistoryView},
        {"SOURCES  [S]", ETavroAtlasPageView::SourcesView},
    }};
    for (const auto& [Caption, View] : ViewButtons) {
        const ETavroAtlasPageView Chosen = View;
        Views->addSlot(
            AutoSlot(ActionButton(std::string(Caption), [this, Chosen] { Browser->SetPageView(Chosen); }),
                     UiMargin{0, 0, 6, 0}));
    }
    Views->addSlot(AutoSlot(ActionButton(std::string("BACK  [B]"), [this] { Browser->GoBack(); }),
                            UiMargin{12, 0, 6, 0}));
    Views->addSlot(AutoSlot(ActionButton(std::string("FORWARD  [F]"), [this] { Browser->GoForward(); })));
    Page->addSlot(AutoSlot(Views, UiMargin{0, 0, 0, 6}));
    auto Narration = makeWidget<platform::HorizontalBox>({});
    Narration->addSlot(AutoSlot(ActionButton([this] { return Browser->GetNarrationPlayCaption(); },
                                             [this] {
                                                 if (Browser->IsOwnNarrationSpeaking()) {
                                                     Browser->ToggleNarrationPause();
                                                 } else {
                                                     Browser->PlayPageNarration();
                                                 }
                                             },
                                             13),
                                UiMargin{0, 0, 6, 0}));
    Narration->addSlot(
        AutoSlot(ActionButton(std::string("STOP [X]"), [this] { Browser->StopPageNarration(); }),
                 UiMargin{0, 0, 6, 0}));
    auto NarrationSwitch = ActionButton([this] { return Browser->GetNarrationEnabledCaption(); },
                                        [this] { Browser->ToggleNarrationEnabled(); });
    NarrationSwitch->setEnabled(
        platform::Attribute<bool>::bound([this] { return Browser->IsNarrationSwitchEnabled(); }));
    Narration->addSlot(AutoSlot(NarrationSwitch));
    Page->addSlot(AutoSlot(Narration, UiMargin{0, 0, 0, 8}));
    PageBody = makeWidget<platform::VerticalBox>({});
    PageScroll = makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(PageBody));
    Page->addSlot(platform::StackBox::Slot(PageScroll).fill());

    auto Columns = makeWidget<platform::HorizontalBox>({});
    Columns->addSlot(AutoSlot(
        makeWidget<platform::Box>(platform::Box::Arguments().content(Topics).width(kTopicColumnWidth)),
        UiMargin{16, 16, 8, 16}));
    Columns->addSlot(AutoSlot(
        makeWidget<platform::Box>(platform::Box::Arguments().content(Results).width(kResultsColumnWidth)),
        UiMargin{8, 16, 8, 16}));
    platform::StackBox::Slot PageSlot(Page);
    PageSlot.fill().padding(UiMargin{8, 16, 16, 16});
    Columns->addSlot(std::move(PageSlot));
    setContent(makeWidget<platform::Border>(platform::Border::Arguments()
                                                .content(Columns)
                                                .background(MakeRoundedBoxBrush(0, 0))
                                                .backgroundColour(TavroUiTheme::PageBackground)));
}

void STavroAtlasWorkspace::BuildResultsList() {
    if (!ResultsList) {
        return;
    }
    ResultsList->clearSlots();
    const auto& Rows = Browser->GetResultRows();
    if (Rows.empty()) {
        ResultsList->addSlot(AutoSlot(MakeTextBlock(std::string(AtlasNoMatchHint), MakeUiFont(13, "Regular"),
                                                    TavroUiTheme::InkMuted, {.bWrap = true}),
                                      UiMargin{4, 12, 4, 12}));
        return;
    }
    for (const std::int32_t Index : Rows) {
        const FTavroAtlasCatalogRow& Row = Browser->GetCatalog()[static_cast<std::size_t>(Index)];
        const FTavroAtlasResultTexts Texts = DescribeAtlasResult(Browser->GetAtlasIndex(), Row);
        const bool bSelected = AtlasEqualsIgnoringCase(Row.Key, Browser->GetSelectedKey());
        auto Lines = makeWidget<platform::VerticalBox>({});
        auto Title = MakeTextBlock(Texts.Title, MakeUiFont(13, "Bold"),
                                   bSelected ? TavroUiTheme::Accent : TavroUiTheme::Ink, {.bWrap = true});
        Lines->addSlot(AutoSlot(
            makeWidget<platform::Box>(platform::Box::Arguments().content(Title).maxWidth(kResultTextWidth))));
        auto Subtitle =
            MakeTextBlock(Texts.Subtitle, MakeUiFont(10, "Regular"), TavroUiTheme::InkMuted, {.bWrap = true});
        Lines->addSlot(AutoSlot(makeWidget<platform::Box>(
                                    platform::Box::Arguments().content(Subtitle).maxWidth(kResultTextWidth)),
                                UiMargin{0, 2, 0, 0}));
        const std::string Key = Row.Key;
        auto Button =
            makeWidget<platform::Button>(platform::Button::Arguments()
                                             .content(Lines)
                                             .style(MakeToggleButtonStyle())
                                             .contentPadding(UiMargin{10, 8, 10, 8})
                                             .onClicked([this, Key] { Browser->OpenEntry(Key, true); })
                                             .focusable(false));
        ResultsList->addSlot(AutoSlot(Button, UiMargin{0, 3, 0, 3}));
    }
}

void STavroAtlasWorkspace::BuildEntryPage() {
    if (!PageHeader || !PageBody) {
        return;
    }
    PageHeader->clearSlots();
    const FTavroAtlasCatalogRow* Row = Browser->GetSelectedRow();
    PagePortrait.reset();
    if (Row != nullptr && Row->Kind == ETavroAtlasRowKind::UnitRow && Row->Unit != nullptr &&
        Browser->GetPageView() == ETavroAtlasPageView::GameplayView) {
        PagePortrait = makeWidget<STavroUnitPortrait>(
            STavroUnitPortrait::FArguments().Code(std::string(Row->Unit->code)).Size(kPagePortraitSize));
    }
    const std::uint8_t Crest =
        Row != nullptr && Row->Kind == ETavroAtlasRowKind::EntryRow ? CrestOfEntry(Row->EntryId) : 0;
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

    // The same page rebuilt keeps the reader's place; another row or view starts at the top.
    const std::string Identity =
        Browser->GetSelectedKey() + "|" + std::to_string(static_cast<int>(Browser->GetPageView()));
    if (!AtlasEqualsIgnoringCase(Identity, PageIdentity)) {
        PageScroll->setScrollOffset(0);
        PageIdentity = Identity;
    }
    PageBody->clearSlots();
    auto Rule = makeWidget<platform::Border>(platform::Border::Arguments().background(
        MakeOutlinedRoundedBoxBrush(TavroUiTheme::Bronze, 2, TavroUiTheme::Bronze, 0)));
    platform::Box::Arguments RuleBox;
    RuleBox.content(Rule);
    RuleBox.height(2);
    PageBody->addSlot(AutoSlot(makeWidget<platform::Box>(std::move(RuleBox)), UiMargin{0, 8, 0, 12}));

    auto Actions = makeWidget<platform::HorizontalBox>({});
    if (Browser->IsCompareVisible()) {
        Actions->addSlot(AutoSlot(PageActionButton([this] { return Browser->GetCompareCaption(); },
                                                   [this] { Browser->ToggleCompare(); }),
                                  UiMargin{6, 0, 6, 0}));
    }
    if (Browser->IsOpenInResearchVisible()) {
        Actions->addSlot(AutoSlot(PageActionButton(std::string("OPEN IN CHRONICLE"),
                                                   [this] { Browser->OpenSelectedArtInResearch(); }),
                                  UiMargin{6, 0, 6, 0}));
    }
    platform::StackBox::Slot HintSlot(MakeTextBlock(std::string("Page: PgUp / PgDn\nHome / End"),
                                                    MakeUiFont(10, "Regular"), TavroUiTheme::InkMuted));
    HintSlot.fill().verticalAlignment(platform::VerticalAlignment::Center).padding(UiMargin{8, 0, 8, 0});
    Actions->addSlot(std::move(HintSlot));
    PageBody->addSlot(AutoSlot(Actions, UiMargin{0, 0, 0, 12}));

    PageBody->addSlot(
        AutoSlot(MakeTextBlock(Browser->ComposePageBodyText(), MakeUiFont(15, "Regular"), TavroUiTheme::Ink,
                               {.bWrap = true, .WrapWidth = kPageTextWidth, .LineHeight = kBodyLineHeight})));
    const std::string Comparison = Browser->ComposeComparisonText();
    if (!Comparison.empty() && Browser->GetPageView() == ETavroAtlasPageView::GameplayView) {
        PageBody->addSlot(AutoSlot(
            MakeTextBlock(std::string("COMPARE UNITS"), MakeUiFont(16, "Bold"), TavroUiTheme::Accent),
            UiMargin{0, 18, 0, 8}));
        PageBody->addSlot(
            AutoSlot(MakeTextBlock(Comparison, MakeUiFont(13, "Regular"), TavroUiTheme::Ink,
                                   {.bWrap = true, .WrapWidth = kPageTextWidth, .LineHeight = 1})));
    }
}

bool STavroAtlasWorkspace::OpenAtlasForUnit(std::uint16_t UnitCode) {
    return Browser->SelectCatalogKey(AtlasKeyForUnitCode(UnitCode), ETavroAtlasTopic::Units);
}

bool STavroAtlasWorkspace::IsSearchBoxFocused() const {
    return SearchBox && SearchBox->hasKeyboardFocus();
}

bool STavroAtlasWorkspace::HandlePreviewKey(const platform::KeyEvent& Event) {
    if (Event.key == Key::F && (Event.modifiers.hasCtrl() || Event.modifiers.hasCmd())) {
        bFocusSearch = true;
        return true;
    }
    if (IsSearchBoxFocused() && (Event.key == Key::Enter || Event.key == Key::Escape)) {
        bFocusSelf = true;
        return true;
    }
    return false;
}

void STavroAtlasWorkspace::ScrollPage(Key Pressed) {
    if (!PageScroll) {
        return;
    }
    const float Current = PageScroll->scrollOffset();
    const float PageEndOffset = PageScroll->endOffset();
    float Next = Current;
    if (Pressed == Key::Home) {
        Next = 0;
    } else if (Pressed == Key::End) {
        Next = PageEndOffset;
    } else {
        Next = FTavroAtlasBrowser::ScrolledOffset(Current, PageScroll->visibleHeight(), PageEndOffset,
                                                  Pressed == Key::PageDown ? 1 : -1);
    }
    PageScroll->setScrollOffset(std::clamp(Next, 0.0f, std::max(PageEndOffset, 0.0f)));
}

bool STavroAtlasWorkspace::HandleKeyDown(const platform::KeyEvent& Event) {
    static constexpr std::array<Key, 8> TopicKeys{Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4,
                                                  Key::Digit5, Key::Digit6, Key::Digit7, Key::Digit8};
    for (std::size_t Topic = 0; Topic < TopicKeys.size(); ++Topic) {
        if (Event.key == TopicKeys[Topic]) {
            Browser->SetTopic(static_cast<ETavroAtlasTopic>(Topic));
            return true;
        }
    }
    switch (Event.key) {
    case Key::PageDown:
    case Key::PageUp:
    case Key::Home:
    case Key::End:
        ScrollPage(Event.key);
        return true;
    case Key::Up:
        Browser->OpenEntryAtIndex(-1);
        return true;
    case Key::Down:
        Browser->OpenEntryAtIndex(+1);
        return true;
    case Key::B:
        return Browser->GoBack();
    case Key::F:
        return Browser->GoForward();
    case Key::G:
        return Browser->SetPageView(ETavroAtlasPageView::GameplayView);
    case Key::H:
        return Browser->SetPageView(ETavroAtlasPageView::HistoryView);
    case Key::S:
        return Browser->SetPageView(ETavroAtlasPageView::SourcesView);
    case Key::P:
        return Browser->ToggleNarrationPause();
    case Key::X:
        return Browser->StopPageNarration();
    case Key::N:
        return Browser->ToggleNarrationEnabled();
    case Key::R:
        return Browser->PlayPageNarration();
    case Key::C:
        return Browser->ToggleCompare();
    case Key::Enter:
        return Browser->OpenSelectedArtInResearch();
    case Key::Escape:
        return Browser->Close();
    default:
        return false;
    }
}

platform::Reply STavroAtlasWorkspace::onPreviewKeyDown(const platform::WidgetGeometry&,
                                                       const platform::KeyEvent& Event) {
    if (!HandlePreviewKey(Event)) {
        return platform::Reply::unhandled();
    }
    platform::Reply Reply = platform::Reply::handled();
    if (bFocusSearch) {
        Reply.setFocus(SearchBox);
    } else if (bFocusSelf) {
        Reply.setFocus(shared_from_this());
    }
    bFocusSearch = false;
    bFocusSelf = false;
    return Reply;
}

platform::Reply STavroAtlasWorkspace::onKeyDown(const platform::WidgetGeometry&,
                                                const platform::KeyEvent& Event) {
    if (IsSearchBoxFocused()) {
        return platform::Reply::unhandled();
    }
    return HandleKeyDown(Event) ? platform::Reply::handled() : platform::Reply::unhandled();
}

} // namespace tavro::saga
