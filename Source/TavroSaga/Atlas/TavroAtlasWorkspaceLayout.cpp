/*
 * Builds the Atlas's widget tree: the header, the three columns and the narration bar, all framed
 * by BuildLayout. Text that must follow the state is bound to small functions that ask the browser
 * when the widget reads them, while clicks call the browser's operations, so these widgets keep no
 * copy of the topic, filter or view. Browser and Style have to be ready before BuildLayout runs,
 * because the builders read both. SearchBox, ResultsList, PageScroll and PageContent are stored on
 * the way for the workspace's other methods. The callbacks hold a plain pointer to the workspace,
 * so the widgets must not call them once it is gone.
 */
#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"

#include "TavroSaga/Atlas/TavroAtlasCatalog.h"
#include "TavroSaga/Audio/TavroNarrationSettingsPanel.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/WrapBox.h"

#include <array>
#include <optional>
#include <utility>

namespace tavro::saga {
namespace {

using platform::HorizontalAlignment;
using platform::makeWidget;
using platform::StackBox;
using platform::UiMargin;
using platform::VerticalAlignment;
using platform::Visibility;
using platform::WidgetColour;

// The size inside the outer frame's padding, not of the whole frame: with 28 at each side and 24
// above and below, the frame comes to 1176 by 698.
constexpr float kWorkspaceWidth = 1120;
constexpr float kWorkspaceHeight = 650;
// The topics and results columns are fixed and the page takes the rest: 1120 less 184, 304 and the
// gaps of 16 on each side of the results leaves 600. Widening either column narrows the page by as
// much.
constexpr float kTopicsColumnWidth = 184;
constexpr float kResultsColumnWidth = 304;
// Must fit inside a topic button: the column's 184 less the panel's 12 and the button's 8 on both
// sides leaves 144, so 136 has 8 to spare before anything the button style or a scroll bar takes.
constexpr float kTopicCaptionWidth = 136;
// The title and the four header buttons share the box's width: sizes that keep the title clear of them.
constexpr std::int32_t kTitleSize = 24;
// Counts eight times over the four header buttons, 96 in all. With the 84 of gaps around them, 940
// of the 1120 remain for the title and the captions, so a larger value here eats directly into the
// title's room.
constexpr float kHeaderButtonPadding = 12;
constexpr std::string_view kSearchPlaceholder = "Search\u2026";
// The current page view's caption starts with a black circle and a blank.
constexpr std::string_view kCurrentViewMark = "\u25CF ";

// The slot takes only what its content asks for along the stack's direction: height in a vertical
// box, width in a horizontal one.
StackBox::Slot AutoSlot(std::shared_ptr<platform::Widget> Content, UiMargin Padding = {}) {
    StackBox::Slot Slot(std::move(Content));
    Slot.autoSize().padding(Padding);
    return Slot;
}

// The slot shares what the automatic slots leave over. Several of them in one row split it between
// them, which is how the filter and view buttons spread over their column.
StackBox::Slot FillSlot(std::shared_ptr<platform::Widget> Content, UiMargin Padding = {}) {
    StackBox::Slot Slot(std::move(Content));
    Slot.fill().padding(Padding);
    return Slot;
}

// Collapsed rather than hidden, so a widget that is not shown also gives up its room in the
// layout.
Visibility ShownWhile(bool bShown) {
    return bShown ? Visibility::Visible : Visibility::Collapsed;
}

// Without a height only the width is fixed, as for the topics and results columns; the outer frame
// passes both.
std::shared_ptr<platform::Box> SizedBox(std::shared_ptr<platform::Widget> Content, float Width,
                                        std::optional<float> Height = std::nullopt) {
    // Built in steps: a chained temporary of the box's optional sizes trips a false uninitialised warning.
    platform::Box::Arguments Arguments;
    Arguments.content(std::move(Content));
    Arguments.width(Width);
    if (Height) {
        Arguments.height(*Height);
    }
    return makeWidget<platform::Box>(std::move(Arguments));
}

// The padding lies between the panel's edge and its content, so a column's fixed width includes
// it: the results column of 304 with 12 at each side leaves 280 for its rows.
std::shared_ptr<platform::Border> Panel(std::shared_ptr<platform::Widget> Content,
                                        const platform::Brush& Brush, UiMargin Padding) {
    return makeWidget<platform::Border>(
        platform::Border::Arguments().content(std::move(Content)).background(Brush).padding(Padding));
}

} // namespace

// The small button of the narration bar. The caption and the enabled state may each be a fixed
// value or a bound function, so one helper serves STOP with its fixed caption and the switch with
// its changing one. It cannot take the keyboard focus, as is true of the other buttons built here.
std::shared_ptr<platform::Button>
STavroAtlasWorkspace::MakeActionButton(platform::Attribute<std::string> Caption, std::function<void()> Click,
                                       platform::Attribute<bool> Enabled) const {
    auto Button = makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeTextBlock(std::move(Caption), MakeUiFont(10, "Bold"), TavroUiTheme::Ink))
            .style(Style.ToggleButton)
            .contentPadding(UiMargin::symmetric(9, 6))
            .onClicked(std::move(Click))
            .focusable(false));
    Button->setEnabled(std::move(Enabled));
    return Button;
}

// Puts the header, the accent rule and the body into one vertical box of fixed size. The header
// and the rule take their own height and the body gets the remainder, so a taller header shortens
// the columns instead of growing the frame. The columns are built from left to right, but none of
// them needs another one to exist.
void STavroAtlasWorkspace::BuildLayout() {
    auto Body = makeWidget<platform::HorizontalBox>({});
    Body->addSlot(AutoSlot(BuildTopicsColumn(), UiMargin{0, 0, 8, 0}));
    Body->addSlot(AutoSlot(BuildResultsColumn(), UiMargin::symmetric(8, 0)));
    Body->addSlot(FillSlot(BuildPageColumn(), UiMargin{8, 0, 0, 0}));

    // The rule has no content to give it a size, so a box sets its height of 2. With its margins
    // of 12 and 14 it takes 28 of the workspace's 650.
    auto Rule = makeWidget<platform::Border>(platform::Border::Arguments().background(Style.AccentRule));
    platform::Box::Arguments RuleBox;
    RuleBox.content(std::move(Rule));
    RuleBox.height(2);

    auto Column = makeWidget<platform::VerticalBox>({});
    Column->addSlot(AutoSlot(BuildHeader()));
    Column->addSlot(AutoSlot(makeWidget<platform::Box>(std::move(RuleBox)), UiMargin{0, 12, 0, 14}));
    Column->addSlot(FillSlot(std::move(Body)));

    // The scroll brush may be null; the frame is then drawn without a background and keeps the
    // same size and padding.
    const platform::Brush* Scroll = GetParchmentScrollBrush();
    auto Outer = makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(SizedBox(std::move(Column), kWorkspaceWidth, kWorkspaceHeight))
            .background(Scroll != nullptr ? *Scroll : platform::Brush::none())
            .backgroundColour(platform::UiColour::white())
            .padding(UiMargin{28, 24, 28, 24}));
    // The box keeps its size in the middle of whatever room the shell gives the workspace.
    setContent(makeWidget<platform::Box>(platform::Box::Arguments()
                                             .content(std::move(Outer))
                                             .horizontalAlignment(HorizontalAlignment::Center)
                                             .verticalAlignment(VerticalAlignment::Center)));
}

std::shared_ptr<platform::Widget> STavroAtlasWorkspace::BuildHeader() {
    auto Title =
        MakeTextBlock(std::string("THE TAVRO ATLAS"), MakeUiFont(kTitleSize, "Bold"), TavroUiTheme::Accent);

    // The caption uses the button's own foreground, so its colour follows the style through the
    // normal, hovered, pressed and disabled states. A fixed colour here would stay the same in all
    // four.
    const auto HeaderButton = [this](std::string Caption, std::function<void()> Click) {
        return makeWidget<platform::Button>(
            platform::Button::Arguments()
                .content(
                    MakeTextBlock(std::move(Caption), MakeUiFont(13, "Bold"), WidgetColour::foreground()))
                .style(Style.ParchmentButton)
                .contentPadding(UiMargin::symmetric(kHeaderButtonPadding, 9))
                .onClicked(std::move(Click))
                .focusable(false));
    };
    auto AdvancedSources = HeaderButton("ADVANCED SOURCES", [this] { OpenAdvancedSources(); });
    // Bound to the same callback that OpenAdvancedSources tests. While nothing is bound the button
    // collapses and the title's filling slot takes over its room.
    AdvancedSources->setVisibility(
        platform::Attribute<Visibility>([this] { return ShownWhile(OnOpenAdvancedSources != nullptr); }));
    // The key names are read once, while the header is built, and become part of fixed captions.
    // Hints changed afterwards would not show here until the layout is built again.
    const FTavroAtlasKeyHints& Keys = Browser->KeyHints;
    auto Back = HeaderButton(AtlasKeyCaption("BACK", "  ", Keys.Back), [this] { Browser->GoBack(); });
    // Asks the history each time, so the button wakes or greys after any move through the browser,
    // whether a click or a key caused it.
    Back->setEnabled(platform::Attribute<bool>([this] { return !Browser->GetBackHistory().empty(); }));
    auto Forward =
        HeaderButton(AtlasKeyCaption("FORWARD", "  ", Keys.Forward), [this] { Browser->GoForward(); });
    Forward->setEnabled(platform::Attribute<bool>([this] { return !Browser->GetForwardHistory().empty(); }));

    // Aligned to the top, a button keeps its own height instead of stretching to that of the row.
    const auto ButtonSlot = [](std::shared_ptr<platform::Widget> Button, UiMargin Padding) {
        StackBox::Slot Slot = AutoSlot(std::move(Button), Padding);
        Slot.verticalAlignment(VerticalAlignment::Top);
        return Slot;
    };
    auto TitleRow = makeWidget<platform::HorizontalBox>({});
    TitleRow->addSlot(FillSlot(std::move(Title)));
    TitleRow->addSlot(ButtonSlot(std::move(AdvancedSources), UiMargin::symmetric(4, 0)));
    TitleRow->addSlot(ButtonSlot(std::move(Back), UiMargin::symmetric(4, 0)));
    TitleRow->addSlot(ButtonSlot(std::move(Forward), UiMargin::symmetric(4, 0)));
    // Neighbouring buttons stand 8 apart, 4 from each; the 56 on the right holds CLOSE away from
    // the end of the row.
    TitleRow->addSlot(
        ButtonSlot(HeaderButton(AtlasKeyCaption("CLOSE", "  ", Keys.Close), [this] { Browser->Close(); }),
                   UiMargin{4, 0, 56, 0}));
    // The subtitle has the whole width under the title and the buttons.
    auto Header = makeWidget<platform::VerticalBox>({});
    Header->addSlot(AutoSlot(std::move(TitleRow)));
    Header->addSlot(AutoSlot(MakeTextBlock(std::string("Warfare, discovery, civilizations, and evidence"),
                                           MakeUiFont(14, "Regular"), TavroUiTheme::InkMuted),
                             UiMargin::symmetric(0, 2)));
    return Header;
}

std::shared_ptr<platform::Widget> STavroAtlasWorkspace::BuildTopicsColumn() {
    auto Topics = makeWidget<platform::VerticalBox>({});
    // The number serves both as the topic's value and as the index of its key hint. The topics
    // must therefore run from 0 to 7 without gaps, with the hints in the same order, and a ninth
    // topic would get no button until this bound is raised.
    for (std::uint8_t Topic = 0; Topic < 8; ++Topic) {
        const auto Value = static_cast<ETavroAtlasTopic>(Topic);
        platform::TextBlock::Arguments Caption;
        Caption.text(AtlasKeyCaption(GetAtlasTopicHeading(Value), "\n", Browser->KeyHints.Topics[Topic]))
            .font(MakeUiFont(11, "Bold"))
            .colour(platform::Attribute<WidgetColour>([this, Value] {
                // Bound rather than set by the click, so the bronze mark also moves when something
                // other than these buttons changes the topic, such as a step back in the history.
                return WidgetColour::specified(Browser->GetTopic() == Value ? TavroUiTheme::Bronze
                                                                            : TavroUiTheme::Parchment);
            }))
            .autoWrap(true)
            .wrapWidth(kTopicCaptionWidth)
            .justification(platform::TextJustification::Center);
        auto Button =
            makeWidget<platform::Button>(platform::Button::Arguments()
                                             .content(makeWidget<platform::TextBlock>(std::move(Caption)))
                                             .style(Style.ParchmentButton)
                                             .contentPadding(UiMargin::symmetric(8, 4))
                                             .onClicked([this, Value] { Browser->SetTopic(Value); })
                                             .focusable(false));
        Topics->addSlot(AutoSlot(std::move(Button), UiMargin::symmetric(0, 3)));
    }
    auto Column = makeWidget<platform::VerticalBox>({});
    Column->addSlot(
        AutoSlot(MakeTextBlock(std::string("TOPICS"), MakeUiFont(13, "Bold"), TavroUiTheme::Accent),
                 UiMargin{0, 0, 0, 8}));
    // The heading stays outside the scroll box, so it remains in place while the topics scroll
    // beneath it.
    Column->addSlot(FillSlot(makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(Topics))));
    return SizedBox(Panel(std::move(Column), Style.TopicsPanel, UiMargin::all(12)), kTopicsColumnWidth);
}

std::shared_ptr<platform::Widget> STavroAtlasWorkspace::BuildResultsColumn() {
    SearchBox = makeWidget<platform::EditableText>(platform::EditableText::Arguments()
                                                       .style(Style.SearchBox)
                                                       .onTextChanged([this](const std::string& Value) {
                                                           // While the flag is set, a change of the box's text
                                                           // stays in the box and starts no search, so code can
                                                           // write the text without the browser taking it as
                                                           // typing. Whoever sets the flag has to clear it
                                                           // again, or typing would no longer search.
                                                           if (!bSuppressSearchChange) {
                                                               Browser->SetSearchText(Value);
                                                           }
                                                       }));
    // The placeholder lies over the box while nothing is typed and never takes the pointer.
    const std::string& SearchKey = Browser->KeyHints.Search;
    // With a key named F3 the text reads "Search… F3"; without a key it is "Search…" with no
    // trailing blank.
    auto Placeholder =
        MakeTextBlock(std::string(kSearchPlaceholder) + (SearchKey.empty() ? "" : " " + SearchKey),
                      MakeUiFont(13, "Regular"), TavroUiTheme::InkMuted);
    // Depends on the browser's search text, not on the box's. Text put into the box while changes
    // are suppressed must match the browser's, or the placeholder would lie over it.
    Placeholder->setVisibility(platform::Attribute<Visibility>([this] {
        return Browser->GetSearchText().empty() ? Visibility::HitTestInvisible : Visibility::Collapsed;
    }));
    auto Search = makeWidget<platform::Overlay>(platform::Overlay::Arguments()
                                                    .slot(platform::Overlay::Slot(SearchBox))
                                                    .slot(platform::Overlay::Slot(std::move(Placeholder))
                                                              .padding(UiMargin{9, 0, 9, 0})
                                                              .horizontalAlignment(HorizontalAlignment::Left)
                                                              .verticalAlignment(VerticalAlignment::Center)));

    using enum ETavroAtlasStatusFilter;
    // Each filter is paired with the function that supplies its caption, so the counts are read
    // from the browser when drawn and stay current as the results change.
    const std::array<std::pair<ETavroAtlasStatusFilter, std::function<std::string()>>, 3> FilterButtons{{
        {All, [this] { return Browser->GetAllCountCaption(); }},
        {InBuild, [this] { return Browser->GetInBuildCountCaption(); }},
        {OutsideBuild, [this] { return Browser->GetOutsideCountCaption(); }},
    }};
    // The outer edges get no margin, so the row lines up with the search box, and neighbours stand
    // 3 + 3 = 6 apart. One entry belongs to each filter button, by the same index.
    const std::array<UiMargin, 3> FilterGaps{UiMargin{0, 0, 3, 0}, UiMargin::symmetric(3, 0),
                                             UiMargin{3, 0, 0, 0}};
    auto Filters = makeWidget<platform::HorizontalBox>({});
    for (std::size_t Index = 0; Index < FilterButtons.size(); ++Index) {
        const ETavroAtlasStatusFilter Filter = FilterButtons[Index].first;
        platform::TextBlock::Arguments Caption;
        Caption.text(FilterButtons[Index].second)
            .font(MakeUiFont(10, "Bold"))
            .colour(WidgetColour::specified(TavroUiTheme::Ink))
            .justification(platform::TextJustification::Center);
        Filters->addSlot(FillSlot(
            makeWidget<platform::Button>(platform::Button::Arguments()
                                             .content(makeWidget<platform::TextBlock>(std::move(Caption)))
                                             .style(Style.ToggleButton)
                                             .contentPadding(UiMargin::all(5))
                                             .onClicked([this, Filter] { Browser->SetStatusFilter(Filter); })
                                             .focusable(false)),
            FilterGaps[Index]));
    }
    // Only units and research show the filter row. Leaving those topics collapses the buttons but
    // does not touch the browser's chosen filter here.
    Filters->setVisibility(platform::Attribute<Visibility>([this] {
        const ETavroAtlasTopic Topic = Browser->GetTopic();
        return ShownWhile(Topic == ETavroAtlasTopic::Units || Topic == ETavroAtlasTopic::Research);
    }));

    // The text is asked for anew each time, so the message can appear or vanish without a rebuild.
    // With no function bound it is empty and the line collapses.
    auto Failure = MakeTextBlock([this] { return GetPackFailureText(); }, MakeUiFont(13, "Regular"),
                                 TavroUiTheme::Danger, {.bWrap = true});
    Failure->setVisibility(
        platform::Attribute<Visibility>([this] { return ShownWhile(!GetPackFailureText().empty()); }));
    // Created empty and kept as a member, so its rows can be replaced without rebuilding the
    // column. The failure message sits beside it in Listed, not inside it, and so survives a
    // clearing of the rows.
    ResultsList = makeWidget<platform::VerticalBox>({});
    auto Listed = makeWidget<platform::VerticalBox>({});
    Listed->addSlot(AutoSlot(std::move(Failure), UiMargin::symmetric(4, 12)));
    Listed->addSlot(AutoSlot(ResultsList));

    auto Column = makeWidget<platform::VerticalBox>({});
    Column->addSlot(AutoSlot(std::move(Search)));
    Column->addSlot(AutoSlot(std::move(Filters), UiMargin{0, 8, 0, 0}));
    Column->addSlot(AutoSlot(MakeTextBlock([this] { return Browser->GetResultsCaption(); },
                                           MakeUiFont(11, "Bold"), TavroUiTheme::InkMuted),
                             UiMargin{0, 8, 0, 4}));
    // Only the message and the rows scroll; the search, the filters and the results caption stay
    // in view above them.
    Column->addSlot(FillSlot(makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(Listed))));
    return SizedBox(Panel(std::move(Column), Style.ResultsPanel, UiMargin::all(12)), kResultsColumnWidth);
}

std::shared_ptr<platform::Widget> STavroAtlasWorkspace::BuildPageColumn() {
    using enum ETavroAtlasPageView;
    const std::array<std::pair<std::string_view, ETavroAtlasPageView>, 3> ViewLabels{{
        {"GAMEPLAY", GameplayView},
        {"HISTORY", HistoryView},
        {"SOURCES", SourcesView},
    }};
    std::array<std::pair<std::string, ETavroAtlasPageView>, 3> ViewButtons;
    for (std::size_t Index = 0; Index < ViewLabels.size(); ++Index) {
        const auto [Label, View] = ViewLabels[Index];
        // The hint is looked up by the view's own value, not by its place in the row, so the
        // labels can be reordered without giving a button another view's key.
        ViewButtons[Index] = {
            AtlasKeyCaption(Label, "  ", Browser->KeyHints.Views[static_cast<std::size_t>(View)]), View};
    }
    auto Views = makeWidget<platform::HorizontalBox>({});
    for (std::size_t Index = 0; Index < ViewButtons.size(); ++Index) {
        const auto& [Label, View] = ViewButtons[Index];
        platform::TextBlock::Arguments Caption;
        Caption
            .text(platform::Attribute<std::string>([this, Label, View] {
                // The mark is added when the caption is read, so it moves with the current view:
                // GAMEPLAY becomes "● GAMEPLAY" while its view is shown. The label is captured by
                // value because the array it comes from ends with this method.
                return Browser->GetPageView() == View ? std::string(kCurrentViewMark) + Label : Label;
            }))
            .font(MakeUiFont(12, "Bold"))
            .colour(platform::Attribute<WidgetColour>([this, View] {
                return WidgetColour::specified(Browser->GetPageView() == View ? TavroUiTheme::Accent
                                                                              : TavroUiTheme::Ink);
            }))
            .justification(platform::TextJustification::Center);
        auto Button =
            makeWidget<platform::Button>(platform::Button::Arguments()
                                             .content(makeWidget<platform::TextBlock>(std::move(Caption)))
                                             .style(Style.ToggleButton)
                                             .contentPadding(UiMargin::all(8))
                                             .onClicked([this, View] { Browser->SetPageView(View); })
                                             .focusable(false));
        // A view the current page does not offer stays in the row but cannot be clicked, so the
        // buttons keep their places from one page to the next.
        Button->setEnabled(
            platform::Attribute<bool>([this, View] { return Browser->IsPageViewAvailable(View); }));
        // The first button has margins 0 and 4, the middle one 4 and 4, the last one 4 and 0. That
        // leaves 8 between neighbours and none at the ends.
        const float Left = Index == 0 ? 0.0f : 4.0f;
        const float Right = Index + 1 == ViewButtons.size() ? 0.0f : 4.0f;
        Views->addSlot(FillSlot(std::move(Button), UiMargin{Left, 0, Right, 0}));
    }

    // The content is separate from its scroll box, so a page can be replaced while the scroll box
    // stays and its offset can be set on its own.
    PageContent = makeWidget<platform::VerticalBox>({});
    PageScroll = makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(PageContent));
    auto Column = makeWidget<platform::VerticalBox>({});
    Column->addSlot(AutoSlot(std::move(Views), UiMargin{0, 0, 0, 14}));
    Column->addSlot(AutoSlot(BuildNarrationBar(), UiMargin{0, 0, 0, 12}));
    // The panel receives only a button style and nothing of the browser or the page, so it is
    // built the same whatever entry is open.
    Column->addSlot(AutoSlot(MakeNarrationSettingsPanel(Style.ParchmentButton), UiMargin{0, 0, 0, 10}));
    Column->addSlot(FillSlot(PageScroll));
    return Panel(std::move(Column), Style.PagePanel, UiMargin::symmetric(26, 22));
}

std::shared_ptr<platform::Widget> STavroAtlasWorkspace::BuildNarrationBar() {
    auto Play = makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeTextBlock([this] { return Browser->GetNarrationPlayCaption(); },
                                   MakeUiFont(13, "Bold"), WidgetColour::foreground()))
            .style(Style.ParchmentButton)
            .contentPadding(UiMargin::symmetric(14, 8))
            .onClicked([this] {
                // One button has two jobs: while this page's own reading is under way it pauses or
                // resumes it, otherwise it starts one. Both branches rest on the same question
                // that enables STOP, so the two buttons agree on whether a reading exists.
                if (Browser->IsOwnNarrationSpeaking()) {
                    Browser->ToggleNarrationPause();
                } else {
                    Browser->PlayPageNarration();
                }
            })
            .focusable(false));
    Play->setEnabled(platform::Attribute<bool>([this] { return Browser->IsNarrationPlayEnabled(); }));
    auto Stop = MakeActionButton(
        AtlasKeyCaption("STOP", " ", Browser->KeyHints.StopNarration),
        [this] { Browser->StopPageNarration(); },
        platform::Attribute<bool>([this] { return Browser->IsOwnNarrationSpeaking(); }));
    auto Switch =
        MakeActionButton([this] { return Browser->GetNarrationEnabledCaption(); },
                         [this] { Browser->ToggleNarrationEnabled(); },
                         platform::Attribute<bool>([this] { return Browser->IsNarrationSwitchEnabled(); }));
    // A wrapping row, because the captions change length: a button that no longer fits moves to
    // the next line, 6 below, instead of being cut off at the page's edge.
    return makeWidget<platform::WrapBox>(platform::WrapBox::Arguments()
                                             .spacing({6, 6})
                                             .slot(platform::WrapBox::Slot(std::move(Play)))
                                             .slot(platform::WrapBox::Slot(std::move(Stop)))
                                             .slot(platform::WrapBox::Slot(std::move(Switch))));
}

bool STavroAtlasWorkspace::OpenAdvancedSources() {
    // Tested before anything else, so a call with nothing bound leaves a running narration alone.
    // The method is public and can be reached without the button, whose visibility alone would not
    // guard the call.
    if (!OnOpenAdvancedSources) {
        return false;
    }
    // The reading stops before the handover, so it is already silent when the shell's code runs.
    Browser->StopPageNarration();
    OnOpenAdvancedSources();
    return true;
}

} // namespace tavro::saga
