/*
 * Lays out the city decisions screen and answers what its widgets ask of the shell.
 * BuildCityDecisionsScreen assembles the widget tree, and whatever can change is bound as a lambda
 * to the getters, which read InspectedCity and the controller's session at the time of the call.
 * InspectedCity is the shared state: 0 means no city and collapses the screen, while another id
 * changes what the same widgets show without a rebuild. Clicks go to methods of the shell. The
 * lambdas hold a plain pointer to the shell, so it must outlive the widgets.
 */
#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroCityDecisionTexts.h"
#include "TavroSaga/Shell/TavroCityLedgerTexts.h"
#include "TavroSaga/Shell/TavroShellText.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/StackBox.h"

#include <algorithm>

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::UiMargin;
using platform::Visibility;

// The outer size of the parchment page, padding included. With 24 of padding on each side, 1040 by
// 660 leaves 992 by 612 for the title, the columns and the bottom row.
constexpr float kScreenWidth = 1040;
constexpr float kScreenHeight = 660;
// At 290 the label width below comes to 290 - 16 - 40 - 10 = 224. The 8, 40 and 10 stand as
// literals in BuildPriorityButton too, so a change there has to be made here as well.
constexpr float kPriorityColumnWidth = 290;
// What a priority button leaves its labels: the column less the button's padding, the icon and its gap. The
// effect line wraps at it, so that its button grows with it.
constexpr float kPriorityLabelWidth = kPriorityColumnWidth - 2 * 8 - 40 - 10;
// An upper limit, not a fixed height: a longer queue scrolls inside it.
constexpr float kQueueHeight = 160;
// The focus whose option goes into the status line, whichever focus the city has at the time.
constexpr std::uint8_t kCraftFocus = 4;
constexpr float kChoiceGap = 4;

Visibility ShownWhen(bool bShown) {
    return bShown ? Visibility::Visible : Visibility::Collapsed;
}

// A choice of the decisions screen in its compact form: a small accent icon by a title and a body in the
// button's own foreground.
std::shared_ptr<platform::Widget> MakeChoiceRow(ETavroInterfaceIconKind Kind, std::string Title,
                                                std::string Body, bool bCompact) {
    // The foreground colour lets the text follow the style of the button around it, where a fixed
    // Cream would stay the same on any button.
    const platform::WidgetColour TextColour =
        bCompact ? platform::WidgetColour::foreground() : platform::WidgetColour(TavroUiTheme::Cream);
    // The icon slot takes its own size and the text slot fills what is left, so the titles of rows
    // stacked in one column start at the same place.
    return platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(
                      platform::makeWidget<STavroInterfaceIcon>(
                          STavroInterfaceIcon::FArguments()
                              .Kind(static_cast<std::uint8_t>(Kind))
                              .Size(bCompact ? 28.0f : 40.0f)
                              .Color(bCompact ? TavroUiTheme::Accent : TavroUiTheme::Bronze)))
                      .autoSize()
                      .verticalAlignment(platform::VerticalAlignment::Center)
                      .padding(UiMargin{0, 0, 12, 0}))
            .slot(platform::StackBox::Slot(
                      platform::makeWidget<platform::VerticalBox>(
                          platform::StackBox::Arguments()
                              .slot(platform::StackBox::Slot(
                                        MakeShellText(std::move(Title),
                                                      MakeUiFont(bCompact ? 12 : 16, "Bold"), TextColour))
                                        .autoSize())
                              .slot(platform::StackBox::Slot(
                                        MakeShellText(std::move(Body),
                                                      MakeUiFont(bCompact ? 10 : 13, "Regular"), TextColour,
                                                      true))
                                        .autoSize()
                                        .padding(bCompact ? UiMargin{0, 1, 0, 0} : UiMargin{0, 3, 0, 0}))))
                      .fill()
                      .verticalAlignment(platform::VerticalAlignment::Center)));
}

} // namespace

// Finds the inspected city among the session's settlements, and only if the player owns it. The
// pointer aims into the session's list, so callers read it at once and do not keep it. Null covers
// three cases alike: no controller, no inspected city, and no owned settlement with that id.
const presentation_v9::PresentationSettlement* STavroGameShell::FindInspectedCity() const {
    if (OwnerController == nullptr || InspectedCity == 0) {
        return nullptr;
    }
    const auto& Settlements = OwnerController->GetCampaignSession()->GetPresentation().settlements;
    const auto Found = std::find_if(Settlements.begin(), Settlements.end(), [this](const auto& Each) {
        // The ownership test belongs to this lookup alone. GetInspectedCitySummaryText searches by
        // id only, so a foreign city still gets a summary while its food line stays empty.
        return Each.id == InspectedCity && Each.owned != 0;
    });
    return Found != Settlements.end() ? &*Found : nullptr;
}

// The one lookup behind the caption colour, effect line, tool tip and enabled state of a priority
// button. On null these fall back to Cream, empty texts and a disabled button, so callers must
// test the result before reading it.
const tavro::FocusOption* STavroGameShell::FindInspectedPriority(std::uint8_t Focus) const {
    return OwnerController != nullptr && InspectedCity != 0
               ? OwnerController->GetCampaignSession()->FindCityResearchBenefit(InspectedCity, Focus)
               : nullptr;
}

// Ownership plays no part here: an inspected city that is not the player's opens the screen as
// well.
Visibility STavroGameShell::GetCityDecisionsVisibility() const {
    return ShownWhen(InspectedCity != 0 && OwnerController != nullptr);
}

std::string STavroGameShell::GetCityDecisionsTitle() const {
    // The name is asked for only while a campaign runs. Otherwise the title reads "City  /  City
    // orders".
    const bool bNamed =
        OwnerController != nullptr && OwnerController->GetCampaignSession()->IsCampaignRunning();
    return (bNamed ? GetCityName(InspectedCity) : std::string("City")) + "  /  City orders";
}

// Keeps two empty cases apart: without a running campaign the line is blank, while a running
// campaign without an owned inspected city gives the "No city priority selected." sentence.
std::string STavroGameShell::GetCityPriorityStatusText() const {
    if (OwnerController == nullptr || !OwnerController->GetCampaignSession()->IsCampaignRunning()) {
        return {};
    }
    const presentation_v9::PresentationSettlement* City = FindInspectedCity();
    if (City == nullptr) {
        return "No city priority selected.";
    }
    // The status is made from the city's own focus and the option for kCraftFocus. That option is
    // passed as a pointer and may be null even though the city was found.
    return FormatPriorityStatus(City->focus, FindInspectedPriority(kCraftFocus));
}

// Bronze marks the option that is current. A missing option gets the same Cream as one that is
// merely not chosen.
platform::UiColour STavroGameShell::GetCityPriorityCaptionColor(std::uint8_t Focus) const {
    const tavro::FocusOption* Option = FindInspectedPriority(Focus);
    return Option != nullptr && Option->current != 0 ? TavroUiTheme::Bronze : TavroUiTheme::Cream;
}

std::string STavroGameShell::GetCityPriorityEffectText(std::uint8_t Focus) const {
    const tavro::FocusOption* Option = FindInspectedPriority(Focus);
    return Option != nullptr ? FormatPriorityEffect(*Option) : std::string();
}

// The text does not depend on the verdict, so a priority that cannot be chosen has its tool tip
// formatted in the same way.
std::string STavroGameShell::GetCityPriorityToolTip(std::uint8_t Focus) const {
    const tavro::FocusOption* Option = FindInspectedPriority(Focus);
    return Option != nullptr ? FormatPriorityToolTip(*Option) : std::string();
}

// A zero in rejected means the choice is accepted. This drives only the enabled state; the
// button's visibility asks merely whether the option exists, so a rejected priority stays on the
// page, greyed by its disabled state rather than removed.
bool STavroGameShell::CanChooseCityPriority(std::uint8_t Focus) const {
    const tavro::FocusOption* Option = FindInspectedPriority(Focus);
    return Option != nullptr && Option->verdict.rejected == 0;
}

std::string STavroGameShell::GetInspectedCityFoodText() const {
    const presentation_v9::PresentationSettlement* City = FindInspectedCity();
    return City != nullptr ? FormatCityFoodLine(*City) : std::string();
}

// Unlike the food line, which goes blank without an owned city, the tool tip falls back to a
// sentence.
std::string STavroGameShell::GetInspectedCityFoodToolTip() const {
    const presentation_v9::PresentationSettlement* City = FindInspectedCity();
    return City != nullptr ? FormatCityFoodToolTip(*City) : "Food ledger unavailable.";
}

// Tells three cases apart: nothing inspected, a city that the session's settlements no longer
// hold, and a city found there, which need not be owned.
std::string STavroGameShell::GetInspectedCitySummaryText() const {
    if (OwnerController == nullptr || InspectedCity == 0) {
        return "No settlement is selected.";
    }
    const auto& Settlements = OwnerController->GetCampaignSession()->GetPresentation().settlements;
    const auto Found = std::find_if(Settlements.begin(), Settlements.end(),
                                    [this](const auto& Each) { return Each.id == InspectedCity; });
    return Found != Settlements.end() ? FormatCitySummary(*Found) : "The settlement is out of view.";
}

// Only a missing controller is answered here. The city id is passed on as it stands, even when it
// is 0.
std::string STavroGameShell::GetInspectedCityProjectPreview(std::uint8_t Project) const {
    return OwnerController != nullptr ? OwnerController->PreviewSettlementProject(InspectedCity, Project)
                                      : "The session is unavailable.";
}

// Quieting prompts applies to the player's own settlements, so the button collapses for a foreign
// city and the return button beside it takes the whole row.
Visibility STavroGameShell::GetCityPromptsButtonVisibility() const {
    return ShownWhen(OwnerController != nullptr && OwnerController->IsOwnSettlement(InspectedCity));
}

// The label names what a click will do, not the present state: a city that is already quiet offers
// to resume.
std::string STavroGameShell::GetCityPromptsButtonText() const {
    return OwnerController != nullptr && OwnerController->AreCityPromptsQuiet(InspectedCity)
               ? "RESUME CITY PROMPTS"
               : "QUIET CITY PROMPTS";
}

// Flips the prompt setting of the inspected city and closes the screen when the city has just been
// quieted. The reply is handled in every case, even when nothing changed.
platform::Reply STavroGameShell::ToggleCityPrompts() {
    if (OwnerController != nullptr) {
        // Read before the setter runs, because afterwards the old state could no longer be told
        // from the new one.
        const bool bWasQuiet = OwnerController->AreCityPromptsQuiet(InspectedCity);
        // The setter has to stand first, since && would skip it if bWasQuiet were tested before it
        // and resuming would do nothing. From not quiet, an accepted change to quiet enters the
        // block; from quiet, the setter still runs with false, but the second test fails and the
        // screen stays open.
        if (OwnerController->SetCityPromptsQuiet(InspectedCity, !bWasQuiet) && !bWasQuiet) {
            // Cleared before the controller is told, so that if it asks the shell during the call
            // it finds no inspected city.
            InspectedCity = 0;
            OwnerController->OnShellPanelClosed();
        }
    }
    return platform::Reply::handled();
}

// Makes the button for one row of kCityPriorityRows: an icon beside a caption and an effect line.
// The caption's words are fixed at build time, while its colour, the effect line, visibility,
// enabled state and tool tip are bound to the row's focus.
std::shared_ptr<platform::Widget> STavroGameShell::BuildPriorityButton(std::size_t Row) {
    const FTavroPriorityRow& Priority = kCityPriorityRows[Row];
    // A copy of the value for the lambdas to capture, so that they depend on neither Row nor the
    // table reference after this method returns.
    const std::uint8_t Focus = Priority.Focus;
    // The effect line wraps at a set width because the label column grows downwards: a longer text
    // adds lines and makes the button taller instead of pushing past the 290 column.
    auto Labels = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(
                      MakeShellText(std::string(Priority.Caption), MakeUiFont(16, "Bold"),
                                    Attribute<platform::WidgetColour>([this, Focus] {
                                        return platform::WidgetColour(GetCityPriorityCaptionColor(Focus));
                                    })))
                      .autoSize())
            .slot(platform::StackBox::Slot(platform::makeWidget<platform::TextBlock>(
                                               platform::TextBlock::Arguments()
                                                   .text(Attribute<std::string>([this, Focus] {
                                                       return GetCityPriorityEffectText(Focus);
                                                   }))
                                                   .font(MakeUiFont(12, "Regular"))
                                                   .colour(platform::WidgetColour(TavroUiTheme::Cream))
                                                   .autoWrap(true)
                                                   .wrapWidth(kPriorityLabelWidth)))
                      .autoSize()
                      .padding(UiMargin{0, 2, 0, 0})));
    // The icon size of 40 and the gap of 10 are the numbers taken off in kPriorityLabelWidth. The
    // label slot fills the rest.
    auto Content = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(platform::makeWidget<STavroInterfaceIcon>(
                                               STavroInterfaceIcon::FArguments()
                                                   .Kind(static_cast<std::uint8_t>(Priority.Icon))
                                                   .Size(40)
                                                   .Color(TavroUiTheme::Bronze)))
                      .autoSize()
                      .verticalAlignment(platform::VerticalAlignment::Center)
                      .padding(UiMargin{0, 0, 10, 0}))
            .slot(platform::StackBox::Slot(std::move(Labels))
                      .fill()
                      .verticalAlignment(platform::VerticalAlignment::Center)));
    // Visibility and enabled state come from different questions. The row shows when the session
    // has an option for the focus, and it can be clicked when that option is not rejected. The
    // side padding of 8 also counts in kPriorityLabelWidth.
    auto Button = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Content))
            .style(ParchmentButtonStyle)
            .contentPadding(UiMargin::symmetric(8, 5))
            .onClicked([this, Focus] { SetInspectedCityFocus(Focus); }),
        platform::Widget::Options()
            .visibility(Attribute<Visibility>([this, Focus] { return GetCityProjectRowVisibility(Focus); }))
            .enabled(Attribute<bool>([this, Focus] { return CanChooseCityPriority(Focus); }))
            .toolTip(MakeParchmentToolTip(
                Attribute<std::string>([this, Focus] { return GetCityPriorityToolTip(Focus); }))));
    // Only the first row is kept in the member, so later rows do not overwrite it. A reordered
    // table therefore changes which button is held here.
    if (Row == 0) {
        CityDecisionsFocusWidget = Button;
    }
    return Button;
}

// Makes the button for one row of kProductionChoices. Caption and description are copied into
// strings at build time; whether the choice is shown and what its tool tip previews are worked out
// for the project through bindings.
std::shared_ptr<platform::Widget> STavroGameShell::BuildProductionChoice(std::size_t Row) {
    const FTavroProductionChoice& Choice = kProductionChoices[Row];
    const std::uint8_t Project = Choice.Project;
    // There is no enabled binding, so a choice that shows can be clicked. QueueProductionShortcut
    // repeats the visibility test before it changes the queue.
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeChoiceRow(Choice.Icon, std::string(Choice.Caption), std::string(Choice.Description),
                                   true))
            .style(PageButtonStyle)
            .contentPadding(UiMargin::symmetric(12, 4))
            .onClicked([this, Project] { QueueProductionShortcut(Project); }),
        platform::Widget::Options()
            .visibility(
                Attribute<Visibility>([this, Project] { return GetProductionChoiceVisibility(Project); }))
            .toolTip(MakeParchmentToolTip(Attribute<std::string>(
                [this, Project] { return GetInspectedCityProjectPreview(Project); }))));
}

// Builds the tree from the inside out, moving most finished parts into the slot of their parent.
// It can run while no city is inspected, because the city's facts come through bindings. Three
// widgets are also kept in members: the first priority button, the scroll box of choices and the
// screen itself.
std::shared_ptr<platform::Widget> STavroGameShell::BuildCityDecisionsScreen() {
    // Rows are made for the whole table, including those the session has no option for. Their
    // visibility binding hides them, so the set of buttons need not be rebuilt when the city
    // changes.
    auto Priorities = platform::makeWidget<platform::VerticalBox>(platform::StackBox::Arguments());
    for (std::size_t Row = 0; Row < kCityPriorityRows.size(); ++Row) {
        Priorities->addSlot(
            platform::StackBox::Slot(BuildPriorityButton(Row)).autoSize().padding(UiMargin{0, 0, 0, 6}));
    }
    auto Food = MakeShellText(Attribute<std::string>([this] { return GetInspectedCityFoodText(); }),
                              MakeUiFont(14, "Regular"), TavroUiTheme::Ink, true);
    // Must come before Food is moved into the left column below, since the local pointer is empty
    // after the move.
    Food->setToolTip(
        MakeParchmentToolTip(Attribute<std::string>([this] { return GetInspectedCityFoodToolTip(); })));
    auto LeftColumn = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(
                      MakeShellText(std::string("CITY PRIORITY"), MakeUiFont(16, "Bold"), TavroUiTheme::Ink))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 10}))
            .slot(platform::StackBox::Slot(
                      MakeShellText(Attribute<std::string>([this] { return GetCityPriorityStatusText(); }),
                                    MakeUiFont(14, "Bold"), TavroUiTheme::Accent, true))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 8}))
            .slot(platform::StackBox::Slot(std::move(Priorities)).autoSize())
            .slot(platform::StackBox::Slot(std::move(Food)).fill().padding(UiMargin{0, 10, 0, 0})));
    platform::Box::Arguments LeftBox;
    LeftBox.content(std::move(LeftColumn));
    // The fixed width is what makes kPriorityLabelWidth hold: if the column could stretch, the
    // effect lines would still wrap at 224.
    LeftBox.width(kPriorityColumnWidth);

    auto Choices = platform::makeWidget<platform::VerticalBox>(platform::StackBox::Arguments());
    for (std::size_t Row = 0; Row < kProductionChoices.size(); ++Row) {
        // Captured by value in the padding lambda, which is evaluated after the loop variable is
        // gone.
        const std::uint8_t Project = kProductionChoices[Row].Project;
        // A hidden choice leaves no gap.
        Choices->addSlot(platform::StackBox::Slot(BuildProductionChoice(Row))
                             .autoSize()
                             .padding(Attribute<UiMargin>([this, Project] {
                                 return GetProductionChoiceVisibility(Project) == Visibility::Visible
                                            ? UiMargin{0, 0, 0, kChoiceGap}
                                            : UiMargin{};
                             })));
    }
    // Both pointers are copied here rather than moved. The scroll box in particular must stay set
    // in the member after it has also gone into the right column.
    ProductionChoicesScrollBox =
        platform::makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(Choices));
    platform::Box::Arguments QueueBox;
    QueueBox.content(platform::makeWidget<platform::ScrollBox>(
        platform::ScrollBox::Arguments().slot(BuildProductionQueue(ETavroCityMode::Inspected))));
    // A short queue takes less than 160, and the list of choices, the one filling slot of the
    // right column, gains the difference.
    QueueBox.maxHeight(kQueueHeight);
    // The summary, the queue and the heading take the height they need. The choices get the rest
    // and scroll within it.
    auto RightColumn = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(
                      MakeShellText(Attribute<std::string>([this] { return GetInspectedCitySummaryText(); }),
                                    MakeUiFont(14, "Regular"), TavroUiTheme::MutedInk, true))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 10}))
            .slot(platform::StackBox::Slot(platform::makeWidget<platform::Box>(std::move(QueueBox)))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 14}))
            .slot(platform::StackBox::Slot(MakeShellText(std::string("ADD TO PRODUCTION QUEUE"),
                                                         MakeUiFont(16, "Bold"), TavroUiTheme::Ink))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 6}))
            .slot(platform::StackBox::Slot(ProductionChoicesScrollBox).fill()));
    // Of the 992 inside the page padding, the left column takes 290 and the gap 24, which leaves
    // 678 for the right column.
    auto Columns = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(platform::makeWidget<platform::Box>(std::move(LeftBox)))
                      .autoSize()
                      .padding(UiMargin{0, 0, 24, 0}))
            .slot(platform::StackBox::Slot(std::move(RightColumn)).fill()));

    // The Esc in the label is plain text; this button itself binds no key and answers only clicks.
    auto Return = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeShellText(std::string("RETURN TO MAP  ·  Esc"), ButtonTextStyle.Font,
                                   ButtonTextStyle.Color))
            .style(ParchmentButtonStyle)
            .contentPadding(UiMargin::symmetric(14, 10))
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .onClicked([this] { ClearInspectedCity(); }));
    // The first line follows the quiet state through its binding, while the second line and the
    // tool tip are fixed texts.
    auto Prompts = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(platform::makeWidget<platform::VerticalBox>(
                platform::StackBox::Arguments()
                    .slot(platform::StackBox::Slot(MakeShellText(Attribute<std::string>([this] {
                                                                     return GetCityPromptsButtonText();
                                                                 }),
                                                                 MakeUiFont(14, "Bold"), TavroUiTheme::Cream))
                              .autoSize())
                    .slot(platform::StackBox::Slot(
                              MakeShellText(std::string("Session only · production continues"),
                                            MakeUiFont(11, "Regular"), TavroUiTheme::Cream))
                              .autoSize())))
            .style(ParchmentButtonStyle)
            .contentPadding(UiMargin::symmetric(12, 6))
            .onClicked([this] { ToggleCityPrompts(); }),
        platform::Widget::Options()
            .visibility(Attribute<Visibility>([this] { return GetCityPromptsButtonVisibility(); }))
            .toolTip(MakeParchmentToolTip(
                std::string("Quiet only this city's idle or blocked-production reminders for this session. "
                            "Production keeps "
                            "running. New discoveries, changing production, or loading a campaign resume "
                            "reminders. Research, "
                            "unit orders and completed-unit deployment are never silenced."))));
    // Return fills the row, so it widens when the prompts button is collapsed.
    auto Bottom = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(Return)).fill())
            .slot(platform::StackBox::Slot(std::move(Prompts)).autoSize().padding(UiMargin{8, 0, 0, 0})));

    // The columns are the only filling slot, so they absorb whatever height the title and the
    // bottom row leave.
    auto Page = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(
                      MakeShellText(Attribute<std::string>([this] { return GetCityDecisionsTitle(); }),
                                    MakeUiFont(26, "Bold"), TavroUiTheme::Ink))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 18}))
            .slot(platform::StackBox::Slot(std::move(Columns)).fill())
            .slot(platform::StackBox::Slot(std::move(Bottom)).autoSize().padding(UiMargin{0, 16, 0, 0})));
    // The border with its padding sits inside the sized box, so the padding is taken from the 1040
    // by 660 and not added to it.
    platform::Box::Arguments Frame;
    Frame.content(platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                             .content(std::move(Page))
                                                             .background(ParchmentScrollBrush)
                                                             .padding(UiMargin::all(24))));
    Frame.width(kScreenWidth);
    Frame.height(kScreenHeight);
    // The visibility binding sits on the outermost widget, so the dimming behind the page goes
    // away together with the page. The centred alignment keeps the fixed frame in the middle of
    // whatever space there is.
    CityDecisionsScreen = platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(platform::makeWidget<platform::Box>(std::move(Frame)))
            .background(DimmingBrush)
            .padding(UiMargin::all(20))
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center),
        platform::Widget::Options().visibility(
            Attribute<Visibility>([this] { return GetCityDecisionsVisibility(); })));
    // The member and the caller now share the same widget.
    return CityDecisionsScreen;
}

} // namespace tavro::saga
