/*
 * Lays out the command card as a widget tree: a title, a health bar and three order groups for
 * units, parties and cities, laid over one another in the same place. BuildCommandCard assembles
 * the tree once from the group builders. After that nothing is rebuilt, because captions, enabled
 * states, colours and visibility are attributes that call back into the shell or its controller
 * when read. Clicks run a controller order if there is a controller, or toggle shell state such as
 * the retreat stepper and the supply menu. The lambdas capture the shell as a plain pointer, so
 * the shell must outlive the widgets.
 */
#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroChainIcon.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroShellText.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/WrapBox.h"

namespace tavro::saga {
namespace {

using Icon = ETavroInterfaceIconKind;
using platform::Attribute;
using platform::UiMargin;
using platform::Visibility;

// Six square buttons with their gaps need 6 * 50 + 5 * 6 = 330, which fits in 332. A seventh would
// need 386 and wraps to the next line, so change this together with the button size and the
// spacing.
constexpr float kWrapWidth = 332;
constexpr float kButtonSpacing = 6;
constexpr float kSquareButton = 50;
// Must stay tall enough for the size 10 health text that lies over the bar.
constexpr float kHealthBarHeight = 18;
// An upper limit, not a fixed height: a short supply menu takes less room.
constexpr float kSupplyMenuHeight = 120;
// Tool tip text for the unit orders while the shell has no controller.
constexpr const char* kSessionUnavailable = "The session is unavailable.";

// Makes an empty wrapping row. The unit, party and city groups all start from it, so their buttons
// share one gap in both directions and wrap at the same width.
std::shared_ptr<platform::WrapBox> MakeButtonRow() {
    return platform::makeWidget<platform::WrapBox>(
        platform::WrapBox::Arguments().spacing({kButtonSpacing, kButtonSpacing}).preferredWidth(kWrapWidth));
}

// A square box around a parchment button built in place.
std::shared_ptr<platform::Widget> MakeSquare(std::shared_ptr<platform::Widget> Button,
                                             Attribute<Visibility> Shown) {
    // The visibility goes on the outer box and not on the button. If only the button were hidden,
    // the box would still claim its fixed 50 by 50 and leave a hole in the row.
    platform::Box::Arguments Square;
    Square.content(std::move(Button));
    Square.width(kSquareButton);
    Square.height(kSquareButton);
    return platform::makeWidget<platform::Box>(std::move(Square),
                                               platform::Widget::Options().visibility(Shown));
}

} // namespace

// Builds the whole card from the inside out, since each finished piece is moved into the next
// container and can't be touched afterwards.
std::shared_ptr<platform::Widget> STavroGameShell::BuildCommandCard() {
    auto Health = platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments());
    // The bar goes into the overlay before the text, so that the text is drawn on top of it.
    Health->addSlot(platform::Overlay::Slot(platform::makeWidget<platform::ProgressBar>(
        platform::ProgressBar::Arguments()
            .style(ProgressBarStyle)
            .fraction(Attribute<float>([this] { return GetHealthBarFraction(); }))
            .fillColour(Attribute<platform::UiColour>([this] { return GetHealthBarColor(); })))));
    // The fill colour under this text changes with the getter, so the light text carries a dark
    // shadow to stay readable on any fill.
    auto HealthText = platform::makeWidget<platform::TextBlock>(
        platform::TextBlock::Arguments()
            .text(Attribute<std::string>([this] { return GetSelectedHealthText(); }))
            .font(MakeUiFont(10, "Bold"))
            .colour(platform::WidgetColour(TavroUiTheme::Cream))
            .shadow({1, 1}, TavroUiTheme::Night));
    Health->addSlot(platform::Overlay::Slot(std::move(HealthText))
                        .horizontalAlignment(platform::HorizontalAlignment::Center)
                        .verticalAlignment(platform::VerticalAlignment::Center));
    // Only the height is set, which leaves the width to the column. The visibility sits on this
    // box, so the bar and its text appear and vanish together.
    platform::Box::Arguments HealthArguments;
    HealthArguments.content(std::move(Health));
    HealthArguments.height(kHealthBarHeight);
    auto HealthBar = platform::makeWidget<platform::Box>(
        std::move(HealthArguments), platform::Widget::Options().visibility(
                                        Attribute<Visibility>([this] { return GetHealthBarVisibility(); })));

    // All three groups are built up front and share one place, and each binds its own visibility.
    // Changing the selection therefore only switches which one shows. The visibility getters have
    // to exclude one another, or two groups would be drawn over each other.
    auto Groups = platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments());
    Groups->addSlot(platform::Overlay::Slot(BuildUnitOrders()));
    Groups->addSlot(platform::Overlay::Slot(BuildPartyOrders()));
    Groups->addSlot(platform::Overlay::Slot(BuildCityOrders()));

    auto Column = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(
                      MakeShellText(Attribute<std::string>([this] { return GetCommandCardTitle(); }),
                                    MakeUiFont(19, "Bold"), TavroUiTheme::Ink))
                      .autoSize())
            .slot(platform::StackBox::Slot(std::move(HealthBar)).autoSize().padding(UiMargin{0, 5, 0, 3}))
            .slot(platform::StackBox::Slot(std::move(Groups)).autoSize().padding(UiMargin{0, 4, 0, 0})));
    // The tool tip covers the whole card and reads the selection description when asked, so it
    // follows the selection without a rebuild.
    return platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(std::move(Column))
            .background(ParchmentScrollBrush)
            .backgroundColour(platform::UiColour::white())
            .padding(UiMargin{12, 8, 12, 12}),
        platform::Widget::Options().toolTip(
            MakeParchmentToolTip(Attribute<std::string>([this] { return GetSelectionDescription(); }))));
}

// Builds the unit group: one wrapping row of buttons with the retreat stepper below it. The local
// helpers turn a controller method into a bound attribute or click handler, so that each button
// only names the methods it uses.
std::shared_ptr<platform::Widget> STavroGameShell::BuildUnitOrders() {
    // Each enabled test and explanation asks the controller at the time; without one it answers its fallback.
    auto Can = [this](bool (ATavroPlayerController::*Test)() const) {
        // The method pointer is copied into the inner lambda because the attribute lives on after
        // this builder returns. Without a controller the answer is false and the button is
        // disabled.
        return Attribute<bool>(
            [this, Test] { return OwnerController != nullptr && (OwnerController->*Test)(); });
    };
    auto Explain = [this](std::string (ATavroPlayerController::*Text)() const) {
        // The fallback is wrapped in std::string so that both branches have the same type.
        return Attribute<std::string>([this, Text] {
            return OwnerController != nullptr ? (OwnerController->*Text)() : std::string(kSessionUnavailable);
        });
    };
    // A lambda rather than a pointer to the member: GCC warns falsely on calls through pointers to virtuals.
    auto Order = [this](void (*Operation)(ATavroPlayerController&)) {
        // Operation is a plain function pointer, so the lambdas passed in can't capture anything.
        // They get the controller as an argument, after the null check, and it is looked up at the
        // click and not at build time.
        return [this, Operation] {
            if (OwnerController != nullptr) {
                Operation(*OwnerController);
            }
        };
    };
    auto Row = MakeButtonRow();
    // Holds Row by reference, so it can be used only until Row is moved into the column at the
    // end.
    auto Add = [&Row](std::shared_ptr<platform::Widget> Button) {
        Row->addSlot(platform::WrapBox::Slot(Button));
    };
    const Attribute<Visibility> Always = Visibility::Visible;
    // The key in the caption is only text; this call binds no key. The tool tip is fixed too,
    // while the enabled state is asked of the controller.
    Add(MakeIconButton(
        Icon::ArcOverPost, std::string("SKIP THIS TURN  [J]"),
        std::string("Skip this unit or party in this turn's order reminders. It asks again next "
                    "turn. Movement remains available if you reselect it."),
        Can(&ATavroPlayerController::CanSkipSelection),
        Order([](ATavroPlayerController& Owner) { Owner.SkipSelectedUnit(); }), Always));
    // The caption is bound and not fixed, so it can change while the card is up, as can the
    // explanation in the tool tip.
    Add(MakeIconButton(Icon::ArrowRight, Attribute<std::string>([this] { return GetMoveCaption(); }),
                       Explain(&ATavroPlayerController::DescribeMoveOrder),
                       Can(&ATavroPlayerController::CanMoveSelectedUnit),
                       Order([](ATavroPlayerController& Owner) { Owner.BeginMoveTargeting(); }), Always));
    // The extra last argument is the address of the AttackButton member, which lets the shell keep
    // hold of this one button after the row is built.
    Add(MakeIconButton(
        Icon::AttackArrow, Attribute<std::string>([this] { return GetAttackCaption(); }),
        Explain(&ATavroPlayerController::DescribeAttack), Can(&ATavroPlayerController::CanAttack),
        Order([](ATavroPlayerController& Owner) { Owner.BeginAttackTargeting(); }), Always, &AttackButton));
    // Rest and Fortify share the same enabled test, movement left on the selected unit, and differ
    // only in their explanation and operation.
    Add(MakeIconButton(Icon::LetterZ, std::string("REST  [R]"),
                       Explain(&ATavroPlayerController::DescribeRest),
                       Can(&ATavroPlayerController::SelectedUnitHasMovementLeft),
                       Order([](ATavroPlayerController& Owner) { Owner.RestUnit(); }), Always));
    Add(MakeIconButton(Icon::BattlementedTower, std::string("FORTIFY  [V]"),
                       Explain(&ATavroPlayerController::GetFortifyPreviewText),
                       Can(&ATavroPlayerController::SelectedUnitHasMovementLeft),
                       Order([](ATavroPlayerController& Owner) { Owner.FortifyUnit(); }), Always));
    // Needs only an own unit, not remaining movement. As the order is a toggle, a unit that has
    // used up its movement can still have exploring switched off.
    Add(MakeIconButton(Icon::FourPointStar,
                       Attribute<std::string>([this] { return GetAutoExploreCaption(); }),
                       Explain(&ATavroPlayerController::GetAutoExploreHint),
                       Can(&ATavroPlayerController::HasOwnUnitSelected),
                       Order([](ATavroPlayerController& Owner) { Owner.ToggleAutoExplore(); }),
                       Attribute<Visibility>([this] { return GetAutoExploreVisibility(); })));
    // Both cycle buttons are enabled at all times, as they don't depend on what is selected.
    // Without a controller a click does nothing, because Order checks for one.
    Add(MakeIconButton(Icon::DoubleChevronLeft, std::string("PREV  [,]"), DescribeUnitCycle("previous"), true,
                       Order([](ATavroPlayerController& Owner) { Owner.SelectPreviousUnit(); }), Always));
    Add(MakeIconButton(Icon::DoubleChevronRight, std::string("NEXT  [.]"), DescribeUnitCycle("next"), true,
                       Order([](ATavroPlayerController& Owner) { Owner.SelectNextUnit(); }), Always));
    // Shown through its own visibility getter, so it can be missing from the row while its
    // neighbours stay and close the gap.
    Add(MakeIconButton(Icon::ThreeArrowsRight, Attribute<std::string>([this] { return GetAssaultCaption(); }),
                       std::string("Choose an enemy target, select up to three frontline and two support "
                                   "formations, then review and confirm. Cancel spends nothing."),
                       Can(&ATavroPlayerController::CanPlanAssaultWithSelectedUnit),
                       Order([](ATavroPlayerController& Owner) { Owner.BeginAssaultPlanning(); }),
                       Attribute<Visibility>([this] { return GetRevisionGatedVisibility(); })));
    Add(BuildUnlinkButton());
    // One attribute serves the plan and the cancel button. The threshold button between them binds
    // the same getter itself, so the three come and go together.
    const Attribute<Visibility> RetreatShown([this] { return GetRetreatOrdersVisibility(); });
    Add(MakeIconButton(
        Icon::ArrowTurningBack, std::string("PLAN RETREAT"),
        Attribute<std::string>([this] { return GetSelectionDescription(); }),
        Can(&ATavroPlayerController::CanPlanRetreat),
        [this] {
            // Does by hand what Order does for the others: look up the controller at the click and
            // do nothing if there is none.
            if (OwnerController != nullptr) {
                OwnerController->BeginRetreatPlanning();
            }
        },
        RetreatShown));
    Add(BuildRetreatThresholdButton());
    // Enabled by the same test as planning, so the button doesn't tell whether a plan exists to be
    // cancelled.
    Add(MakeIconButton(Icon::Cross, std::string("CANCEL RETREAT PLAN"),
                       std::string("Clear this formation's planned fallback. Its threshold setting is kept."),
                       Can(&ATavroPlayerController::CanPlanRetreat),
                       Order([](ATavroPlayerController& Owner) { Owner.CancelRetreat(); }), RetreatShown));
    // The stepper gets its own slot under the row, so opening it moves no button. The visibility
    // on this outer box covers both, so an open stepper disappears with the unit group.
    return platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(Row)).autoSize())
            .slot(platform::StackBox::Slot(BuildRetreatThresholdStepper())
                      .autoSize()
                      .padding(UiMargin{0, 6, 0, 0})),
        platform::Widget::Options().visibility(
            Attribute<Visibility>([this] { return GetUnitOrdersVisibility(); })));
}

// Built by hand because its picture is a chain widget and not one of the icon kinds that
// MakeIconButton takes.
std::shared_ptr<platform::Widget> STavroGameShell::BuildUnlinkButton() {
    auto Chain = platform::makeWidget<STavroChainIcon>(
        STavroChainIcon::FArguments().bBroken(true).Color(platform::WidgetColour(TavroUiTheme::Cream)));
    // The content padding is empty so that the chain can use the full square. The button binds no
    // enabled state, so its visibility alone decides whether the order is offered.
    auto Button = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Chain))
            .style(ParchmentButtonStyle)
            .contentPadding({})
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .onClicked([this] {
                // The card can be clicked while the shell has no controller, and then the click
                // does nothing.
                if (OwnerController != nullptr) {
                    OwnerController->UnlinkSelectedUnit();
                }
            }),
        platform::Widget::Options()
            .toolTip(MakeToolTip(std::string("UNLINK  [K]"),
                                 std::string("Leave this unit's group. The others stay linked.")))
            .tag("TavroUnlinkCommand"));
    return MakeSquare(std::move(Button), Attribute<Visibility>([this] { return GetUnlinkVisibility(); }));
}

// Builds a button that shows its own value: a heart icon with the current threshold written in the
// corner. It only opens or closes the stepper, and the value is changed there.
std::shared_ptr<platform::Widget> STavroGameShell::BuildRetreatThresholdButton() {
    auto Content = platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments());
    // The icon kind is cast because the widget takes it as a plain byte.
    Content->addSlot(platform::Overlay::Slot(platform::makeWidget<STavroInterfaceIcon>(
                                                 STavroInterfaceIcon::FArguments()
                                                     .Kind(static_cast<std::uint8_t>(Icon::HeartOverLine))
                                                     .Size(28)
                                                     .Color(TavroUiTheme::Cream)))
                         .horizontalAlignment(platform::HorizontalAlignment::Center)
                         .verticalAlignment(platform::VerticalAlignment::Center));
    // Added after the icon so that it lies on top. The right and bottom alignment puts the number
    // in the corner, and the padding keeps it 3 from the right edge and 1 from the bottom.
    Content->addSlot(platform::Overlay::Slot(
                         platform::makeWidget<platform::TextBlock>(
                             platform::TextBlock::Arguments()
                                 .text(Attribute<std::string>([this] { return GetRetreatThresholdText(); }))
                                 .font(MakeUiFont(10, "Bold"))
                                 .colour(platform::WidgetColour(TavroUiTheme::Cream))
                                 .shadow({1, 1}, TavroUiTheme::Night)))
                         .horizontalAlignment(platform::HorizontalAlignment::Right)
                         .verticalAlignment(platform::VerticalAlignment::Bottom)
                         .padding(UiMargin{0, 0, 3, 1}));
    // The click flips a shell flag and needs no controller. The caption in the tool tip is bound,
    // because it comes from a getter, while the explanation below it is fixed.
    auto Button = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Content))
            .style(ParchmentButtonStyle)
            .contentPadding({})
            .onClicked([this] { bRetreatStepperShown = !bRetreatStepperShown; }),
        platform::Widget::Options().toolTip(MakeToolTip(
            Attribute<std::string>([this] { return RetreatThresholdLabel(); }),
            std::string("Set the retreat trigger from 1–99 HP. Choose below current health before "
                        "planning a reachable fallback. Keep movement available; lethal damage "
                        "cannot be escaped. Click to adjust."))));
    // Uses the same visibility getter as the plan and cancel buttons, so the threshold can't be
    // offered without them.
    return MakeSquare(std::move(Button),
                      Attribute<Visibility>([this] { return GetRetreatOrdersVisibility(); }));
}

// Builds the party group: a wrapping row of buttons with the supply route menu below it. Skip,
// previous and next show for any party, while the caravan and settler pairs each follow a
// visibility of their own.
std::shared_ptr<platform::Widget> STavroGameShell::BuildPartyOrders() {
    auto Row = MakeButtonRow();
    auto Add = [&Row](std::shared_ptr<platform::Widget> Button) {
        Row->addSlot(platform::WrapBox::Slot(Button));
    };
    // Same rule as for the unit orders: the test is copied into the attribute and gives false
    // without a controller.
    auto Owned = [this](bool (ATavroPlayerController::*Test)() const) {
        return Attribute<bool>(
            [this, Test] { return OwnerController != nullptr && (OwnerController->*Test)(); });
    };
    // A lambda rather than a pointer to the member: GCC warns falsely on calls through pointers to virtuals.
    auto Order = [this](void (*Operation)(ATavroPlayerController&)) {
        // The operation is copied because the click comes long after this builder has returned.
        return [this, Operation] {
            if (OwnerController != nullptr) {
                Operation(*OwnerController);
            }
        };
    };
    const Attribute<Visibility> Always = Visibility::Visible;
    // Each attribute is shared by a pair of buttons: supply source and stop for caravans, move and
    // found for settlers. The description serves as tool tip for both caravan buttons.
    const Attribute<Visibility> ForCaravan([this] { return GetSupplyCaravanOrdersVisibility(); });
    const Attribute<Visibility> ForSettlers([this] { return GetSettlerOrdersVisibility(); });
    const Attribute<std::string> Description([this] { return GetSelectionDescription(); });
    Add(MakeIconButton(Icon::ArcOverPost, std::string("SKIP THIS TURN  [J]"),
                       std::string("Skip this party in this turn's order reminders. It asks again next turn. "
                                   "Movement remains available if you reselect it."),
                       Owned(&ATavroPlayerController::CanSkipSelection),
                       Order([](ATavroPlayerController& Owner) { Owner.SkipSelectedUnit(); }), Always));
    // Goes to the shell and not through Order, since it only toggles the menu below the row. Its
    // enabled state is fixed at true, so the caravan visibility is what keeps it from other
    // parties.
    Add(MakeIconButton(
        Icon::PackAnimal, std::string("SET SUPPLY ROUTE · SOURCE CITY"), Description, true,
        [this] { ToggleSupplyCaravanMenu(); }, ForCaravan));
    Add(MakeIconButton(Icon::Cross, std::string("STOP ROUTE · KEEP PROVISIONS"), Description, true,
                       Order([](ATavroPlayerController& Owner) { Owner.StopSupplyRoute(); }), ForCaravan));
    // Tests the general ability to found, while the next button tests founding at the present
    // place. Settlers on an unsuitable hex can therefore still be sent on while founding is
    // disabled.
    Add(MakeIconButton(Icon::ArrowRight, std::string("MOVE SETTLERS  [M]"),
                       std::string("Choose a destination hex for this party."),
                       Owned(&ATavroPlayerController::CanFoundSettlement),
                       Order([](ATavroPlayerController& Owner) { Owner.BeginMoveTargeting(); }),
                       ForSettlers));
    // Written out without a helper because the text without a controller differs from the one used
    // for unit orders. The controller's reason is read each time, so it matches the hex where the
    // party stands.
    Add(MakeIconButton(Icon::FlagOnBase, std::string("FOUND SETTLEMENT  [F]"), Attribute<std::string>([this] {
                           return OwnerController != nullptr
                                      ? OwnerController->DescribeFoundSettlement()
                                      : "No authoritative founding reason is available.";
                       }),
                       Owned(&ATavroPlayerController::CanFoundSettlementHere),
                       Order([](ATavroPlayerController& Owner) { Owner.FoundSettlement(); }), ForSettlers));
    // Enabled at all times like the unit pair, and calls the same controller methods, so stepping
    // from a party uses the same cycle as stepping from a unit.
    Add(MakeIconButton(Icon::DoubleChevronLeft, std::string("PREVIOUS  [,]"), DescribeUnitCycle("previous"),
                       true, Order([](ATavroPlayerController& Owner) { Owner.SelectPreviousUnit(); }),
                       Always));
    Add(MakeIconButton(Icon::DoubleChevronRight, std::string("NEXT  [.]"), DescribeUnitCycle("next"), true,
                       Order([](ATavroPlayerController& Owner) { Owner.SelectNextUnit(); }), Always));

    // The menu box starts out empty and is kept in a member, so its content can be set later
    // without rebuilding the card. The height limit keeps a long list from stretching the card.
    platform::Box::Arguments MenuArguments;
    MenuArguments.maxHeight(kSupplyMenuHeight);
    SupplyRouteMenuBox = platform::makeWidget<platform::Box>(
        std::move(MenuArguments), platform::Widget::Options().visibility(Attribute<Visibility>(
                                      [this] { return GetSupplyRouteMenuVisibility(); })));
    // The row is moved in, but the menu box is passed as a copy of the shared pointer, because the
    // member must still point to it afterwards. Hiding this outer box hides an open menu together
    // with the row.
    return platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(Row)).autoSize())
            .slot(platform::StackBox::Slot(SupplyRouteMenuBox).autoSize().padding(UiMargin{0, 4, 0, 0})),
        platform::Widget::Options().visibility(
            Attribute<Visibility>([this] { return GetPartyOrdersVisibility(); })));
}

// Builds the city group, the simplest of the three: two buttons that open shell panels and give
// the controller no order directly.
std::shared_ptr<platform::Widget> STavroGameShell::BuildCityOrders() {
    auto Row = MakeButtonRow();
    // Shared by both buttons, so they are enabled and disabled together.
    const Attribute<bool> CanUse(
        [this] { return OwnerController != nullptr && OwnerController->CanUseSettlementCommands(); });
    // The lambda drops the reply of SelectProductionFromCard, as these click handlers return
    // nothing.
    Row->addSlot(platform::WrapBox::Slot(MakeIconButton(
        Icon::RisingZigzag, std::string("SELECT PRODUCTION"),
        std::string("Open this city's production queue."), CanUse, [this] { SelectProductionFromCard(); },
        Visibility::Visible)));
    Row->addSlot(platform::WrapBox::Slot(MakeIconButton(
        Icon::CitySkyline, std::string("CITY INFORMATION  [C]"),
        std::string("Open this city's focus, citizens and history."), CanUse,
        [this] { OpenSettlementDecisions(); }, Visibility::Visible)));
    // The visibility is set afterwards because MakeButtonRow takes no options. The other groups
    // put it on a surrounding column, but here the row is the whole group.
    Row->setVisibility(Attribute<Visibility>([this] { return GetCityOrdersVisibility(); }));
    return Row;
}

} // namespace tavro::saga
