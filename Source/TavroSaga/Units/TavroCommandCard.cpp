/*
 * Builds the card of order buttons once, in the constructor, and lets it follow the selection
 * through attributes. Changing captions, enabled states and visibility are functions that read the
 * getters when asked, so the card has no refresh call of its own. A table describes the ordinary
 * buttons, while the unlink button, the retreat threshold and its stepper are built by hand.
 * Clicks leave through the order callback, except for the stepper's, which has a callback of its
 * own. Those functions hold the card's address, so the card must outlive their use.
 */
#include "TavroSaga/Units/TavroCommandCard.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroChainIcon.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Units/TavroCommandCardTexts.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/ProgressBar.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/WrapBox.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

namespace tavro::saga {
namespace {

using Icon = ETavroInterfaceIconKind;
using Order = ETavroCardOrder;
using platform::Attribute;
using platform::UiMargin;
using platform::Visibility;

// Room for six buttons on a line: six of 50 and five gaps of 6 make 330, while a seventh would
// need 386 and wraps.
constexpr float kWrapWidth = 332;
constexpr float kButtonSpacing = 6;
constexpr float kSquareButton = 50;
constexpr float kIconSize = 28;
constexpr float kHealthBarHeight = 18;
// An upper limit only; a shorter supply menu takes less.
constexpr float kSupplyMenuHeight = 120;
constexpr std::string_view kSessionUnavailable = "The session is unavailable.";

// Where a button's tooltip body comes from.
enum class EBody : std::uint8_t { Fixed, Explained, Selection, PreviousCycle, NextCycle };

// One button of the card. An empty title is a caption that follows the selection; a fixed body of an
// explained order is its wording without a controller.
struct FOrderRow {
    // Has to be unique in the table, because the lookup stops at the first match.
    Order Kind;
    Icon Glyph;
    // A kind with an empty title needs its own case in GetOrderCaption, or its caption comes out
    // empty.
    std::string_view Title;
    EBody Body;
    // Read only for fixed and explained bodies, so rows with the other three sources leave it
    // empty.
    std::string_view Text;
    // Whether the button asks the owner before it may be used; the others are always enabled.
    bool bAsks;
    // The map row whose key the title names, when it names one.
    std::optional<ETavroKeyAction> KeyAction = std::nullopt;
};

// The order of rows here has no effect on the card: the build methods name the kinds they want, in
// the order they are shown. A new button needs a row here and a place in one of those methods.
// Skip, previous and next have a second kind for settler parties, which shares the key action but
// belongs to another group.
constexpr FOrderRow kOrderRows[] = {
    {Order::Skip, Icon::ArcOverPost, "SKIP THIS TURN", EBody::Fixed,
     "Skip this unit or party in this turn's order reminders. It asks again next turn. Movement remains "
     "available if you reselect it.",
     true, ETavroKeyAction::SkipUnit},
    {Order::Move, Icon::ArrowRight, "", EBody::Explained, kSessionUnavailable, true},
    {Order::Attack, Icon::AttackArrow, "", EBody::Explained, kSessionUnavailable, true},
    {Order::Rest, Icon::LetterZ, "REST", EBody::Explained, kSessionUnavailable, true,
     ETavroKeyAction::RestUnit},
    {Order::Fortify, Icon::BattlementedTower, "FORTIFY", EBody::Explained, kSessionUnavailable, true,
     ETavroKeyAction::FortifyUnit},
    {Order::AutoExplore, Icon::FourPointStar, "", EBody::Explained, kSessionUnavailable, true},
    {Order::Previous, Icon::DoubleChevronLeft, "PREV", EBody::PreviousCycle, "", false,
     ETavroKeyAction::PreviousUnit},
    {Order::Next, Icon::DoubleChevronRight, "NEXT", EBody::NextCycle, "", false, ETavroKeyAction::NextUnit},
    {Order::PlanAssault, Icon::ThreeArrowsRight, "", EBody::Fixed,
     "Choose an enemy target, select up to three frontline and two support formations, then review and "
     "confirm. Cancel spends nothing.",
     true},
    {Order::PlanRetreat, Icon::ArrowTurningBack, "PLAN RETREAT", EBody::Selection, "", true},
    {Order::CancelRetreat, Icon::Cross, "CANCEL RETREAT PLAN", EBody::Fixed,
     "Clear this formation's planned fallback. Its threshold setting is kept.", true},
    {Order::SkipParty, Icon::ArcOverPost, "SKIP THIS TURN", EBody::Fixed,
     "Skip this party in this turn's order reminders. It asks again next turn. Movement remains available "
     "if you reselect it.",
     true, ETavroKeyAction::SkipUnit},
    {Order::SupplySource, Icon::PackAnimal, "SET SUPPLY ROUTE · SOURCE CITY", EBody::Selection, "", false},
    {Order::StopRoute, Icon::Cross, "STOP ROUTE · KEEP PROVISIONS", EBody::Selection, "", false},
    {Order::MoveSettlers, Icon::ArrowRight, "MOVE SETTLERS", EBody::Fixed,
     "Choose a destination hex for this party.", true, ETavroKeyAction::MoveOrder},
    {Order::FoundSettlement, Icon::FlagOnBase, "FOUND SETTLEMENT", EBody::Explained,
     "No authoritative founding reason is available.", true, ETavroKeyAction::FoundSettlement},
    {Order::PreviousParty, Icon::DoubleChevronLeft, "PREVIOUS", EBody::PreviousCycle, "", false,
     ETavroKeyAction::PreviousUnit},
    {Order::NextParty, Icon::DoubleChevronRight, "NEXT", EBody::NextCycle, "", false,
     ETavroKeyAction::NextUnit},
    {Order::SelectProduction, Icon::RisingZigzag, "SELECT PRODUCTION", EBody::Fixed,
     "Open this city's production queue.", true},
    {Order::CityInformation, Icon::CitySkyline, "CITY INFORMATION", EBody::Fixed,
     "Open this city's focus, citizens and history.", true, ETavroKeyAction::SettlementDecisions},
};

// Null for a kind without a row, such as Unlink and RetreatThreshold. The table is static, so the
// pointer stays valid for the whole run.
const FOrderRow* FindRow(Order Kind) {
    const auto Found = std::find_if(std::begin(kOrderRows), std::end(kOrderRows),
                                    [Kind](const FOrderRow& Row) { return Row.Kind == Kind; });
    return Found != std::end(kOrderRows) ? &*Found : nullptr;
}

// A fixed title with the map key that runs its order: "REST  [R]".
std::string FixedTitle(const FOrderRow& Row) {
    // A row without a key action, such as "CANCEL RETREAT PLAN", gives its bare title.
    return Row.KeyAction ? KeyBracketCaption(Row.Title, ETavroKeyScope::Map, *Row.KeyAction)
                         : std::string(Row.Title);
}

// A cream figure with a dark shadow, as the health bar and the threshold button print their numbers.
std::shared_ptr<platform::TextBlock> ShadowedFigure(Attribute<std::string> Text) {
    return platform::makeWidget<platform::TextBlock>(platform::TextBlock::Arguments()
                                                         .text(std::move(Text))
                                                         .font(MakeUiFont(10, "Bold"))
                                                         .colour(platform::WidgetColour(TavroUiTheme::Cream))
                                                         .shadow({1, 1}, TavroUiTheme::Night));
}

std::shared_ptr<platform::WrapBox> MakeButtonRow() {
    return platform::makeWidget<platform::WrapBox>(
        platform::WrapBox::Arguments().spacing({kButtonSpacing, kButtonSpacing}).preferredWidth(kWrapWidth));
}

// A square box around a parchment button built in place.
std::shared_ptr<platform::Widget> MakeSquare(std::shared_ptr<platform::Widget> Button,
                                             Attribute<Visibility> Shown) {
    // Visibility goes on the box and not on the button inside, so the fixed 50 by 50 area is shown
    // or hidden together with its content.
    platform::Box::Arguments Square;
    Square.content(std::move(Button));
    Square.width(kSquareButton);
    Square.height(kSquareButton);
    return platform::makeWidget<platform::Box>(std::move(Square),
                                               platform::Widget::Options().visibility(std::move(Shown)));
}

} // namespace

// The enabled state and the tooltip belong to the button, while the visibility belongs to the
// square box that is returned. A caller that needs the button itself has to ask for it through
// OutButton, because the return value is only the box.
std::shared_ptr<platform::Widget>
MakeCommandIconButton(const platform::ButtonStyle& Style, const platform::Brush& ToolTipBackground,
                      ETavroInterfaceIconKind Kind, Attribute<std::string> ToolTipTitle,
                      Attribute<std::string> ToolTipBody, Attribute<bool> bEnabled,
                      std::function<void()> OnClicked, Attribute<Visibility> ButtonVisibility,
                      std::shared_ptr<platform::Button>* OutButton) {
    auto Glyph = platform::makeWidget<STavroInterfaceIcon>(STavroInterfaceIcon::FArguments()
                                                               .Kind(static_cast<std::uint8_t>(Kind))
                                                               .Size(kIconSize)
                                                               .Color(TavroUiTheme::Cream));
    auto Button = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Glyph))
            .style(Style)
            .contentPadding({})
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .onClicked(std::move(OnClicked)),
        platform::Widget::Options()
            .enabled(std::move(bEnabled))
            .toolTip(MakeTitledParchmentToolTip(std::move(ToolTipTitle), std::move(ToolTipBody),
                                                ToolTipBackground)));
    // Has to happen before the move into the square, which leaves Button empty.
    if (OutButton) {
        *OutButton = Button;
    }
    return MakeSquare(std::move(Button), std::move(ButtonVisibility));
}

STavroCommandCard::STavroCommandCard(FArguments Arguments)
    : Getters(std::move(Arguments)), ParchmentBrush(*GetParchmentScrollBrush()),
      ParchmentButtonStyle(MakeParchmentButtonStyle()) {
    // The build methods use the getters, the brush and the button style, so the content is built
    // only after all three are in place.
    setContent(BuildCard());
}

// The getters are optional: an unset one gives a default value or a fallback text, here and in the
// three readers below. Nothing is cached, so two calls may give different answers when the
// selection changes between them.
FTavroCommandCardSelection STavroCommandCard::ReadSelection() const {
    return Getters.Selection_ ? Getters.Selection_() : FTavroCommandCardSelection{};
}

FTavroCommandCardHealth STavroCommandCard::ReadHealth() const {
    return Getters.Health_ ? Getters.Health_() : FTavroCommandCardHealth{};
}

std::string STavroCommandCard::ReadTitle() const {
    return Getters.Title_ ? Getters.Title_() : std::string(kCommandCardFallbackTitle);
}

std::string STavroCommandCard::ReadDescription() const {
    return Getters.Description_ ? Getters.Description_() : std::string(kCommandCardFallbackDescription);
}

// Captions that depend on the selection have a case of their own, and Unlink has one because it
// has no row. The other kinds take their table title with its key, and a kind with neither case
// nor row gives an empty string.
std::string STavroCommandCard::GetOrderCaption(ETavroCardOrder Kind) const {
    const FTavroCommandCardSelection Selection = ReadSelection();
    switch (Kind) {
    case Order::Move:
        return FormatMoveCaption(Selection);
    case Order::Attack:
        return FormatAttackCaption(Getters.AttackLabel_ ? Getters.AttackLabel_() : AttackCaptionFallback(),
                                   Selection);
    case Order::AutoExplore:
        return FormatAutoExploreCaption(Selection);
    case Order::PlanAssault:
        return FormatAssaultCaption(Selection);
    case Order::RetreatThreshold:
        return FormatRetreatThresholdLabel(Selection);
    case Order::Unlink:
        return FormatUnlinkCaption();
    default: {
        const FOrderRow* Row = FindRow(Kind);
        return Row != nullptr ? FixedTitle(*Row) : std::string();
    }
    }
}

// Passes the order on, and does nothing when no callback is set. Whether an order is allowed is
// asked by the button's enabled state and not here.
void STavroCommandCard::Give(ETavroCardOrder Kind) const {
    if (Getters.OnOrder_) {
        Getters.OnOrder_(Kind);
    }
}

std::shared_ptr<platform::ToolTip> STavroCommandCard::MakeToolTip(Attribute<std::string> Title,
                                                                  Attribute<std::string> Body) const {
    return MakeTitledParchmentToolTip(std::move(Title), std::move(Body), ParchmentBrush);
}

// Wraps a plain rule over the selection as a visibility that is worked out from a fresh selection
// at each reading. The rule is a function pointer, so it can keep no state and must get what it
// needs from the selection.
Attribute<Visibility> STavroCommandCard::ShownBy(bool (*Rule)(const FTavroCommandCardSelection&)) const {
    return Attribute<Visibility>([this, Rule] { return ShownWhen(Rule(ReadSelection())); });
}

std::shared_ptr<platform::Widget> STavroCommandCard::MakeOrderButton(ETavroCardOrder Kind) {
    // The kind must have a row in the table, since the result of the lookup is used directly.
    // Closures may keep views from the row, because the table and its literals live for the whole
    // run.
    const FOrderRow& Row = *FindRow(Kind);
    // An empty title binds a function, so captions such as the one for Move change with the
    // selection. A written title is put together once, key included, when the button is made.
    Attribute<std::string> Title =
        Row.Title.empty() ? Attribute<std::string>([this, Kind] { return GetOrderCaption(Kind); })
                          : Attribute<std::string>(FixedTitle(Row));
    Attribute<std::string> Body;
    switch (Row.Body) {
    case EBody::Fixed:
        Body = std::string(Row.Text);
        break;
    case EBody::Explained:
        // Two cases lead to the row's own text: no Explain_ getter is set, or the getter has
        // nothing to say about this order. For Move that text is "The session is unavailable."
        Body = Attribute<std::string>([this, Kind, Fallback = Row.Text] {
            std::optional<std::string> Said = Getters.Explain_ ? Getters.Explain_(Kind) : std::nullopt;
            return Said ? std::move(*Said) : std::string(Fallback);
        });
        break;
    case EBody::Selection:
        // The same description as the tooltip of the whole card, read when the tooltip asks for
        // it.
        Body = Attribute<std::string>([this] { return ReadDescription(); });
        break;
    case EBody::PreviousCycle:
        Body = DescribeUnitCycle("previous");
        break;
    case EBody::NextCycle:
        Body = DescribeUnitCycle("next");
        break;
    }
    // Without a CanOrder_ getter the buttons that ask stay disabled, because the condition is then
    // false. Those that do not ask, such as PREV and NEXT, stay enabled either way.
    const Attribute<bool> Enabled =
        Row.bAsks ? Attribute<bool>([this, Kind] { return Getters.CanOrder_ && Getters.CanOrder_(Kind); })
                  : Attribute<bool>(true);
    // ShowsOrder decides for the single button and the group around it has a rule of its own, so a
    // button appears only when both allow it. Only the attack button is also kept in a member; the
    // others pass null.
    return MakeCommandIconButton(
        ParchmentButtonStyle, ParchmentBrush, Row.Glyph, std::move(Title), std::move(Body), Enabled,
        [this, Kind] { Give(Kind); },
        Attribute<Visibility>([this, Kind] { return ShownWhen(ShowsOrder(Kind, ReadSelection())); }),
        Kind == Order::Attack ? &AttackButton : nullptr);
}

std::shared_ptr<platform::Widget> STavroCommandCard::BuildHealthBar() {
    auto Health = platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments());
    Health->addSlot(platform::Overlay::Slot(platform::makeWidget<platform::ProgressBar>(
        platform::ProgressBar::Arguments()
            .style(MakeProgressBarStyle())
            .fraction(Attribute<float>([this] {
                // Tested before the fraction is worked out, so the numbers of an invalid reading
                // are not used and the bar is empty.
                const FTavroCommandCardHealth Now = ReadHealth();
                return Now.bValid ? HealthBarFraction(Now.Current, Now.Maximum) : 0.0f;
            }))
            .fillColour(Attribute<platform::UiColour>([this] {
                // Health is read again here, because the fill and its colour are separate
                // attributes that are asked separately.
                const FTavroCommandCardHealth Now = ReadHealth();
                return Now.bValid && IsHealthBarHealthy(Now.Current, Now.Maximum) ? TavroUiTheme::Green
                                                                                  : TavroUiTheme::Crimson;
            })))));
    // Added after the bar, so that the figure is drawn on top of it.
    Health->addSlot(platform::Overlay::Slot(ShadowedFigure(Attribute<std::string>(
                                                [this] { return FormatHealthText(ReadHealth()); })))
                        .horizontalAlignment(platform::HorizontalAlignment::Center)
                        .verticalAlignment(platform::VerticalAlignment::Center));
    platform::Box::Arguments HealthArguments;
    HealthArguments.content(std::move(Health));
    HealthArguments.height(kHealthBarHeight);
    return platform::makeWidget<platform::Box>(
        std::move(HealthArguments), platform::Widget::Options().visibility(Attribute<Visibility>([this] {
            // A maximum of 0 hides the bar and its figure as well, even when the reading is valid.
            const FTavroCommandCardHealth Now = ReadHealth();
            return ShownWhen(Now.bValid && Now.Maximum > 0);
        })));
}

std::shared_ptr<platform::Widget> STavroCommandCard::BuildCard() {
    // The three groups lie in the same place, one over another, and each brings its own visibility
    // rule. No two of those rules may hold at once, or the buttons would cover each other; a new
    // group needs a rule that excludes the rest.
    auto Groups = platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments());
    Groups->addSlot(platform::Overlay::Slot(BuildUnitOrders()));
    Groups->addSlot(platform::Overlay::Slot(BuildPartyOrders()));
    Groups->addSlot(platform::Overlay::Slot(BuildCityOrders()));

    auto Column = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(
                platform::StackBox::Slot(MakeTextBlock(Attribute<std::string>([this] { return ReadTitle(); }),
                                                       MakeUiFont(19, "Bold"), TavroUiTheme::Ink))
                    .autoSize())
            .slot(platform::StackBox::Slot(BuildHealthBar()).autoSize().padding(UiMargin{0, 5, 0, 3}))
            .slot(platform::StackBox::Slot(std::move(Groups)).autoSize().padding(UiMargin{0, 4, 0, 0})));
    // The tooltip with the description covers the whole parchment, while the buttons on it carry
    // tooltips of their own.
    return platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(std::move(Column))
            .background(ParchmentBrush)
            .backgroundColour(platform::UiColour::white())
            .padding(UiMargin{12, 8, 12, 12}),
        platform::Widget::Options().toolTip(
            MakeParchmentToolTip(Attribute<std::string>([this] { return ReadDescription(); }))));
}

std::shared_ptr<platform::Widget> STavroCommandCard::BuildUnitOrders() {
    auto Row = MakeButtonRow();
    // Buttons appear in the order they are added. The list stops at PlanAssault because the
    // handmade unlink and threshold buttons have to stand between table buttons. Hidden ones
    // aside, the thirteen buttons would fill three lines of at most six.
    for (const Order Kind : {Order::Skip, Order::Move, Order::Attack, Order::Rest, Order::Fortify,
                             Order::AutoExplore, Order::Previous, Order::Next, Order::PlanAssault}) {
        Row->addSlot(platform::WrapBox::Slot(MakeOrderButton(Kind)));
    }
    Row->addSlot(platform::WrapBox::Slot(BuildUnlinkButton()));
    Row->addSlot(platform::WrapBox::Slot(MakeOrderButton(Order::PlanRetreat)));
    Row->addSlot(platform::WrapBox::Slot(BuildRetreatThresholdButton()));
    Row->addSlot(platform::WrapBox::Slot(MakeOrderButton(Order::CancelRetreat)));
    // The stepper stands below the wrapping row and not in it, so it keeps a line of its own
    // however many buttons are shown. It needs both its own rule and the group's to appear.
    return platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(Row)).autoSize())
            .slot(platform::StackBox::Slot(BuildRetreatThresholdStepper())
                      .autoSize()
                      .padding(UiMargin{0, 6, 0, 0})),
        platform::Widget::Options().visibility(ShownBy(&ShowsUnitOrders)));
}

std::shared_ptr<platform::Widget> STavroCommandCard::BuildUnlinkButton() {
    auto Chain = platform::makeWidget<STavroChainIcon>(
        STavroChainIcon::FArguments().bBroken(true).Color(platform::WidgetColour(TavroUiTheme::Cream)));
    // Has no enabled attribute, so its visibility rule alone decides when it can be pressed. The
    // title is a plain string taken once, which is enough because the unlink caption does not
    // depend on the selection.
    auto Button = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Chain))
            .style(ParchmentButtonStyle)
            .contentPadding({})
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .onClicked([this] { Give(Order::Unlink); }),
        platform::Widget::Options()
            .toolTip(MakeToolTip(GetOrderCaption(Order::Unlink),
                                 std::string("Leave this unit's group. The others stay linked.")))
            .tag("TavroUnlinkCommand"));
    return MakeSquare(std::move(Button), ShownBy(&ShowsUnlink));
}

std::shared_ptr<platform::Widget> STavroCommandCard::BuildRetreatThresholdButton() {
    auto Content = platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments());
    Content->addSlot(platform::Overlay::Slot(platform::makeWidget<STavroInterfaceIcon>(
                                                 STavroInterfaceIcon::FArguments()
                                                     .Kind(static_cast<std::uint8_t>(Icon::HeartOverLine))
                                                     .Size(kIconSize)
                                                     .Color(TavroUiTheme::Cream)))
                         .horizontalAlignment(platform::HorizontalAlignment::Center)
                         .verticalAlignment(platform::VerticalAlignment::Center));
    // Laid over the heart in the lower right corner and read from the selection, so the button
    // shows the current threshold without being rebuilt.
    Content->addSlot(platform::Overlay::Slot(ShadowedFigure(Attribute<std::string>([this] {
                         return FormatRetreatThresholdText(ReadSelection());
                     })))
                         .horizontalAlignment(platform::HorizontalAlignment::Right)
                         .verticalAlignment(platform::VerticalAlignment::Bottom)
                         .padding(UiMargin{0, 0, 3, 1}));
    // A click only reports the order; nothing here opens the stepper, whose visibility is read
    // from the selection. The stepper therefore appears once the selection says so.
    auto Button = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Content))
            .style(ParchmentButtonStyle)
            .contentPadding({})
            .onClicked([this] { Give(Order::RetreatThreshold); }),
        platform::Widget::Options().toolTip(MakeToolTip(
            Attribute<std::string>([this] { return GetOrderCaption(Order::RetreatThreshold); }),
            std::string("Set the retreat trigger from 1–99 HP. Choose below current health before "
                        "planning a reachable fallback. Keep movement available; lethal damage "
                        "cannot be escaped. Click to adjust."))));
    return MakeSquare(std::move(Button), ShownBy(&OffersRetreat));
}

std::shared_ptr<platform::Widget> STavroCommandCard::BuildRetreatThresholdStepper() {
    // Makes one step button and returns it as a finished slot, ready for the row below. The label
    // and title are moved into the widgets, while the step is copied into the click function,
    // which outlives this call.
    auto MakeStep = [this](std::string Label, std::string Title, std::int32_t Step) {
        auto Button = platform::makeWidget<platform::Button>(
            platform::Button::Arguments()
                .content(MakeTextBlock(std::move(Label), MakeUiFont(14, "Bold"), TavroUiTheme::Cream))
                .style(ParchmentButtonStyle)
                .contentPadding({})
                .horizontalAlignment(platform::HorizontalAlignment::Center)
                .verticalAlignment(platform::VerticalAlignment::Center)
                .onClicked([this, Step] {
                    if (Getters.OnStepThreshold_) {
                        // Sends the signed change and not a new threshold: "−5" sends -5 whatever
                        // the figure shows. Keeping the result within its limits is left to the
                        // receiver, and the figure moves only when the selection reports the new
                        // value.
                        Getters.OnStepThreshold_(Step);
                    }
                }),
            platform::Widget::Options().toolTip(MakeToolTip(std::move(Title), std::string())));
        platform::Box::Arguments Size;
        Size.content(std::move(Button));
        Size.width(50.0f);
        Size.height(36.0f);
        return platform::StackBox::Slot(platform::makeWidget<platform::Box>(std::move(Size)))
            .autoSize()
            .padding(UiMargin::all(3));
    };
    // Each step is 50 wide with a margin of 3 on both sides, so the four take 224. In a row 332
    // wide that leaves 108 for the figure, which fills the space between them.
    return platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(MakeStep("−5", "LOWER BY 5", -5))
            .slot(MakeStep("−1", "LOWER BY 1", -1))
            .slot(platform::StackBox::Slot(
                      MakeTextBlock(Attribute<std::string>([this] {
                                        // The same text as on the threshold button, so the two
                                        // figures cannot disagree for one selection.
                                        return FormatRetreatThresholdText(ReadSelection()) + " HP";
                                    }),
                                    MakeUiFont(15, "Bold"), TavroUiTheme::Ink))
                      .fill()
                      .verticalAlignment(platform::VerticalAlignment::Center)
                      .padding(UiMargin::all(3)))
            .slot(MakeStep("+1", "RAISE BY 1", 1))
            .slot(MakeStep("+5", "RAISE BY 5", 5)),
        platform::Widget::Options().visibility(ShownBy(&ShowsRetreatStepper)));
}

std::shared_ptr<platform::Widget> STavroCommandCard::BuildPartyOrders() {
    auto Row = MakeButtonRow();
    // The party's own kinds are used here even where a unit order has the same title, because
    // ShowsOrder is asked by kind.
    for (const Order Kind : {Order::SkipParty, Order::SupplySource, Order::StopRoute, Order::MoveSettlers,
                             Order::FoundSettlement, Order::PreviousParty, Order::NextParty}) {
        Row->addSlot(platform::WrapBox::Slot(MakeOrderButton(Kind)));
    }
    platform::Box::Arguments MenuArguments;
    MenuArguments.maxHeight(kSupplyMenuHeight);
    // Made without content and kept in a member, so that a menu can be put in later. Its
    // visibility follows the selection alone, whether or not it has been filled.
    SupplyRouteMenuBox = platform::makeWidget<platform::Box>(
        std::move(MenuArguments), platform::Widget::Options().visibility(ShownBy(&ShowsSupplyMenu)));
    // The menu box is copied into its slot and not moved, so the member still points to it
    // afterwards. The row is moved, as nothing uses it again.
    return platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(Row)).autoSize())
            .slot(platform::StackBox::Slot(SupplyRouteMenuBox).autoSize().padding(UiMargin{0, 4, 0, 0})),
        platform::Widget::Options().visibility(ShownBy(&ShowsPartyOrders)));
}

std::shared_ptr<platform::Widget> STavroCommandCard::BuildCityOrders() {
    auto Row = MakeButtonRow();
    Row->addSlot(platform::WrapBox::Slot(MakeOrderButton(Order::SelectProduction)));
    Row->addSlot(platform::WrapBox::Slot(MakeOrderButton(Order::CityInformation)));
    // There is nothing below these two buttons, so the row itself carries the group's visibility
    // without a column around it. It is set afterwards because MakeButtonRow takes no visibility.
    Row->setVisibility(ShownBy(&ShowsCityOrders));
    return Row;
}

} // namespace tavro::saga
