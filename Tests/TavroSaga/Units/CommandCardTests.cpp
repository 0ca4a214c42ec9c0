/*
 * Tests the command card with a plain record in place of a game. The card reads its selection,
 * health and captions through getters bound to that record, and hands orders and threshold steps
 * back through callbacks that append to it. A test edits the record, then examines the titles of
 * the laid-out buttons or the painted texts and colours. Clicks are sent to the host as pointer
 * events at a button's centre, so the layout and the enabled state both take part in the outcome.
 */
#include "Support/InterfaceTestSupport.h"
#include "Support/ShownButtons.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Units/TavroCommandCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tavro::saga::testing {
namespace {

using Order = ETavroCardOrder;
using platform::Visibility;
using Titles = std::vector<std::string>;

// One size for painting, walking the tree and finding buttons. If they differed, the point of a
// click could miss the button that was painted.
constexpr platform::UiVec2 kWindow{356, 400};

bool Has(const Titles& Shown, const std::string& Title) {
    return std::find(Shown.begin(), Shown.end(), Title) != Shown.end();
}

// What the card reads, as a plain record the tests edit; the card sees each change at once.
struct FCardWorld {
    FTavroCommandCardSelection Selection;
    FTavroCommandCardHealth Health;
    std::string Title = "Warband 10";
    std::string Description = "A Warband at full strength.";
    std::string AttackLabel = "ATTACK [X]";
    // CanOrder answers no for the orders in this set and yes for the others.
    std::set<Order> Refused;
    // The orders in the sequence the card handed them back, repeats included.
    std::vector<Order> Given;
    // Signed changes of the threshold in hit points, not resulting values.
    std::vector<std::int32_t> Steps;
};

class CommandCardAlone : public ::testing::Test {
protected:
    void SetUp() override {
        // The common start is a single unit in a running campaign at revision 22, where the
        // assault and retreat orders are both on show. Each test changes from here what it needs.
        World.Selection.Subject = ETavroCardSubject::Unit;
        World.Selection.bCampaignRunning = true;
        World.Selection.GameplayRevision = 22;
        World.Selection.GroupSize = 1;
        Card = platform::makeWidget<STavroCommandCard>(
            STavroCommandCard::FArguments()
                .Selection([this] { return World.Selection; })
                .Health([this] { return World.Health; })
                .Title([this] { return World.Title; })
                .Description([this] { return World.Description; })
                .AttackLabel([this] { return World.AttackLabel; })
                .CanOrder([this](Order Kind) { return !World.Refused.contains(Kind); })
                .Explain([](Order Kind) -> std::optional<std::string> {
                    // Move alone gets an explanation. Its tooltip must still begin with the
                    // caption, because ToolTipTitle takes the first text as the title.
                    if (Kind == Order::Move) {
                        return "Move within reach.";
                    }
                    return std::nullopt;
                })
                .OnOrder([this](Order Kind) { World.Given.push_back(Kind); })
                .OnStepThreshold([this](std::int32_t Step) { World.Steps.push_back(Step); }));
        Fixture = std::make_unique<PaintFixture>(Card, kWindow);
    }
    // Reads the tooltips of the laid-out tree, not the painted texts. A disabled button is still
    // listed as long as it takes room, whereas one without a tooltip is passed over.
    Titles Shown() const { return ShownButtonTitles(Card, kWindow); }
    // Paints a new frame on each call, so the texts match the record as it stands now.
    std::vector<std::string> Painted() {
        std::vector<std::string> Texts;
        for (const platform::TextShape& Shape : shapesOf<platform::TextShape>(Fixture->paint())) {
            Texts.push_back(Shape.text);
        }
        return Texts;
    }
    // Paints first so that the host has laid out the latest state of the record, then presses and
    // releases at the centre of the button with that title. An unknown title yields an empty
    // rectangle and fails the width check. That check leaves this method only; the calling test
    // carries on.
    void Click(const std::string& Title) {
        Fixture->paint();
        const platform::UiRect Button = FindButton(Card, kWindow, Title);
        ASSERT_GT(Button.width, 0) << Title;
        const float X = Button.left + Button.width / 2;
        const float Y = Button.top + Button.height / 2;
        Fixture->host.pointerMoved(PointerAt(X, Y));
        Fixture->host.pointerPressed(PointerAt(X, Y, platform::Key::MouseLeft));
        Fixture->host.pointerReleased(PointerAt(X, Y, platform::Key::MouseLeft));
    }

    // Declared first and so destroyed last, after the card and the paint fixture whose getters
    // read it.
    FCardWorld World;
    std::shared_ptr<STavroCommandCard> Card;
    std::unique_ptr<PaintFixture> Fixture;
};

TEST_F(CommandCardAlone, TheUnitOrdersFollowTheRevision) {
    // The lists are compared whole, so the order of the buttons counts too: these eight come first
    // and the revision's additions follow.
    const Titles Base{"SKIP THIS TURN  [J]", "MOVE  [M]",   "ATTACK [X]", "REST  [R]",
                      "FORTIFY  [V]",        "EXPLORE [E]", "PREV  [,]",  "NEXT  [.]"};
    struct Case {
        std::uint8_t Revision;
        bool bRunning;
        bool bAssault;
        bool bRetreat;
    };
    // The assault is shown at 13, 14, 15 and 22, the retreat group at 15 and 22. Both are gone at
    // 23, and also at 22 when no campaign is running, while the eight basic orders remain.
    for (const Case& Each :
         {Case{12, true, false, false}, Case{13, true, true, false}, Case{14, true, true, false},
          Case{15, true, true, true}, Case{22, true, true, true}, Case{22, false, false, false},
          Case{23, true, false, false}}) {
        World.Selection.GameplayRevision = Each.Revision;
        World.Selection.bCampaignRunning = Each.bRunning;
        Titles Expected = Base;
        if (Each.bAssault) {
            Expected.push_back("PLAN ASSAULT  [SHIFT+X]");
        }
        if (Each.bRetreat) {
            Expected.insert(Expected.end(), {"PLAN RETREAT", "RETREAT AT 50 HP", "CANCEL RETREAT PLAN"});
        }
        // The revision is widened to int because a stream would print a uint8_t as a character.
        EXPECT_EQ(Shown(), Expected) << "revision " << int{Each.Revision} << " running " << Each.bRunning;
    }
    EXPECT_TRUE(Has(Painted(), "Warband 10")) << "the title is drawn";
}

TEST_F(CommandCardAlone, EachSubjectShowsItsOwnGroup) {
    World.Selection.Subject = ETavroCardSubject::Party;
    // Settlers and caravans share the Party subject; this flag alone decides which group of orders
    // appears.
    World.Selection.bSupplyCaravan = true;
    EXPECT_EQ(Shown(), (Titles{"SKIP THIS TURN  [J]", "SET SUPPLY ROUTE · SOURCE CITY",
                               "STOP ROUTE · KEEP PROVISIONS", "PREVIOUS  [,]", "NEXT  [.]"}));
    World.Selection.bSupplyCaravan = false;
    EXPECT_EQ(Shown(), (Titles{"SKIP THIS TURN  [J]", "MOVE SETTLERS  [M]", "FOUND SETTLEMENT  [F]",
                               "PREVIOUS  [,]", "NEXT  [.]"}));
    World.Selection.Subject = ETavroCardSubject::City;
    EXPECT_EQ(Shown(), (Titles{"SELECT PRODUCTION", "CITY INFORMATION  [C]"}));
    World.Selection.Subject = ETavroCardSubject::None;
    EXPECT_EQ(Shown(), Titles{});
}

TEST_F(CommandCardAlone, ALinkedGroupSwapsExploreForUnlink) {
    World.Selection.GroupSize = 3;
    // The local variable hides the method of the same name even in its own initialiser, hence the
    // explicit this.
    Titles Shown = this->Shown();
    EXPECT_FALSE(Has(Shown, "EXPLORE [E]"));
    EXPECT_TRUE(Has(Shown, "UNLINK  [K]"));
    World.Selection.GroupSize = 1;
    Shown = this->Shown();
    EXPECT_TRUE(Has(Shown, "EXPLORE [E]"));
    EXPECT_FALSE(Has(Shown, "UNLINK  [K]"));
}

TEST_F(CommandCardAlone, TheCaptionsFollowTheTargeting) {
    World.AttackLabel = "SHOOT [X] · 3 left";
    EXPECT_TRUE(Has(Shown(), "SHOOT [X] · 3 left"));
    // The mark goes directly behind the key, ahead of the rest of the caption.
    World.Selection.bAttackTargeting = true;
    EXPECT_TRUE(Has(Shown(), "SHOOT [X] · ON · 3 left"));
    // Attack targeting stays set, yet the mark leaves the attack button while an assault is being
    // planned.
    World.Selection.bAssaultPlanning = true;
    Titles Shown = this->Shown();
    EXPECT_TRUE(Has(Shown, "SHOOT [X] · 3 left")) << "while the assault picks its target";
    EXPECT_TRUE(Has(Shown, "ASSAULT · PICK TARGET"));
    // Starting from a new selection drops the targeting flags set above; fields not listed here
    // return to their defaults.
    World.Selection = {ETavroCardSubject::Unit, true, 22};
    World.Selection.bMoveTargeting = true;
    World.Selection.bAutoExploring = true;
    Shown = this->Shown();
    EXPECT_TRUE(Has(Shown, "MOVE — ACTIVE  [M]"));
    EXPECT_TRUE(Has(Shown, "STOP AUTO [E]"));
}

TEST_F(CommandCardAlone, TheHealthBarDrawsItsFigureInTheShadeOfItsShare) {
    World.Health = {7, 10, true};
    // Gathers the colours of all painted boxes, not just the bar's, so the later check for no
    // green covers the whole card.
    auto FillColours = [&] {
        std::vector<platform::UiColour> Colours;
        for (const platform::BoxShape& Box : shapesOf<platform::BoxShape>(Fixture->paint())) {
            Colours.push_back(Box.colour);
        }
        return Colours;
    };
    auto Drawn = [&](const std::string& Text) {
        const auto Texts = shapesOf<platform::TextShape>(Fixture->paint());
        return std::any_of(Texts.begin(), Texts.end(), [&](const auto& Shape) { return Shape.text == Text; });
    };
    EXPECT_TRUE(Drawn("7 / 10"));
    auto Colours = FillColours();
    EXPECT_NE(std::find(Colours.begin(), Colours.end(), TavroUiTheme::Green), Colours.end());
    // 3 of 10 is 30 percent, below the third at which the bar changes colour; the 7 of 10 before
    // it is well above.
    World.Health = {3, 10, true};
    Colours = FillColours();
    EXPECT_NE(std::find(Colours.begin(), Colours.end(), TavroUiTheme::Crimson), Colours.end());
    EXPECT_EQ(std::find(Colours.begin(), Colours.end(), TavroUiTheme::Green), Colours.end());
    // The default record is not marked valid, so neither the previous figure nor one made of zeros
    // may appear.
    World.Health = {};
    EXPECT_FALSE(Drawn("3 / 10"));
    EXPECT_FALSE(Drawn("0 / 0")) << "no bar without a valid health";
}

TEST_F(CommandCardAlone, ClicksHandTheirOrdersBackAndARefusedOrderStaysDisabled) {
    Click("REST  [R]");
    Click("NEXT  [.]");
    // Next is refused here as well, yet its second click still arrives, while the one on Fortify
    // does not.
    World.Refused = {Order::Fortify, Order::Next};
    Click("FORTIFY  [V]");
    Click("NEXT  [.]");
    EXPECT_EQ(World.Given, (std::vector<Order>{Order::Rest, Order::Next, Order::Next}))
        << "the cycle buttons never ask";
}

TEST_F(CommandCardAlone, TheStepperShowsTheThresholdAndHandsItsStepsBack) {
    Click("RETREAT AT 50 HP");
    EXPECT_EQ(World.Given, std::vector<Order>{Order::RetreatThreshold});
    // Painted texts are compared whole, so the button's own caption, RETREAT AT 50 HP, is not
    // mistaken for the stepper's figure.
    EXPECT_FALSE(Has(Painted(), "50 HP")) << "the owner keeps the stepper closed until it says otherwise";
    World.Selection.bRetreatStepperShown = true;
    World.Selection.RetreatThresholdHp = 55;
    EXPECT_TRUE(Has(Painted(), "55 HP"));
    for (const char* Step : {"RAISE BY 5", "RAISE BY 1", "LOWER BY 5", "LOWER BY 1"}) {
        Click(Step);
    }
    // The callback just records the steps and the threshold in the record stays at 55, so these
    // are plain differences, in the order of the clicks.
    EXPECT_EQ(World.Steps, (std::vector<std::int32_t>{5, 1, -5, -1}));
    // The stepper flag is still set; the revision alone has to hide it.
    World.Selection.GameplayRevision = 14;
    EXPECT_FALSE(Has(Painted(), "55 HP")) << "no stepper before planned retreats";
}

TEST_F(CommandCardAlone, TheCaravanMenuBoxShowsOnlyWhileOpenForACaravan) {
    World.Selection.Subject = ETavroCardSubject::Party;
    // The box needs both the open menu and a caravan. Its visibility is asked directly, with no
    // paint in between, so it has to follow the record by itself.
    ASSERT_NE(Card->GetSupplyRouteMenuBox(), nullptr);
    EXPECT_EQ(Card->GetSupplyRouteMenuBox()->visibility(), Visibility::Collapsed);
    World.Selection.bSupplyMenuOpen = true;
    EXPECT_EQ(Card->GetSupplyRouteMenuBox()->visibility(), Visibility::Collapsed) << "settlers have no route";
    World.Selection.bSupplyCaravan = true;
    EXPECT_EQ(Card->GetSupplyRouteMenuBox()->visibility(), Visibility::Visible);
}

TEST(CommandCardFallbacks, WithoutGettersTheCardShowsNothingSelected) {
    // No getter or callback is bound, so each text read below is the card's own fallback.
    auto Card = platform::makeWidget<STavroCommandCard>(STavroCommandCard::FArguments());
    PaintFixture Fixture(Card, kWindow);
    EXPECT_EQ(Card->ReadTitle(), "Orders");
    EXPECT_EQ(Card->ReadDescription(), "Select a unit, party or city to inspect its orders.");
    EXPECT_EQ(Card->GetOrderCaption(Order::Attack), "ATTACK [X]");
    EXPECT_EQ(Card->GetOrderCaption(Order::RetreatThreshold), "RETREAT AT 50 HP");
    EXPECT_EQ(ShownButtonTitles(Card, kWindow), Titles{});
    const auto Texts = shapesOf<platform::TextShape>(Fixture.paint());
    ASSERT_FALSE(Texts.empty());
    EXPECT_EQ(Texts.front().text, "Orders");
}

} // namespace
} // namespace tavro::saga::testing
