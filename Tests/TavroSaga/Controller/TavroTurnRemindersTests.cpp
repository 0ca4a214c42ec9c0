#include "OrdersFixture.h"

#include <gtest/gtest.h>

namespace tavro::saga::testing {
namespace {

constexpr tavro::EntityId Capital = 8;
constexpr tavro::HexCoord CapitalHex{0, 0};
constexpr std::uint8_t Warband = 1;
constexpr std::uint8_t Archer = 2;
constexpr std::uint8_t WarGalley = 3;

// The player's capital busy with a Warband, research under way and the newest rules; a case changes what
// it tests.
struct FReminderScene {
    PresentationSnapshot Snapshot = SmallMap();
    std::uint8_t Revision = 22;
    std::uint8_t CurrentArt = 2;
    std::uint64_t Mastered = 1;
    std::uint64_t KnownArts = 0x1FFF;

    FReminderScene() {
        PresentationSettlement Settlement = City(testing::Capital, CapitalHex);
        Settlement.projectCost = 10;
        Snapshot.settlements.push_back(Settlement);
    }
    PresentationSettlement& Town() { return Snapshot.settlements.front(); }
    // Units standing on the capital, movement spent unless asked.
    void Garrison(std::initializer_list<std::uint8_t> Kinds, bool bOneCanMove) {
        tavro::EntityId Id = 20;
        for (const std::uint8_t Kind : Kinds) {
            PresentationUnit Unit = OwnUnit(Id++, CapitalHex, Kind);
            Unit.movement = 0;
            Snapshot.units.push_back(Unit);
        }
        if (bOneCanMove) {
            Snapshot.units.front().movement = 2;
        }
    }
    void Show(ATavroPlayerController& Controller) const {
        ShowSnapshot(Controller, Snapshot, [this](FTavroCampaignState& Record) {
            Record.Match.rules.gameplayRevision = Revision;
            Record.Research.currentArt = CurrentArt;
            Record.Research.masteredArts = Mastered;
            Record.KnownArtMask = KnownArts;
        });
    }
};

class TurnReminders : public ::testing::Test {
protected:
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
};

TEST_F(TurnReminders, TheFirstThingThatNeedsThePlayerByPriority) {
    struct Case {
        const char* Name;
        std::function<void(FReminderScene&)> Arrange;
        FTavroTurnReminder Expected;
        std::string Text;
    };
    const Case Cases[] = {
        {"nothing", [](FReminderScene&) {}, {}, ""},
        {"research", [](FReminderScene& S) { S.CurrentArt = 0; }, {5, 0, {}}, "CHOOSE RESEARCH"},
        {"every known art mastered",
         [](FReminderScene& S) { S.CurrentArt = 0, S.Mastered = S.KnownArts; },
         {},
         ""},
        {"idle city",
         [](FReminderScene& S) { S.Town().project = 0; },
         {1, Capital, CapitalHex},
         "CHOOSE PRODUCTION"},
        {"a rival's idle city", [](FReminderScene& S) { S.Town().project = 0, S.Town().owned = 0; }, {}, ""},
        {"a trained unit that cannot deploy",
         [](FReminderScene& S) { S.Town().projectProgress = 10; },
         {2, Capital, CapitalHex},
         "CLEAR DEPLOYMENT SPACE"},
        {"a finished building",
         [](FReminderScene& S) { S.Town().project = 2, S.Town().projectProgress = 10; },
         {},
         ""},
        {"a unit with movement",
         [](FReminderScene& S) {
             S.Snapshot.units.push_back(OwnUnit(30, {1, 1}));
         },
         {3, 30, {1, 1}},
         "UNIT NEEDS ORDERS"},
        {"a party with movement",
         [](FReminderScene& S) {
             S.Snapshot.explorers.push_back(Party(7, {2, 0}));
         },
         {4, 7, {2, 0}},
         "PARTY NEEDS ORDERS"},
        {"four frontline, one can move",
         [](FReminderScene& S) {
             S.Garrison({1, 1, 1, 1}, true);
         },
         {6, 23, CapitalHex},
         "CITY FULL · MOVE A UNIT OUT"},
        {"four frontline under revision 21",
         [](FReminderScene& S) {
             S.Garrison({1, 1, 1, 1}, true), S.Revision = 21;
         },
         {3, 20, CapitalHex},
         "UNIT NEEDS ORDERS"},
        {"four frontline, none can move",
         [](FReminderScene& S) {
             S.Garrison({1, 1, 1, 1}, false);
         },
         {},
         ""},
        {"three support beside three frontline",
         [](FReminderScene& S) {
             S.Garrison({Archer, Warband, Archer, Warband, Archer, Warband}, true);
         },
         {6, 24, CapitalHex},
         "CITY FULL · MOVE A UNIT OUT"},
        {"land and ships counted apart",
         [](FReminderScene& S) {
             S.Garrison({Warband, Warband, WarGalley, WarGalley}, true);
         },
         {3, 20, CapitalHex},
         "UNIT NEEDS ORDERS"},
        {"a crowded city before research",
         [](FReminderScene& S) {
             S.Garrison({1, 1, 1, 1}, true), S.CurrentArt = 0;
         },
         {6, 23, CapitalHex},
         "CITY FULL · MOVE A UNIT OUT"},
        {"research before an idle city",
         [](FReminderScene& S) { S.CurrentArt = 0, S.Town().project = 0; },
         {5, 0, {}},
         "CHOOSE RESEARCH"},
    };
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        FReminderScene Scene;
        Each.Arrange(Scene);
        Scene.Show(Controller);
        EXPECT_EQ(Controller.FindPendingReminder(false), Each.Expected);
        EXPECT_EQ(Controller.GetReminderText(), Each.Text);
    }
}

TEST_F(TurnReminders, TheTurnsWalkSkipsWhatItAlreadyShowedAndNeverAsksToClearDeploymentSpace) {
    FReminderScene Scene;
    Scene.CurrentArt = 0;
    Scene.Show(Controller);
    EXPECT_EQ(Controller.FindPendingReminder(true).Kind, reminder::ChooseResearch);
    Controller.bResearchPromptShown = true;
    EXPECT_EQ(Controller.FindPendingReminder(true).Kind, reminder::None);
    EXPECT_EQ(Controller.FindPendingReminder(false).Kind, reminder::ChooseResearch);

    Scene.CurrentArt = 2;
    Scene.Town().projectProgress = 10;
    Scene.Show(Controller);
    EXPECT_EQ(Controller.FindPendingReminder(true).Kind, reminder::None);

    Scene.Town().project = 0;
    Scene.Show(Controller);
    EXPECT_EQ(Controller.FindPendingReminder(true).Kind, reminder::ChooseProduction);
    Controller.PromptedSettlements.insert(Capital);
    EXPECT_EQ(Controller.FindPendingReminder(true).Kind, reminder::None);
}

TEST_F(TurnReminders, AQuietedCityStaysQuietUntilTheNextArtIsMasteredOrItsQueueHoldsAPlan) {
    FReminderScene Scene;
    Scene.Town().project = 0;
    Scene.Show(Controller);
    EXPECT_EQ(Controller.GetReminderText(), "CHOOSE PRODUCTION");
    ASSERT_TRUE(Controller.SetCityPromptsQuiet(Capital, true));
    EXPECT_TRUE(Controller.AreCityPromptsQuiet(Capital));
    EXPECT_EQ(Controller.GetReminderText(), "");

    Scene.Mastered = 0b11;
    Scene.Show(Controller);
    EXPECT_FALSE(Controller.AreCityPromptsQuiet(Capital));
    EXPECT_EQ(Controller.GetReminderText(), "CHOOSE PRODUCTION");

    ASSERT_TRUE(Controller.ProductionQueues[Capital].append(1));
    EXPECT_EQ(Controller.GetReminderText(), "");
}

TEST_F(TurnReminders, TheTurnButtonLeadsToWhatNeedsThePlayer) {
    {
        FReminderScene Scene;
        Scene.Town().project = 0;
        Scene.Show(Controller);
        Play.Log.clear();
        Controller.OnReminderButton();
        EXPECT_TRUE(Logged(Play.Log, "shell inspect city 8"));
        EXPECT_TRUE(Controller.TargetHexSet);
        EXPECT_EQ(Controller.TargetHex, CapitalHex);
        Play.Shell->bInspectedCity = false;
    }
    {
        FReminderScene Scene;
        Scene.Garrison({1, 1, 1, 1}, true);
        Scene.Show(Controller);
        Controller.OnReminderButton();
        EXPECT_EQ(Controller.GetSelectedUnitId(), 23u);
    }
    {
        FReminderScene Scene;
        Scene.Snapshot.explorers.push_back(Party(7, {2, 0}));
        Scene.Show(Controller);
        Controller.OnReminderButton();
        EXPECT_EQ(Controller.GetSelectedPartyId(), 7u);
    }
    {
        FReminderScene Scene;
        Scene.CurrentArt = 0;
        Scene.Show(Controller);
        Controller.OnReminderButton();
        EXPECT_TRUE(Controller.IsResearchScreenOpen());
        Controller.ToggleResearchScreen();
    }
}

TEST_F(TurnReminders, TheEndOfTurnRefusesWhileResearchACrowdedCityOrAnIntroductionNeedsThePlayer) {
    const auto ExpectTurnNotEnded = [&] {
        EXPECT_EQ(Controller.GetCampaignSession()->GetPresentation().turn, 5u);
        EXPECT_FALSE(Logged(Play.Log, "autosave"));
        EXPECT_FALSE(Logged(Play.Cues, "turn_end"));
    };
    {
        SCOPED_TRACE("crowded");
        FReminderScene Scene;
        Scene.Garrison({1, 1, 1, 1}, true);
        Scene.Show(Controller);
        Play.Cues.clear();
        Play.Log.clear();
        Controller.OnEndTurn();
        ASSERT_FALSE(Play.Cues.empty());
        EXPECT_EQ(Play.Cues.front(), "ui_error");
        EXPECT_EQ(Controller.GetSelectedUnitId(), 23u) << "the newest of the crowded class";
        ExpectTurnNotEnded();
    }
    {
        SCOPED_TRACE("research");
        FReminderScene Scene;
        Scene.CurrentArt = 0;
        Scene.Show(Controller);
        Play.Cues.clear();
        Play.Log.clear();
        Controller.OnEndTurn();
        ASSERT_FALSE(Play.Cues.empty());
        EXPECT_EQ(Play.Cues.front(), "ui_error");
        EXPECT_TRUE(Controller.IsResearchScreenOpen());
        ExpectTurnNotEnded();
        Controller.ToggleResearchScreen();
    }
    {
        SCOPED_TRACE("introduction");
        FReminderScene Scene;
        Scene.Show(Controller);
        Controller.UnitIntroductions.Pending.push_back(FTavroUnitIntroduction{1, 5, 1, 1, {20}});
        Play.Cues.clear();
        Play.Log.clear();
        Controller.OnEndTurn();
        EXPECT_TRUE(Play.Cues.empty());
        ExpectTurnNotEnded();
    }
}

} // namespace
} // namespace tavro::saga::testing
