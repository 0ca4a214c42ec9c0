/*
 * Runs a campaign through a full save and load and checks that both the campaign and the player's
 * own arrangements return. The fixture joins a real controller to a real shell, with a hand-run
 * worker, so a load advances only when the test runs the worker and then a frame. The first test
 * compares the saved parts as text: one payload is decoded before the save, the controller's
 * copies are dropped, and a fresh payload is decoded after each load. The second plays up to the
 * outbreak of war, loads the checkpoint row and compares state hashes.
 */
#include "Controller/ControllerFakes.h"
#include "Controller/SavingControllerFixture.h"
#include "Session/HolderFixture.h"
#include "Support/ManualTaskExecutor.h"
#include "Support/SaveFolderScope.h"

#include "TavroSaga/Controller/TavroSaveSidecar.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"

#include "World/HexCoord.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using presentation_v9::PresentationUnit;

// The real controller with the real shell, so that the named save, Continue and the load's own
// completion all run as in the game; only the soundscape stays out.
class FRoundTripController : public ATavroPlayerController {
public:
    FRoundTripController(FTavroControllerServices Services, testing::Journal&)
        : ATavroPlayerController(std::move(Services)) {}

    void UpdateSoundscape(float) override {}
};

// Journeys and auto-explore share one order list, so the flag picks which half is printed: kind 3
// is auto-explore and every other kind is a journey. Unit 7 with kind 2 bound for (3, -1) prints
// as "7:2@3,-1 ".
std::string ShowOrders(const FTavroSaveSidecar& Parts, bool bExploring) {
    std::ostringstream Out;
    for (const FTavroSavedOrder& Order : Parts.Orders) {
        if ((Order.Kind == 3) == bExploring) {
            Out << Order.Id << ":" << int(Order.Kind) << "@" << Order.DestinationQ << ","
                << Order.DestinationR << " ";
        }
    }
    return Out.str();
}

std::string ShowPlan(const FTavroSaveSidecar& Parts) {
    std::ostringstream Out;
    for (const std::uint8_t Art : Parts.ResearchPlan) {
        // The cast matters: a std::uint8_t would be streamed as a character, not as a number.
        Out << int(Art) << " ";
    }
    return Out.str();
}

std::string ShowQueues(const FTavroSaveSidecar& Parts) {
    std::ostringstream Out;
    for (const FTavroSavedProductionQueue& Queue : Parts.ProductionQueues) {
        Out << Queue.Settlement << ":";
        for (const std::uint8_t Project : Queue.Projects) {
            Out << " " << int(Project);
        }
        Out << "; ";
    }
    return Out.str();
}

// An absent record gives empty text, which the first test treats as a section that was not saved.
// A present one starts with "known" even when it holds no codes, so the two cases stay apart.
std::string ShowIntroductions(const FTavroSaveSidecar& Parts) {
    const FTavroUnitIntroductions& Record = Parts.Introductions;
    if (Record.bPresent == 0) {
        return "";
    }
    std::ostringstream Out;
    Out << "known";
    for (const std::uint16_t Code : Record.KnownCodes) {
        Out << " " << Code;
    }
    for (const FTavroUnitIntroduction& Pending : Record.Pending) {
        Out << "; pending " << Pending.Code << " turn " << Pending.Turn << " kind " << int(Pending.Kind);
        for (const tavro::EntityId Id : Pending.Ids) {
            Out << " " << Id;
        }
    }
    return Out.str();
}

// The semicolon closes each group, so a changed split shows even when the members are the same:
// {1, 2} and {3} print as "1 2 ; 3 ; ", while one group of three prints as "1 2 3 ; ".
std::string ShowGroups(const FTavroSaveSidecar& Parts) {
    std::ostringstream Out;
    for (const std::vector<tavro::EntityId>& Group : Parts.LinkedGroups) {
        for (const tavro::EntityId Member : Group) {
            Out << Member << " ";
        }
        Out << "; ";
    }
    return Out.str();
}

// Every part of the payload block, one row each.
struct FSection {
    const char* Name;
    // Text for one section. The first test requires it to be non-empty before the save and
    // identical after each load.
    std::function<std::string(const FTavroSaveSidecar&)> Show;
};
const FSection kSections[] = {
    {"journeys", [](const FTavroSaveSidecar& Parts) { return ShowOrders(Parts, false); }},
    {"auto-explore", [](const FTavroSaveSidecar& Parts) { return ShowOrders(Parts, true); }},
    {"research plan", ShowPlan},
    {"production queues", ShowQueues},
    {"unit introductions", ShowIntroductions},
    {"linked groups", ShowGroups},
};

class LoadRoundTrip : public ::testing::Test {
protected:
    // The texture loader is replaced before the shell is created, so a texture asked for while the
    // shell is being built already gets the null image.
    LoadRoundTrip() {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        Shell = STavroGameShell::Create(
            STavroGameShell::FArguments().OwnerController(&Controller()).bShowMenu(false));
        Controller().Shell = Shell;
    }
    // Drops the controller's reference to the shell and puts an empty loader back, so the stub
    // does not outlive the test. The fixture's own reference goes afterwards, with the members.
    ~LoadRoundTrip() override {
        Controller().Shell.reset();
        SetInterfaceTextureLoader({});
    }

    ATavroPlayerController& Controller() { return *Play.Controller; }
    FTavroCampaignSession& Holder() { return *Controller().GetCampaignSession(); }

    // The pointers lead into the holder's current presentation. Copy ids and hexes out of them
    // before submitting another order.
    std::vector<const PresentationUnit*> OwnUnits() {
        std::vector<const PresentationUnit*> Units;
        for (const PresentationUnit& Unit : Holder().GetPresentation().units) {
            if (Unit.owned != 0) {
                Units.push_back(&Unit);
            }
        }
        return Units;
    }

    // The scripted campaign with four Warbands at the capital, an art under research and every part of
    // the payload block set the way the player sets it.
    void BuildLiveCampaign() {
        Controller().bCampaignStarted = true;
        test::FoundCapitalAndTrainWarbands(Holder());
        // Project 1 is set again after each end of turn so that training goes on. The submits are
        // not checked one by one; the unit count decides, and 120 turns is the limit.
        for (int Turn = 0; Turn < 120 && OwnUnits().size() < 4; ++Turn) {
            Holder().Submit(tavro::EndTurnPayload{});
            Holder().Submit(tavro::SetProjectPayload{test::kCapital, 1});
        }
        Controller().RefreshPresentation(false);
        const std::vector<const PresentationUnit*> Units = OwnUnits();
        ASSERT_GE(Units.size(), 4u);
        // Four units for three jobs: two are linked, one walks and one explores. Keeping the roles
        // apart means no unit carries two kinds of order at once.
        const tavro::EntityId Linked = Units[0]->id, AlsoLinked = Units[1]->id, Walker = Units[2]->id,
                              Explorer = Units[3]->id;
        // Read now: the pointers go with the campaign record the next order replaces.
        const tavro::HexCoord At = Units[2]->location;

        // Offers arts 2 to 13 in turn and stops at the first that is taken up, so the test does
        // not depend on which one is open at this point.
        for (std::uint8_t Art = 2; Art <= 13 && Holder().GetResearchState().currentArt == 0; ++Art) {
            Holder().Submit(tavro::ChooseResearchPayload{Art});
        }
        ASSERT_NE(Holder().GetResearchState().currentArt, 0);
        // Works down from art 13 and keeps the first plan with at least two entries. Each try
        // starts from an empty plan, so leftovers of a shorter one do not count. Two are needed
        // because the test later sees the front entry start and the rest remain.
        for (std::uint8_t Art = 13; Art >= 2 && Controller().ResearchPlan.size() < 2; --Art) {
            Controller().ResearchPlan.clear();
            Controller().PlanResearch(Art, nullptr);
        }
        ASSERT_GE(Controller().ResearchPlan.size(), 2u);

        ASSERT_TRUE(Controller().LinkUnits(Linked, AlsoLinked)) << Controller().GroupStatusText;
        // Written straight into the map, not issued as an order, so the unit does not step before
        // the save. A unit at (0, 0) would be bound for (3, 0).
        Controller().StandingOrders[Walker] = FTavroStandingOrder{2, {At.q + 3, At.r}, ""};
        Controller().AutoExploring.insert(Explorer);

        // The same project twice, so a load that merged duplicates would print "1" where "1 1" was
        // saved.
        tavro::ProductionQueue Queue;
        Queue.append(1);
        Queue.append(1);
        Controller().ProductionQueues[test::kCapital] = Queue;

        // Must come before the pending entry below, which takes the front of KnownCodes; front()
        // on an empty vector is undefined.
        Controller().RefreshUnitIntroductionCodes();
        ASSERT_FALSE(Controller().UnitIntroductions.KnownCodes.empty());
        // A Warband of this turn still waiting for its card.
        FTavroUnitIntroductions& Introductions = Controller().UnitIntroductions;
        Introductions.Pending.push_back(
            {Introductions.KnownCodes.front(), Holder().GetTurn(), 1, 1, {Explorer}});
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If reading
    // fails, the test is marked as failed and the sidecar is returned as the reader left it.
    static FTavroSaveSidecar Decode(const std::vector<std::uint8_t>& Block) {
        FTavroSaveSidecar Parts;
        EXPECT_TRUE(ReadSaveSidecar(Block, Parts));
        return Parts;
    }

    // What the player set, dropped, so that only the load can bring it back.
    void ForgetParts() {
        Controller().ResearchPlan.clear();
        Controller().ProductionQueues.clear();
        Controller().LinkedGroups.clear();
        Controller().StandingOrders.clear();
        Controller().AutoExploring.clear();
        Controller().PausedSavePayload.clear();
        Controller().UnitIntroductions = {};
    }

    // The shell's choice, the prompt answered, the worker run and the next frame's completion.
    void LoadThroughShell(const std::function<void()>& Choose) {
        Choose();
        // The prompt is answered only if it came up, so the same helper serves choices that go
        // straight to loading.
        if (Shell->GetCurrentPage() == ETavroShellPage::UnsavedChangesPrompt) {
            Shell->ResolvePendingCampaignAction();
        }
        // Checked before the worker runs: without a pending load, the later check that none is
        // pending would pass for a choice that did nothing.
        ASSERT_TRUE(Controller().HasPendingLoad()) << Controller().StatusText;
        Worker.RunAll();
        Play.Frame();
        ASSERT_FALSE(Controller().HasPendingLoad());
        // Finding the text at position 0 makes this a prefix test, which leaves the turn number
        // free.
        ASSERT_EQ(Controller().StatusText.rfind("Loaded turn ", 0), 0u) << Controller().StatusText;
    }

    void ExpectEverySectionBack(const FTavroSaveSidecar& Before, const char* Road) {
        // Encodes the restored controller anew, so both sides of the comparison went through the
        // same writer and reader. EXPECT lets one run report every section that differs, by name.
        const FTavroSaveSidecar After = Decode(Controller().BuildSavePayload());
        for (const FSection& Section : kSections) {
            EXPECT_EQ(Section.Show(After), Section.Show(Before)) << Section.Name << " through " << Road;
        }
    }

    // One end of turn as the player plays it: what opened by itself closed (the council at first contact,
    // a city's panel), the introduction card dismissed, a unit that crowds the capital moved out, research
    // chosen when none is under way.
    void PlayOneTurn() {
        if (Controller().IsResearchScreenOpen()) {
            Controller().ToggleResearchScreen();
        }
        Controller().bDiplomacyOpen = false;
        Shell->ClearInspectedCity();
        Shell->CloseCityPanel();
        for (std::uint8_t Art = 2; Art <= 13 && Controller().IsResearchChoiceDue(); ++Art) {
            Holder().Submit(tavro::ChooseResearchPayload{Art});
        }
        // The card is marked open before each dismissal, and the loop runs until the queue is
        // empty, so it relies on each dismissal taking an entry off.
        while (!Controller().UnitIntroductions.Pending.empty()) {
            Controller().bIntroductionCardOpen = true;
            Controller().DismissUnitIntroduction(false);
        }
        // Looks again after every move, since another unit may still block the turn. A blocker
        // that cannot move to any neighbour ends the helper through the ASSERT, which also keeps
        // this loop from running forever.
        for (FTavroTurnReminder Crowded = Controller().FindEndTurnBlocker(); Crowded.Kind != reminder::None;
             Crowded = Controller().FindEndTurnBlocker()) {
            bool bMoved = false;
            for (const tavro::HexCoord Next : tavro::hexNeighbours(Crowded.Hex)) {
                // The short-circuit stops submitting once one move is accepted, so the unit leaves
                // by a single step.
                bMoved = bMoved || Holder().Submit(tavro::MoveUnitPayload{Crowded.Id, Next});
            }
            ASSERT_TRUE(bMoved);
            Controller().RefreshPresentation(false);
        }
        Controller().OnEndTurn();
        // Finishes saves still under way, so the next turn or a load does not run into a half-done
        // write.
        Controller().FinishPendingSaves();
    }

    // Declaration order matters: the controller's world takes a pointer to the worker, so the
    // worker is built before it and destroyed after it. The shell, declared last, goes first.
    test::FSaveFolderScope Saves;
    testing::FManualTaskExecutor Worker;
    testing::TControllerWorld<FRoundTripController> Play{false, &Worker};
    std::shared_ptr<STavroGameShell> Shell;
};

TEST_F(LoadRoundTrip, EverySectionComesBackThroughANamedSaveAndThroughContinue) {
    BuildLiveCampaign();
    const FTavroSaveSidecar Before = Decode(Controller().BuildSavePayload());
    // Without this check a section missing both before and after would compare equal and pass.
    for (const FSection& Section : kSections) {
        ASSERT_FALSE(Section.Show(Before).empty()) << Section.Name << " is saved";
    }

    ASSERT_TRUE(Controller().SaveToSlot("Round trip", "", false)) << Controller().StatusText;
    Controller().FinishPendingSaves();
    std::string Named;
    // The save id is the file name without its extension, so the name is recovered from the folder
    // by its prefix and then cut.
    for (const std::string& Name : Saves.FileNames()) {
        if (Name.starts_with(kNamedSavePrefix)) {
            Named = Name.substr(0, Name.size() - kSaveFileExtension.size());
        }
    }
    ASSERT_FALSE(Named.empty());

    ForgetParts();
    LoadThroughShell([&] { Shell->ChooseSaveToLoad(Named); });
    ExpectEverySectionBack(Before, "the named save");

    // Cleared a second time, or Continue would pass on what the named save had just restored.
    ForgetParts();
    // The named save was the last one chosen, yet Continue has to end on the autosave, as the id
    // check below confirms.
    LoadThroughShell([&] { Shell->RequestLoadChosenSave(); });
    EXPECT_EQ(Shell->GetChosenSaveId(), kAutosaveId);
    ExpectEverySectionBack(Before, "Continue");

    // The art under research at the save finishes, and the plan's front starts by itself.
    const std::uint8_t Researching = Holder().GetResearchState().currentArt;
    ASSERT_NE(Researching, 0);
    // Waits for the current art to give way, for at most 100 turns. With a plan of {5, 9}, art 5
    // must then be under way and {9} must be left.
    for (int Turn = 0; Turn < 100 && Holder().GetResearchState().currentArt == Researching; ++Turn) {
        PlayOneTurn();
    }
    EXPECT_EQ(Holder().GetResearchState().currentArt, Before.ResearchPlan.front());
    EXPECT_EQ(Controller().ResearchPlan,
              std::vector<std::uint8_t>(Before.ResearchPlan.begin() + 1, Before.ResearchPlan.end()));
}

TEST_F(LoadRoundTrip, TheCheckpointRowLoadsTheCampaignAsItStoodBeforeTheWar) {
    Controller().bCampaignStarted = true;
    test::FoundCapitalAndTrainWarbands(Holder());
    // Turns are ended on the holder up to two before the declaration. The last ones go through the
    // controller, as a player's would.
    test::EndTurnsUntil(Holder(), test::kRivalDeclaresOnTurn - 2);
    Controller().RefreshPresentation(false);
    std::uint64_t Before = 0;
    std::uint64_t TurnBefore = 0;
    // Hash and turn are taken before each turn is played, so when war breaks out they still
    // describe the last peaceful turn.
    for (int Turn = 0; Turn < 30 && !Holder().IsAtWar(); ++Turn) {
        Before = testing::HolderStateHash(Holder());
        TurnBefore = Holder().GetTurn();
        PlayOneTurn();
    }
    ASSERT_TRUE(Holder().IsAtWar()) << "turn " << Holder().GetTurn() << ": " << Controller().StatusText;

    // The saved games page is opened and its list awaited before the screens are built, so that
    // the rows exist when the button is looked up.
    Shell->SetMenuVisible(true);
    Shell->SetPage(ETavroShellPage::SavedGames);
    Shell->WaitForSaveList();
    Shell->BuildCampaignMenuScreens();
    const auto Row = Shell->FindCampaignMenuButton("Before the war · Turn " + std::to_string(TurnBefore));
    ASSERT_NE(Row, nullptr);
    EXPECT_EQ(Shell->FindCampaignMenuButton("Overwrite with current campaign…"), nullptr)
        << "the checkpoint is never replaced from the list";
    LoadThroughShell([&] {
        Row->onKeyDown(platform::WidgetGeometry{}, platform::KeyEvent{platform::Key::Enter, {}, false});
    });
    EXPECT_EQ(Shell->GetChosenSaveId(), kCheckpointId);
    EXPECT_EQ(testing::HolderStateHash(Holder()), Before);
    EXPECT_EQ(Holder().GetTurn(), TurnBefore);
    EXPECT_FALSE(Holder().IsAtWar());
}

} // namespace
} // namespace tavro::saga
