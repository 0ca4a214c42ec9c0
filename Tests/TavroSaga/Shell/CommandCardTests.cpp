/*
 * Drives the orders card hosted in the game shell and checks which buttons, captions, title and
 * description each kind of selection gives. The tests change the controller's state, through its
 * methods or by setting its fields, then read the result back as the list of button titles, as one
 * button's caption, or as the texts painted into the card's box. No test asks for a refresh in
 * between, so the card has to follow the controller's state at the moment it is read. The last
 * test leaves the fixture aside and builds a shell with no controller.
 */
#include "OrdersAndCitiesFixture.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"
#include "TavroSaga/Units/TavroCommandCard.h"

#include <algorithm>

namespace tavro::saga::testing {
namespace {

using Order = ETavroCardOrder;
using platform::Visibility;
using Titles = std::vector<std::string>;

bool Has(const Titles& Shown, const std::string& Title) {
    // The whole text must match, spaces included: "50 HP" is not found in "RETREAT AT 50 HP". The
    // stepper tests rely on this to tell the read-out from the button.
    return std::find(Shown.begin(), Shown.end(), Title) != Shown.end();
}

class CommandCardTest : public OrdersAndCitiesTest {
protected:
    void SelectWarband() { Controller.SelectUnit(test::kFirstWarband, false); }
    Titles UnitTitles(bool bAssault, bool bRetreat) {
        // The lists are compared element by element, so the order here is the order on the card.
        // The attack title is asked of the controller; the others are fixed.
        Titles Expected{"SKIP THIS TURN  [J]", "MOVE  [M]",    Controller.GetAttackButtonLabel(),
                        "REST  [R]",           "FORTIFY  [V]", "EXPLORE [E]",
                        "PREV  [,]",           "NEXT  [.]"};
        // Optional orders go after the eight common ones, assault before retreat, so a revision
        // with both expects 8 + 1 + 3 = 12 titles.
        if (bAssault) {
            Expected.push_back("PLAN ASSAULT  [SHIFT+X]");
        }
        if (bRetreat) {
            // Holds only while the retreat threshold is still at its starting 50.
            Expected.insert(Expected.end(), {"PLAN RETREAT", "RETREAT AT 50 HP", "CANCEL RETREAT PLAN"});
        }
        return Expected;
    }
    // A button's title as the hosted card shows it through the shell's bindings.
    std::string Caption(Order Kind) const { return Shell->GetCommandCard()->GetOrderCaption(Kind); }
    // The texts the hosted card draws.
    std::vector<std::string> Drawn() {
        // Paints anew on each call and only the card's own box, so a text elsewhere in the shell
        // can't satisfy a check.
        PaintFixture Fixture(Shell->GetCommandCardBox(), {356, 400});
        std::vector<std::string> Texts;
        for (const platform::TextShape& Shape : shapesOf<platform::TextShape>(Fixture.paint())) {
            Texts.push_back(Shape.text);
        }
        return Texts;
    }
};

TEST_F(CommandCardTest, TheUnitOrdersFollowTheRevision) {
    SelectWarband();
    ASSERT_EQ(Shell->GetCommandCardVisibility(), Visibility::Visible);
    struct Case {
        std::uint8_t Revision;
        bool bAssault;
        bool bRetreat;
    };
    // The cases stand on both sides of each change: assault planning arrives between 12 and 13,
    // planned retreats between 14 and 15, and 22 shows that both stay.
    for (const Case& Each : {Case{12, false, false}, Case{13, true, false}, Case{14, true, false},
                             Case{15, true, true}, Case{22, true, true}}) {
        SetRevision(Each.Revision);
        EXPECT_EQ(CardTitles(), UnitTitles(Each.bAssault, Each.bRetreat))
            << "revision " << int{Each.Revision};
        const std::string Retreat = "\n\n" + Controller.DescribeRetreatPlan();
        const std::string Description = SelectionDescription(Shell->GetOwnerController());
        // True when the description ends with the retreat text. The size test must come first: the
        // sizes are unsigned, so with a shorter description the subtraction would wrap and compare
        // would throw. Comparing with bRetreat also demands that the text is absent before
        // revision 15.
        EXPECT_EQ(Description.size() >= Retreat.size() &&
                      Description.compare(Description.size() - Retreat.size(), Retreat.size(), Retreat) == 0,
                  Each.bRetreat)
            << Description;
    }
    EXPECT_EQ(CommandCardTitle(Shell->GetOwnerController()), "Warband 10");
}

TEST_F(CommandCardTest, ALinkedGroupSwapsExploreForUnlinkUntilUnlinked) {
    SelectWarband();
    // The selected Warband is itself in the list, so the group of 3 is that unit and two others.
    Controller.LinkUnitsAsGroup({test::kFirstWarband, 9001, 9002});
    EXPECT_EQ(CommandCardTitle(Shell->GetOwnerController()), "Warband 10  ·  group of 3");
    Titles Shown = CardTitles();
    EXPECT_FALSE(Has(Shown, "EXPLORE [E]"));
    EXPECT_TRUE(Has(Shown, "UNLINK  [K]"));

    Controller.UnlinkSelectedUnit();
    EXPECT_EQ(CommandCardTitle(Shell->GetOwnerController()), "Warband 10");
    // Shown is a copy of the earlier titles and has to be read again after the unlinking.
    Shown = CardTitles();
    EXPECT_TRUE(Has(Shown, "EXPLORE [E]"));
    EXPECT_FALSE(Has(Shown, "UNLINK  [K]"));
}

TEST_F(CommandCardTest, TheAttackCaptionIsOnOnlyWhileAttackTargetingIsItsOwn) {
    SelectWarband();
    // Taken before any targeting starts, so it is the plain caption that the later checks extend
    // with " · ON".
    const std::string Label = Controller.GetAttackButtonLabel();
    ASSERT_NE(Label.find(" [X]"), std::string::npos) << Label;
    EXPECT_EQ(Caption(Order::Attack), Label);
    Controller.TargetingMode = ETavroTargetingMode::Attack;
    EXPECT_EQ(Caption(Order::Attack), Label + " · ON");
    // The targeting mode is still Attack here. The flag alone moves the active caption from the
    // attack button to the assault button.
    Controller.AssaultPlanning = true;
    EXPECT_EQ(Caption(Order::Attack), Label) << "while the assault picks its target";
    EXPECT_EQ(Caption(Order::PlanAssault), "ASSAULT · PICK TARGET");
    Controller.TargetingMode = ETavroTargetingMode::Move;
    Controller.AssaultPlanning = false;
    EXPECT_EQ(Caption(Order::Move), "MOVE — ACTIVE  [M]");
    EXPECT_TRUE(Has(CardTitles(), "MOVE — ACTIVE  [M]"));
    ASSERT_NE(Shell->GetAttackButton(), nullptr);
}

TEST_F(CommandCardTest, ACaravanShowsItsRouteOrdersAndTheMenuToggles) {
    const tavro::EntityId Party = 9100;
    Controller.SelectedParty = Party;
    // The same party id serves both halves of the test: this flag alone decides between the
    // caravan's orders and title and the settlers'.
    Controller.bPartyIsCaravan = true;
    EXPECT_EQ(CardTitles(), (Titles{"SKIP THIS TURN  [J]", "SET SUPPLY ROUTE · SOURCE CITY",
                                    "STOP ROUTE · KEEP PROVISIONS", "PREVIOUS  [,]", "NEXT  [.]"}));
    EXPECT_EQ(CommandCardTitle(Shell->GetOwnerController()), "Supply Caravan 9100");

    Shell->ToggleSupplyCaravanMenu();
    EXPECT_EQ(Shell->GetSupplyRouteMenuBox()->visibility(), Visibility::Visible);
    // Visibility alone would also pass for an empty box, so the content is checked too.
    ASSERT_NE(Shell->GetSupplyRouteMenuBox()->content(), nullptr) << "a freshly built menu fills the box";
    EXPECT_TRUE(Has(CardTitles(), "SET SUPPLY ROUTE · SOURCE CITY"));
    Shell->ToggleSupplyCaravanMenu();
    EXPECT_EQ(Shell->GetSupplyRouteMenuBox()->visibility(), Visibility::Collapsed);

    Controller.bPartyIsCaravan = false;
    EXPECT_EQ(CardTitles(), (Titles{"SKIP THIS TURN  [J]", "MOVE SETTLERS  [M]", "FOUND SETTLEMENT  [F]",
                                    "PREVIOUS  [,]", "NEXT  [.]"}));
    EXPECT_EQ(CommandCardTitle(Shell->GetOwnerController()), "Settler party 9100");
}

TEST_F(CommandCardTest, ACityShowsItsTwoOrdersAndItsDashboardHidesTheCard) {
    SelectCapital();
    EXPECT_EQ(CardTitles(), (Titles{"SELECT PRODUCTION", "CITY INFORMATION  [C]"}));
    // Only the first eight characters are compared, which leaves the rest of the description free
    // to change.
    EXPECT_EQ(SelectionDescription(Shell->GetOwnerController()).substr(0, 8), "City 8 a");
    Shell->SelectCity(test::kCapital);
    // Stops here if the dashboard is not open, since the collapsed card below is meant to be its
    // effect.
    ASSERT_TRUE(Shell->IsCityDashboardOpen());
    EXPECT_EQ(Shell->GetCommandCardVisibility(), Visibility::Collapsed);
    EXPECT_EQ(Shell->GetCommandCardBox()->visibility(), Visibility::Collapsed);
    // Closing the panel leaves the city selected, so the card returns without a new selection.
    Shell->CloseCityPanel();
    EXPECT_EQ(Shell->GetCommandCardVisibility(), Visibility::Visible);
    Shell->SelectProductionFromCard();
    EXPECT_EQ(Shell->GetInspectedCity(), test::kCapital);
    EXPECT_EQ(Shell->GetCommandCardVisibility(), Visibility::Collapsed)
        << "the decisions screen has the city";
}

TEST_F(CommandCardTest, TheHealthBarOfTheSelection) {
    SelectWarband();
    const FTavroSelectedHealth Health = Controller.GetSelectedHealth();
    ASSERT_TRUE(Health.bValid);
    // Built from the controller's own numbers, so the test doesn't depend on how much health a
    // Warband has.
    const std::string Figure = std::to_string(Health.Current) + " / " + std::to_string(Health.Maximum);
    EXPECT_TRUE(Has(Drawn(), Figure));
    PaintFixture Fixture(Shell->GetCommandCardBox(), {356, 400});
    const auto Boxes = shapesOf<platform::BoxShape>(Fixture.paint());
    EXPECT_TRUE(std::any_of(Boxes.begin(), Boxes.end(), [](const platform::BoxShape& Box) {
        return Box.colour == TavroUiTheme::Green;
    })) << "a fresh Warband is whole";
    // Both the unit and the target hex are cleared, so that neither leaves the card something to
    // show.
    Controller.SelectedUnit = 0;
    Controller.TargetHexSet = false;
    EXPECT_FALSE(Shell->GetCommandCard()->ReadHealth().bValid);
    EXPECT_FALSE(Has(Drawn(), Figure));
    EXPECT_EQ(Shell->GetCommandCardVisibility(), Visibility::Collapsed) << "nothing is selected";
}

TEST_F(CommandCardTest, TheStepperKeepsTheThresholdWithinItsBoundsAndShowsIt) {
    SetRevision(22);
    SelectWarband();
    Shell->SetRetreatStepperShown(true);
    EXPECT_TRUE(Has(Drawn(), "50 HP")) << "the stepper shows";
    struct Case {
        std::int32_t Step;
        const char* Shown;
    };
    // Each step starts from the last result: 3 - 5 would be -2 and stops at 1, then 1 + 1 = 2 and
    // 2 + 5 = 7.
    Controller.RetreatThresholdHp = 3;
    for (const Case& Each : {Case{-5, "1"}, Case{1, "2"}, Case{5, "7"}}) {
        Shell->StepRetreatThreshold(Each.Step);
        EXPECT_EQ(Caption(Order::RetreatThreshold), std::string("RETREAT AT ") + Each.Shown + " HP");
    }
    // 97 + 5 would be 102, and the upper bound holds it at 99.
    Controller.RetreatThresholdHp = 97;
    Shell->StepRetreatThreshold(5);
    EXPECT_EQ(Caption(Order::RetreatThreshold), "RETREAT AT 99 HP");
    EXPECT_TRUE(Has(Drawn(), "99 HP"));
    // The stepper was not switched off, so it is the older revision that hides it.
    SetRevision(14);
    EXPECT_FALSE(Has(Drawn(), "99 HP")) << "no stepper before planned retreats";
}

TEST_F(CommandCardTest, TheStepperReadOutFollowsEveryClick) {
    SetRevision(22);
    SelectWarband();
    PaintFixture Fixture(Shell, {1280, 720});
    // Clicks the middle of the button with this title. It paints first so that the pointer meets
    // the current layout, and looks the button up at the same window size as the fixture. A failed
    // assertion leaves only this lambda, and the test goes on.
    auto Click = [&](const std::string& Title) {
        Fixture.paint();
        const platform::UiRect Button = FindButton(Shell, {1280, 720}, Title);
        ASSERT_GT(Button.width, 0) << Title;
        const float X = Button.left + Button.width / 2;
        const float Y = Button.top + Button.height / 2;
        Fixture.host.pointerMoved(PointerAt(X, Y));
        Fixture.host.pointerPressed(PointerAt(X, Y, platform::Key::MouseLeft));
        Fixture.host.pointerReleased(PointerAt(X, Y, platform::Key::MouseLeft));
    };
    auto ReadOut = [&] {
        std::vector<std::string> Texts;
        for (const platform::TextShape& Shape : shapesOf<platform::TextShape>(Fixture.paint())) {
            Texts.push_back(Shape.text);
        }
        return Texts;
    };
    EXPECT_FALSE(Has(ReadOut(), "50 HP"));
    Click("RETREAT AT 50 HP");
    ASSERT_TRUE(Shell->IsRetreatStepperShown()) << "the threshold button opens the stepper";
    struct Case {
        const char* Title;
        const char* Shown;
    };
    // The threshold runs 50, 55, 56, 51, 50. Ending where it began matters, because the closing
    // click below finds its button by the title "RETREAT AT 50 HP".
    for (const Case& Each : {Case{"RAISE BY 5", "55 HP"}, Case{"RAISE BY 1", "56 HP"},
                             Case{"LOWER BY 5", "51 HP"}, Case{"LOWER BY 1", "50 HP"}}) {
        Click(Each.Title);
        EXPECT_TRUE(Has(ReadOut(), Each.Shown)) << Each.Title;
    }
    Click("RETREAT AT 50 HP");
    EXPECT_FALSE(Shell->IsRetreatStepperShown());
}

TEST(CommandCardAlone, WithoutAControllerEveryBindingFallsBack) {
    // Declared before the shell, so it is destroyed after it.
    UserFolderFixture Folders;
    auto Shell = STavroGameShell::Create(STavroGameShell::FArguments().bShowMenu(false));
    EXPECT_EQ(Shell->GetCommandCardVisibility(), Visibility::Collapsed);
    EXPECT_EQ(CommandCardTitle(Shell->GetOwnerController()), "Orders");
    EXPECT_EQ(SelectionDescription(Shell->GetOwnerController()),
              "Select a unit, party or city to inspect its orders.");
    const STavroCommandCard& Card = *Shell->GetCommandCard();
    // With no controller to ask, the captions come from fixed defaults, including a threshold of
    // 50.
    EXPECT_EQ(Card.GetOrderCaption(ETavroCardOrder::Attack), "ATTACK [X]");
    EXPECT_EQ(Card.GetOrderCaption(ETavroCardOrder::RetreatThreshold), "RETREAT AT 50 HP");
    EXPECT_FALSE(Card.ReadHealth().bValid);
    EXPECT_EQ(Card.ReadTitle(), "Orders");
    // The click counts as handled even though there is no city to open.
    EXPECT_TRUE(Shell->SelectProductionFromCard().isHandled());
}

} // namespace
} // namespace tavro::saga::testing
