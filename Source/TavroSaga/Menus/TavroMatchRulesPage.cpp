/*
 * Builds the rules page's widget tree once, in the constructor, and leaves whatever can change to
 * attributes and click handlers that go back to the host's setup. BuildPage stacks a grid of
 * victory buttons, a row for each rule label, the summary and a back button on one panel. A click
 * edits the setup through ToggleVictoryCondition or CycleMatchRule, and the captions, tints,
 * explanations and summary are worked out from that same setup, so no handler has to refresh a
 * widget. The lambdas hold the host by plain pointer, so the host must outlive the page's widgets.
 */
#include "TavroSaga/Menus/TavroMatchRulesPage.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroMatchRuleTexts.h"
#include "TavroSaga/Menus/TavroMenuWidgets.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiColour;
using platform::UiMargin;

// Given to the whole button, so the caption and the description of a condition out of force change
// together. The button itself is not disabled: a click is how the condition comes back in force.
constexpr UiColour kInForceTint{1, 1, 1, 1};
constexpr UiColour kOutOfForceTint{0.55f, 0.55f, 0.55f, 1};
// Taken off the column width for a rule row's label too, so widening the button narrows the label:
// 500 - 192 leaves it 308.
constexpr float kValueButtonWidth = 192;
// 548 - 2 * 24 = 500. The 24 is the panel's padding in BuildPage and must change with it. The
// victory text width below follows from this one: 500 / 2 - 4 - 24 = 222.
constexpr float kColumnWidth = STavroMatchRulesPage::kWidth - 2 * 24;
// A grid button's text: half the column less the gap and the button's padding.
constexpr float kVictoryTextWidth = kColumnWidth / 2 - 4 - 2 * 12;

} // namespace

// The host pointer is dereferenced at once, so the arguments must carry one. Look is the page's
// own copy of the style pointers, not of the brushes and styles behind them.
STavroMatchRulesPage::STavroMatchRulesPage(FArguments Arguments)
    : Host(*Arguments.Host_), Look(Arguments.Look_) {
    // Safe to call only here, after the initialiser list, because BuildPage reads both Host and
    // Look.
    setContent(BuildPage());
}

// Makes one cell of the grid, with the live caption over the fixed description. Index is not
// checked and must lie within kVictoryConditionRows, 0 to 3.
std::shared_ptr<platform::Widget> STavroMatchRulesPage::MakeVictoryButton(std::int32_t Index) {
    // A local pointer lets the lambdas capture the host by value, with no need for the page's
    // this.
    ITavroFrontEndHost* Menu = &Host;
    const FTavroVictoryConditionRow& Condition = kVictoryConditionRows[static_cast<std::size_t>(Index)];
    // The handlers need just the mask bit, while the label text goes by grid index: index 2 is
    // Mastery, whose bit is 4.
    const std::uint8_t Bit = Condition.Bit;
    auto Content = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(MakeTextBlock(platform::Attribute<std::string>([Menu, Index] {
                                                   return GetVictoryButtonLabel(Menu->EditCampaignSetup(),
                                                                                Index);
                                               }),
                                               MakeUiFont(15, "Bold"), TavroUiTheme::Cream))
                      .autoSize())
            .slot(StackBox::Slot(MakeTextBlock(std::string(Condition.Description), MakeUiFont(12, "Regular"),
                                               TavroUiTheme::Cream,
                                               {.bWrap = true, .WrapWidth = kVictoryTextWidth}))
                      .autoSize()
                      .padding(UiMargin{0, 4, 0, 0})));
    // Made directly rather than with MakeMenuButton, which takes a single label as its content,
    // while this button holds two text blocks.
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Content))
            .style(*Look.ParchmentButtonStyle)
            .contentPadding(UiMargin::symmetric(12, 10))
            .onClicked([Menu, Bit] { ToggleVictoryCondition(Menu->EditCampaignSetup(), Bit); }),
        platform::Widget::Options()
            .tint(platform::Attribute<UiColour>([Menu, Bit] {
                // The set is a bit mask, so conditions are tested independently. With victorySet 5
                // (1 + 4), Conquest and Mastery get the full tint, while Score (5 & 2 = 0) and
                // Wealth (5 & 8 = 0) are dimmed.
                return (Menu->EditCampaignSetup().Rules.victorySet & Bit) != 0 ? kInForceTint
                                                                               : kOutOfForceTint;
            }))
            .tag("TavroRulesVictory" + std::string(Condition.Name)));
}

// Makes a caption and value button side by side, with the explanation below them. Row is the index
// that the rule text functions share, so the order of kMatchRuleRowLabels decides which rule a row
// shows and cycles.
std::shared_ptr<platform::Widget> STavroMatchRulesPage::MakeRuleRow(std::int32_t Row) {
    ITavroFrontEndHost* Menu = &Host;
    auto Value = MakeMenuButton(Look,
                                {platform::Attribute<std::string>([Menu, Row] {
                                     return GetRuleValueText(Menu->EditCampaignSetup(), Row);
                                 }),
                                 [Menu, Row] {
                                     // Asked again at the click, although the enabled attribute
                                     // below asks the same: the answer depends on the setup, and a
                                     // locked row must not advance even if the handler is reached.
                                     if (IsRuleCycleEnabled(Menu->EditCampaignSetup(), Row)) {
                                         CycleMatchRule(Menu->EditCampaignSetup(), Row);
                                     }
                                 },
                                 UiMargin::symmetric(10, 7), 14, "Bold", true},
                                platform::Widget::Options()
                                    .enabled(platform::Attribute<bool>([Menu, Row] {
                                        return IsRuleCycleEnabled(Menu->EditCampaignSetup(), Row);
                                    }))
                                    .tag("TavroRulesRow" + std::to_string(Row)));
    // The caption takes the space left by the value button and wraps at that same width, so a long
    // label grows downwards instead of pushing the button out of the column.
    auto Line = platform::makeWidget<platform::HorizontalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(
                      MakeTextBlock(GetMatchRuleRowCaption(Row), MakeUiFont(13, "Bold"), TavroUiTheme::Ink,
                                    {.bWrap = true, .WrapWidth = kColumnWidth - kValueButtonWidth}))
                      .fill(1)
                      .verticalAlignment(platform::VerticalAlignment::Center))
            .slot(StackBox::Slot(MakeFixedBox(std::move(Value), kValueButtonWidth)).autoSize()));
    // The explanation is an attribute like the value, so both change after a cycle, and also when
    // a click elsewhere on the page alters what the rule means.
    return platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(std::move(Line)).autoSize())
            .slot(StackBox::Slot(
                      MakeTextBlock(platform::Attribute<std::string>([Menu, Row] {
                                        return GetRuleExplanationText(Menu->EditCampaignSetup(), Row);
                                    }),
                                    MakeUiFont(12, "Regular"), TavroUiTheme::MutedInk, {.bWrap = true}))
                      .autoSize()
                      .padding(UiMargin{0, 4, 0, 0})));
}

// Assembles the page from the inside out: grid and rows first, then the column that holds them,
// then the panel and the box that sizes it.
std::shared_ptr<platform::Widget> STavroMatchRulesPage::BuildPage() {
    ITavroFrontEndHost* Menu = &Host;
    StackBox::Arguments Grid;
    // Each pass makes one line of the grid: pair 0 holds conditions 0 and 1, pair 1 holds 2 and 3.
    // The bounds are fixed, so a fifth entry in kVictoryConditionRows would not appear without a
    // change here.
    for (std::int32_t Pair = 0; Pair < 2; ++Pair) {
        // The inner paddings of 4 and 4 make the gap of 8 between the two buttons. Each half's
        // share is the 4 subtracted in kVictoryTextWidth, so the two belong together.
        Grid.slot(
            StackBox::Slot(
                platform::makeWidget<platform::HorizontalBox>(
                    StackBox::Arguments()
                        .slot(
                            StackBox::Slot(MakeVictoryButton(2 * Pair)).fill(1).padding(UiMargin{0, 0, 4, 8}))
                        .slot(StackBox::Slot(MakeVictoryButton(2 * Pair + 1))
                                  .fill(1)
                                  .padding(UiMargin{4, 0, 0, 8}))))
                .autoSize());
    }
    StackBox::Arguments Rows;
    // Runs over the label table, so the number of rows follows it, but the rule text functions
    // must know every index it yields.
    for (std::int32_t Row = 0; Row < static_cast<std::int32_t>(kMatchRuleRowLabels.size()); ++Row) {
        Rows.slot(StackBox::Slot(MakeRuleRow(Row)).autoSize().padding(UiMargin{0, 0, 0, 12}));
    }
    // The danger ink while the rules have a fault; copied from the palette as it is when painted.
    auto Summary = platform::makeWidget<platform::TextBlock>(
        platform::TextBlock::Arguments()
            .text(platform::Attribute<std::string>(
                [Menu] { return GetRulesSummaryText(Menu->EditCampaignSetup()); }))
            .font(MakeUiFont(12, "Regular"))
            .colour(platform::Attribute<platform::WidgetColour>([Menu] {
                // Colour and text are separate attributes that read the same setup, which keeps
                // the danger ink in step with the fault's words.
                return platform::WidgetColour(
                    HasRulesFault(Menu->EditCampaignSetup()) ? TavroUiTheme::Danger : TavroUiTheme::MutedInk);
            }))
            .autoWrap(true),
        platform::Widget::Options().tag("TavroRulesSummary"));

    // The spacer is the one slot here that fills. It takes the height left over, which puts the
    // summary and the back button at the foot when the content is shorter than the page.
    auto Column = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(MakeTextBlock(std::string("Match rules"), MakeUiFont(28, "Bold"),
                                               TavroUiTheme::Ink, {.bWrap = true}))
                      .autoSize())
            .slot(StackBox::Slot(MakeTextBlock(std::string("Choose the world you want to win."),
                                               MakeUiFont(14, "Regular"), TavroUiTheme::Ink, {.bWrap = true}))
                      .autoSize()
                      .padding(UiMargin{0, 4, 0, 16}))
            .slot(StackBox::Slot(platform::makeWidget<platform::VerticalBox>(std::move(Grid))).autoSize())
            .slot(StackBox::Slot(platform::makeWidget<platform::VerticalBox>(std::move(Rows)))
                      .autoSize()
                      .padding(UiMargin{0, 8, 0, 0}))
            .slot(
                StackBox::Slot(platform::makeWidget<platform::Spacer>(platform::Spacer::Arguments())).fill(1))
            .slot(StackBox::Slot(std::move(Summary)).autoSize())
            .slot(StackBox::Slot(
                      MakeMenuButton(Look, {KeyCaption("Back to campaign setup", ETavroKeyScope::MatchRules,
                                                       ETavroKeyAction::GoBackPage),
                                            [Menu] { Menu->GoBack(); }, UiMargin::symmetric(12, 10), 15}))
                      .autoSize()
                      .padding(UiMargin{0, 12, 0, 0})));

    // The brush is read through the look's pointer at each evaluation, so a panel brush rebuilt in
    // place is picked up. This lambda captures the page itself, whose content the panel is.
    auto Panel = platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(std::move(Column))
            .background(platform::Attribute<platform::Brush>([this] { return *Look.PanelBrush; }))
            .padding(UiMargin::all(24)));
    // At least the page's height: where the interface font needs more lines, the page grows rather than cut
    // off its foot.
    platform::Box::Arguments Sizes;
    Sizes.content(std::move(Panel));
    Sizes.width(kWidth);
    // A minimum, where the width is exact. Less the panel's padding of 24 above and below, the
    // column gets at least 680 - 48 = 632.
    Sizes.minHeight(kHeight);
    return platform::makeWidget<platform::Box>(std::move(Sizes));
}

} // namespace tavro::saga
