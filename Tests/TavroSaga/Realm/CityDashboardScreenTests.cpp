/*
 * Checks the city dashboard and its production queue panel as the player meets them, by shown
 * text, tooltips, clicks and keys. Each fixture builds its widget from closures over its own
 * fields, so a test can change a field after the stage is built and expect the next look to
 * differ. Requests flow the other way through delegates that only append to Asked, leaving the
 * city and queue unchanged. The queue's numbering and move limits are also tested as plain
 * functions, without a widget.
 */
#include "CityScreenFixture.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroCityDashboardScreen.h"
#include "TavroSaga/Realm/TavroProductionQueuePanel.h"
#include "TavroSaga/Session/TavroSupplyTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using testing::FCityScreenStage;

// The dashboard over a plain city record and answers the test sets, counting what the player asks.
class CityDashboardScreen : public ::testing::Test {
protected:
    std::shared_ptr<STavroCityDashboardScreen> Make() {
        return platform::makeWidget<STavroCityDashboardScreen>(
            STavroCityDashboardScreen::Arguments()
                .City([this] { return bCity ? &City : nullptr; })
                .CityName([] { return std::string("Argos"); })
                .Civilization([] { return std::uint8_t{1}; })
                .Occupation([this] { return Occupation; })
                .ArtEffects([this] { return ArtEffects; })
                .History([] { return std::string("Founded on turn 1."); })
                .Procurement([this] { return Procurement; })
                .CanProcure([this] { return bCanProcure; })
                .ProcurementPreview([] { return std::string("Buys the farm now."); })
                .Queue(
                    STavroProductionQueuePanel::Arguments().Queue([this] { return Queue; }).OnCancel([this] {
                        Asked.push_back("cancel");
                    }))
                .OnClose([this] { Asked.push_back("close"); })
                .OnProcure([this] { Asked.push_back("procure"); })
                .OnChangeOrders([this] { Asked.push_back("orders"); }));
    }

    // Queue views point at this member, so it has to live as long as any stage that reads them;
    // the fixture outlives the stages, which are local to the tests.
    FTavroCityEntry City = testing::PlainCity();
    bool bCity = true;
    FTavroFoundRecord<tavro::SettlementOccupation> Occupation;
    FTavroFoundRecord<tavro::SettlementArtEffects> ArtEffects;
    FTavroProcurementAnswer Procurement{40, 100};
    bool bCanProcure = true;
    FTavroProductionQueueView Queue;
    std::vector<std::string> Asked;
};

// An empty procurement answer turns the priced label into the general one, and the tooltip then
// says why nothing can be bought.
TEST_F(CityDashboardScreen, WithoutACityEveryLedgerSaysSo) {
    bCity = false;
    Procurement = {};
    FCityScreenStage Stage(Make());
    for (const char* Text :
         {"CITY DASHBOARD", "Production ledger unavailable.", "Population ledger unavailable.",
          "Happiness ledger unavailable.", "No city is selected.", "PROCURE CURRENT PROJECT"}) {
        EXPECT_TRUE(Stage.Shows(Text)) << Text;
    }
    EXPECT_EQ(Stage.ToolTipOf("PROCURE CURRENT PROJECT"), "No city project is selected.");
    EXPECT_FALSE(Stage.Shows("Founded on turn 1."));
}

TEST_F(CityDashboardScreen, TheLedgersReadTheOccupationAndTheResearchTraditions) {
    FCityScreenStage Stage(Make());
    EXPECT_TRUE(Stage.Shows("Argos  ·  (4, -9)"));
    EXPECT_TRUE(Stage.Shows("Research traditions +0")) << "no art effects found";
    EXPECT_FALSE(Stage.Shows("OCCUPIED · 3 garrisoned turn(s) remain"));

    // The stage is not rebuilt: setting Found and the values is enough for the ledgers to change.
    ArtEffects.Found = 1;
    ArtEffects.Value.happinessBonus = 10;
    Occupation.Found = 1;
    Occupation.Value.occupied = 1;
    Occupation.Value.recoveryLeft = 3;
    Occupation.Value.productionPercent = 50;
    EXPECT_TRUE(Stage.Shows("Research traditions +10"));
    EXPECT_TRUE(Stage.Shows("OCCUPIED · 3 garrisoned turn(s) remain")) << "the occupation leads the ledger";
    // The expected text comes from the same formatters the ledger texts are made with, so this
    // checks that the screen passes them the right record and bonus, not their wording.
    EXPECT_TRUE(Stage.Reads(FormatProductionLedger(City, FormatOccupationStatus(Occupation))));
    EXPECT_TRUE(Stage.Reads(FormatHappinessLedger(City, 10)));
    // Scrolling comes after the checks above because it can move the upper ledgers out of view.
    Stage.ScrollToEnd();
    EXPECT_TRUE(Stage.Reads(FormatPopulationLedger(City))) << "below the production column's fold";
    EXPECT_TRUE(Stage.Shows("Founded on turn 1.")) << "below the happiness column's fold";
}

// The treasury line is derived: 100 held less the price of 40 leaves 60.
TEST_F(CityDashboardScreen, TheProcureButtonQuotesThePriceAndWaitsForTheController) {
    FCityScreenStage Stage(Make());
    EXPECT_TRUE(Stage.Shows("PROCURE PROJECT — 40 GOLD"));
    EXPECT_TRUE(Stage.Shows("TREASURY AFTER 60"));
    EXPECT_EQ(Stage.ToolTipOf("PROCURE PROJECT — 40 GOLD"), "Buys the farm now.");
    ASSERT_TRUE(Stage.Click("PROCURE PROJECT — 40 GOLD"));
    EXPECT_EQ(Asked, (std::vector<std::string>{"procure"}));
    bCanProcure = false;
    // The click's result is ignored on purpose of the count: what matters is that Asked still
    // holds one entry.
    Stage.Click("PROCURE PROJECT — 40 GOLD");
    EXPECT_EQ(Asked.size(), 1u) << "a refused procurement is not clickable";
}

TEST_F(CityDashboardScreen, ItsButtonsAndKeysAskThroughTheDelegates) {
    auto Screen = Make();
    FCityScreenStage Stage(Screen);
    // The close delegate merely records, and the next click still lands, so the screen leaves its
    // own removal to the owner.
    ASSERT_TRUE(Stage.Click("CLOSE"));
    ASSERT_TRUE(Stage.Click("CHANGE CITY ORDERS"));
    platform::KeyInput Key;
    Key.key = platform::Key::O;
    EXPECT_TRUE(Screen->HandleKey(Key));
    Key.key = platform::Key::B;
    EXPECT_TRUE(Screen->HandleKey(Key));
    Key.key = platform::Key::W;
    // An unhandled key must return false so that the caller can pass it on.
    EXPECT_FALSE(Screen->HandleKey(Key)) << "other keys are the shell's";
    EXPECT_EQ(Asked, (std::vector<std::string>{"close", "orders", "orders", "procure"}));
}

// The queue panel alone, over a plain queue, counting what the player asks.
class ProductionQueuePanel : public ::testing::Test {
protected:
    std::shared_ptr<STavroProductionQueuePanel> Make() {
        return platform::makeWidget<STavroProductionQueuePanel>(
            STavroProductionQueuePanel::Arguments()
                .Queue([this] { return Queue; })
                .OnCancel([this] { Asked.push_back("cancel"); })
                .OnMove([this](std::int32_t From, std::int32_t To) {
                    Asked.push_back("move " + std::to_string(From) + " " + std::to_string(To));
                })
                .OnRemove([this](std::int32_t Position) {
                    Asked.push_back("remove " + std::to_string(Position));
                }));
    }

    FTavroCityEntry City = testing::PlainCity();
    FTavroProductionQueueView Queue;
    std::vector<std::string> Asked;
};

// The running project takes number 1, so three planned entries are numbered 2 to 4 and the header
// counts 4. The figure against the limit of 10 counts planned entries only, hence 3.
TEST_F(ProductionQueuePanel, ItNumbersAfterTheRunningProjectAndCarriesItsNote) {
    City.project = 1;
    City.projectCost = 10;
    City.projectProgress = 4;
    City.production = 2;
    Queue = {&City, {4, 2, 3}, "", true};
    FCityScreenStage Stage(Make());
    EXPECT_TRUE(Stage.Shows("PRODUCTION QUEUE  4 · 3 / 10 planned"));
    EXPECT_TRUE(Stage.Shows("2. Building a farm"));
    EXPECT_TRUE(Stage.Shows("4. Raising the great monument"));
    EXPECT_FALSE(Stage.Shows("5. Building a farm"));
    EXPECT_TRUE(Stage.Reads(FormatCurrentProject(City)));
    ASSERT_TRUE(Stage.Click("× Cancel"));
    EXPECT_EQ(Asked, (std::vector<std::string>{"cancel"}));

    // Without a running project the numbering starts at 1 and the header total drops from 4 to 3,
    // while the planned count stays the same.
    Queue.Running = nullptr;
    Queue.bCanCancel = false;
    EXPECT_TRUE(Stage.Shows("PRODUCTION QUEUE  3 · 3 / 10 planned"));
    EXPECT_TRUE(Stage.Shows("1. Building a farm"));
    EXPECT_FALSE(Stage.Shows("× Cancel"));
    EXPECT_FALSE(Stage.Reads(FormatCurrentProject(City)));

    Queue.Note = "The production queue already has 10 planned entries. Remove one first.";
    // The note has to follow directly on the line below the header.
    EXPECT_TRUE(Stage.Reads("PRODUCTION QUEUE  3 · 3 / 10 planned\n" + Queue.Note));
    Queue = {};
    EXPECT_TRUE(Stage.Shows("PRODUCTION QUEUE  0 · 0 / 10 planned")) << "an empty queue";
    EXPECT_FALSE(Stage.Shows("1. Building a farm"));
}

TEST_F(ProductionQueuePanel, ItsRowsMoveAndRemoveTheirEntries) {
    // With nothing to cancel, no cancel button is shown, so the indexed "×" clicks below concern
    // the rows' remove buttons.
    Queue = {nullptr, {4, 2, 3}, "", false};
    FCityScreenStage Stage(Make());
    ASSERT_TRUE(Stage.Click("↓", 0));
    ASSERT_TRUE(Stage.Click("↑", 1));
    ASSERT_TRUE(Stage.Click("×", 2));
    // These last two clicks land but must ask for nothing, which is why Asked is compared as a
    // whole. The recorded moves never reorder Queue, so the row indexes stay valid throughout.
    ASSERT_TRUE(Stage.Click("↑", 0));
    ASSERT_TRUE(Stage.Click("↓", 2));
    EXPECT_EQ(Asked, (std::vector<std::string>{"move 0 1", "move 1 0", "remove 2"}))
        << "the first row goes no earlier and the last no later";
}

// Proves that the queue arguments given to the dashboard reach the embedded panel: one running and
// one planned project give 2 and 1, and its cancel button calls the test's delegate.
TEST_F(CityDashboardScreen, ItEmbedsTheQueueOfItsCity) {
    City.project = 1;
    Queue = {&City, {4}, "", true};
    FCityScreenStage Stage(Make());
    Stage.ScrollToEnd();
    EXPECT_TRUE(Stage.Shows("PRODUCTION QUEUE  2 · 1 / 10 planned"));
    ASSERT_TRUE(Stage.Click("× Cancel"));
    EXPECT_EQ(Asked, (std::vector<std::string>{"cancel"}));
}

// Rows count from zero over the planned entries, so with three of them 0 to 2 are valid, and row 0
// prints as number 2 behind the running project. Rows outside that range give empty text.
TEST(ProductionQueueBindings, RowsShowAndMoveOnlyWithinThePlannedEntries) {
    FTavroCityEntry City = testing::PlainCity();
    City.project = 1;
    const FTavroProductionQueueView Queue{&City, {4, 2, 3}, "", true};
    EXPECT_EQ(ProductionQueueLineText(Queue, 0), "2. Building a farm");
    EXPECT_EQ(ProductionQueueLineText(Queue, 3), "");
    EXPECT_EQ(ProductionQueueLineText(Queue, -1), "");
    EXPECT_TRUE(IsProductionQueueLineShown(Queue, 2));
    EXPECT_FALSE(IsProductionQueueLineShown(Queue, 3));
    // The last argument is a step, not a target: row 0 cannot go up by one and row 2 cannot go
    // down.
    EXPECT_FALSE(CanMoveProductionQueueEntry(Queue, 0, -1));
    EXPECT_TRUE(CanMoveProductionQueueEntry(Queue, 0, 1));
    EXPECT_FALSE(CanMoveProductionQueueEntry(Queue, 2, 1));
    // Row 3 less one would be the valid row 2, so the starting row has to be checked as well as
    // the target.
    EXPECT_FALSE(CanMoveProductionQueueEntry(Queue, 3, -1)) << "no row past the queue";
    EXPECT_EQ(ProductionQueueHeaderText(Queue), "PRODUCTION QUEUE  4 · 3 / 10 planned");
}

} // namespace
} // namespace tavro::saga
