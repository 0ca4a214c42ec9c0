#include "OrdersFixture.h"
#include "SavingControllerFixture.h"

#include "TavroSaga/Storage/TavroSaveSentences.h"

#include "Platform/Base/FaultInjectingFileSystem.h"

#include <gtest/gtest.h>

namespace tavro::saga::testing {
namespace {

using test::FSaveFolderScope;

// The holder tests' scripted campaign, played by a controller that saves into a folder of the test's own.
// It was started at start-up (no menu exists yet), so the test marks it as a campaign that may be saved.
class EndTurnCampaign : public ::testing::Test {
protected:
    FSaveFolderScope Scope;
    TScriptedCampaign<FSavingController> Game;
    FSavingController& Controller = Game.Controller;
    FTavroCampaignSession& Holder = Game.Holder;

    EndTurnCampaign() { Controller.bCampaignStarted = true; }

    // One end of turn as the player plays it: the mastered art's card and the introduction card dismissed,
    // a unit that crowds the capital moved out or fortified, research chosen when asked.
    void PlayOneTurn() {
        if (Controller.IsResearchScreenOpen()) {
            Controller.ToggleResearchScreen();
        }
        while (!Controller.UnitIntroductions.Pending.empty()) {
            Controller.bIntroductionCardOpen = true;
            Controller.DismissUnitIntroduction(false);
        }
        for (FTavroTurnReminder Crowded = Controller.FindEndTurnBlocker(); Crowded.Kind != reminder::None;
             Crowded = Controller.FindEndTurnBlocker()) {
            bool bMoved = false;
            for (const tavro::HexCoord Next : tavro::hexNeighbours(Crowded.Hex)) {
                if (!bMoved && Holder.Submit(tavro::MoveUnitPayload{Crowded.Id, Next})) {
                    bMoved = true;
                }
            }
            if (!bMoved) {
                for (const PresentationUnit& Unit : Holder.GetPresentation().units) {
                    if (Unit.owned != 0 && Unit.location == Crowded.Hex && Unit.movement > 0) {
                        Holder.Submit(tavro::FortifyPayload{Unit.id});
                    }
                }
            }
            Controller.RefreshPresentation(false);
        }
        Game.EndTurnThroughController();
        // The next frame collects the turn's saves.
        Controller.FinishPendingSaves();
    }

    // Plays on until the rival's declaration; the hash of the campaign just before that turn.
    std::uint64_t PlayUntilWar() {
        std::uint64_t Before = 0;
        for (int Turn = 0; Turn < 100 && !Holder.IsAtWar(); ++Turn) {
            Before = HolderStateHash(Holder);
            PlayOneTurn();
        }
        EXPECT_TRUE(Holder.IsAtWar());
        return Before;
    }
};

TEST_F(EndTurnCampaign, EveryAutosaveAndTheCheckpointLoadToTheCampaignAsTheControllerHadIt) {
    bool bUnitSelected = false;
    std::uint64_t CheckpointHash = 0;
    int Turns = 0;
    while (!Holder.IsAtWar() && Turns++ < 100) {
        CheckpointHash = HolderStateHash(Holder);
        const bool bWarbandBefore = FindUnit(Holder, test::kFirstWarband) != nullptr;
        PlayOneTurn();
        ASSERT_FALSE(Controller.bSaveFailed) << Controller.StatusText;
        EXPECT_EQ(Controller.StatusText,
                  "Autosaved turn " + std::to_string(Holder.GetTurn()) + " · previous autosave retained");
        const std::optional<tavro::SaveMetadata> Autosaved = ProbeFile(Scope.PathOf("autosave"));
        ASSERT_TRUE(Autosaved);
        EXPECT_EQ(Autosaved->stateHash, HolderStateHash(Holder));
        EXPECT_EQ(Autosaved->turn, Holder.GetTurn());
        if (!bWarbandBefore && FindUnit(Holder, test::kFirstWarband) != nullptr) {
            EXPECT_EQ(Controller.GetSelectedUnitId(), test::kFirstWarband) << "the new unit is selected";
            bUnitSelected = true;
        }
        // The whole history is replayed now and then, and always at the end.
        if (Turns % 16 == 0 || Holder.IsAtWar()) {
            EXPECT_EQ(LoadedStateHash(Scope.PathOf("autosave")), HolderStateHash(Holder));
        }
        EXPECT_EQ(std::filesystem::exists(Scope.PathOf("before-storm")), Holder.IsAtWar());
    }
    ASSERT_TRUE(Holder.IsAtWar());
    EXPECT_TRUE(bUnitSelected);
    EXPECT_EQ(ProbeFile(Scope.PathOf("before-storm"))->name, "Before the storm");
    EXPECT_EQ(LoadedStateHash(Scope.PathOf("before-storm")), CheckpointHash);
    EXPECT_EQ(LoadedStateHash(Scope.PathOf("autosave-previous")), CheckpointHash);

    // Already at war: no new checkpoint.
    const std::vector<std::uint8_t> Checkpoint = FSaveFolderScope::Read(Scope.PathOf("before-storm"));
    PlayOneTurn();
    EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("before-storm")), Checkpoint);
    EXPECT_EQ(LoadedStateHash(Scope.PathOf("autosave")), HolderStateHash(Holder));
}

TEST_F(EndTurnCampaign, TheTurnWarBreaksOutHoldsTheExplorerWhereItStood) {
    Game.EndTurnsUntil(test::kRivalDeclaresOnTurn - 4);
    ASSERT_NE(FindUnit(Holder, test::kFirstWarband), nullptr);
    Controller.AutoExploring.insert(test::kFirstWarband);
    int PeaceSteps = 0;
    tavro::HexCoord Before;
    for (int Turn = 0; Turn < 20 && !Holder.IsAtWar(); ++Turn) {
        Before = FindUnit(Holder, test::kFirstWarband)->location;
        Controller.ExplorationStatusText.clear();
        PlayOneTurn();
        PeaceSteps += !Holder.IsAtWar() && FindUnit(Holder, test::kFirstWarband)->location != Before;
    }
    ASSERT_TRUE(Holder.IsAtWar());
    EXPECT_GT(PeaceSteps, 0) << "at peace the explorer walks every turn";
    EXPECT_EQ(FindUnit(Holder, test::kFirstWarband)->location, Before) << "the turn war broke out";
    // The war's own notice then pauses the explorer, so the player chooses what it does next.
    EXPECT_FALSE(Controller.AutoExploring.contains(test::kFirstWarband));
    EXPECT_EQ(Controller.ExplorationStatusText, "Exploration paused: the rival declared war.");
}

TEST_F(EndTurnCampaign, AFailedCheckpointStillAutosavesAndSaysBothInItsLine) {
    Game.EndTurnsUntil(test::kRivalDeclaresOnTurn - 1);
    Controller.Autosave();
    Controller.FinishPendingSaves();
    platform::LocalFileSystem Local;
    platform::FaultInjectingFileSystem Failing(Local);
    // The checkpoint's move is the turn's first.
    Failing.faults.failRename = 1;
    platform::setFileSystemForTesting(&Failing);
    PlayUntilWar();
    platform::setFileSystemForTesting(nullptr);

    EXPECT_TRUE(Controller.bSaveFailed);
    EXPECT_EQ(Controller.StatusText, "Before-war checkpoint failed: " + std::string(kSaveCommitSentence) +
                                         " Autosaved turn " + std::to_string(Holder.GetTurn()) +
                                         " · previous autosave retained");
    EXPECT_FALSE(std::filesystem::exists(Scope.PathOf("before-storm")));
    EXPECT_EQ(ProbeFile(Scope.PathOf("autosave"))->stateHash, HolderStateHash(Holder));
}

TEST_F(EndTurnCampaign, WithoutResearchTheTurnOpensTheResearchScreenUntilNoArtIsLeftToLearn) {
    ASSERT_TRUE(Controller.IsResearchChoiceDue());
    Game.Play.Cues.clear();
    Controller.OnEndTurn();
    ASSERT_FALSE(Game.Play.Cues.empty());
    EXPECT_EQ(Game.Play.Cues.front(), "ui_error");
    EXPECT_TRUE(Controller.IsResearchScreenOpen());
    EXPECT_EQ(Holder.GetTurn(), 0u);
    Controller.ToggleResearchScreen();

    test::EditRecord(Holder,
                     [](FTavroCampaignState& Record) { Record.KnownArtMask = Record.Research.masteredArts; });
    Controller.OnEndTurn();
    EXPECT_EQ(Holder.GetTurn(), 1u);
    EXPECT_FALSE(Controller.IsResearchScreenOpen());
}

TEST_F(EndTurnCampaign, TheStartUpCampaignEndsItsTurnsWithoutSaving) {
    Controller.bCampaignStarted = false;
    PlayOneTurn();
    EXPECT_GT(Holder.GetTurn(), 0u);
    EXPECT_TRUE(Scope.FileNames().empty());
    EXPECT_EQ(Controller.StatusText, "");
}

} // namespace
} // namespace tavro::saga::testing
