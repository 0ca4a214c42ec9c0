/*
 * Drives saving, background loading and the resuming of saved orders through the real controller,
 * with an executor run by hand in place of a thread. A load takes three steps:
 * StartReplayVerification queues a job, Worker.RunAll runs it, and the next Play.Frame installs or
 * refuses its result. Tests that expect a load to go back play the campaign on after saving, so
 * that its revision differs from the saved one. A refused or cancelled load must leave the running
 * campaign's revision alone, and the status text says what happened.
 */
#include "Controller/ControllerFakes.h"
#include "Session/HolderFixture.h"
#include "Support/ManualTaskExecutor.h"
#include "Support/SaveFolderScope.h"

#include "TavroSaga/Controller/TavroBackgroundLoad.h"
#include "TavroSaga/Controller/TavroSaveSidecar.h"
#include "TavroSaga/Session/TavroSaveListing.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"

#include "Session/ReplayRecord.h"
#include "Session/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tavro::saga {
namespace {

using testing::FManualTaskExecutor;
using testing::Journal;

constexpr std::uint8_t kSavedGamesPage = static_cast<std::uint8_t>(ETavroShellPage::SavedGames);
constexpr const char* kUnchangedByCancel = "Load cancelled. Your current campaign is unchanged.";

// The real controller, so that the load's own completion runs.
class FLoadingController : public ATavroPlayerController {
public:
    // The journal is accepted and dropped, as this controller overrides nothing that could write
    // to it.
    FLoadingController(FTavroControllerServices Services, Journal&)
        : ATavroPlayerController(std::move(Services)) {}
};

class BackgroundLoad : public ::testing::Test {
protected:
    // The running campaign as a save image with the given payload.
    std::vector<std::uint8_t> Capture(const std::vector<std::uint8_t>& Payload) {
        tavro::SessionStatus Status;
        std::vector<std::uint8_t> Image;
        // A failed serialization marks the test as failed, but whatever Image holds is still
        // returned.
        EXPECT_TRUE(
            Holder().SerializeSave(Status, {"Test campaign", "Tavro Saga / test", 1000, Payload}, Image))
            << Status.text();
        return Image;
    }
    // Saves the running campaign as it stands, then plays a turn on, so that a load visibly goes back.
    std::uint64_t SaveThenPlayOn(const std::string& Id, const std::vector<std::uint8_t>& Payload) {
        // The image and the revision are both taken before the turn ends, so the returned value is
        // what a successful load has to bring back.
        Saves.Put(Id, Capture(Payload));
        const std::uint64_t Saved = Holder().GetRevision();
        EXPECT_TRUE(Holder().Submit(tavro::EndTurnPayload{}));
        EXPECT_NE(Holder().GetRevision(), Saved);
        return Saved;
    }
    static std::vector<std::uint8_t> Orders(const std::vector<FTavroSavedOrder>& List) {
        // The other parts of the sidecar keep their defaults, so a test that passes orders varies
        // nothing else.
        FTavroSaveSidecar Parts;
        Parts.Orders = List;
        return WriteSaveSidecar(Parts);
    }
    // The scripted campaign played on until the player has at least this many units and parties.
    void PlayUntilOwning(std::size_t Count) {
        test::FoundCapitalAndTrainWarbands(Holder());
        // Gives up after 80 turns, so the caller has to check the count itself. The results of the
        // commands are not looked at; a refused one merely uses up a pass of the loop.
        for (int Turn = 0; Turn < 80 && OwnOrders().size() < Count; ++Turn) {
            Holder().Submit(tavro::EndTurnPayload{});
            Holder().Submit(tavro::SetProjectPayload{test::kCapital, 1});
        }
        Controller().RefreshPresentation(false);
    }
    std::string LoadedLine(std::int32_t Paused) {
        // The turn is read from the running campaign, so this must be called after the load has
        // been installed.
        return "Loaded turn " + std::to_string(Holder().GetTurn()) + " · replay verified · " +
               std::to_string(Paused) + " saved orders paused";
    }
    // The player's units and settler parties of the running campaign as journeys and explorers.
    std::vector<FTavroSavedOrder> OwnOrders() {
        std::vector<FTavroSavedOrder> List;
        for (const auto& Party : Holder().GetPresentation().explorers) {
            // A party is sent to the hex one step along q from where it stands.
            List.push_back({Party.id, 1, Party.location.q + 1, Party.location.r});
        }
        for (const auto& Unit : Holder().GetPresentation().units) {
            if (Unit.owned != 0) {
                // The kind alternates with the length of the list so far. After one party the
                // length is 1, so the first owned unit gets 2 and the next one 3; two owned units
                // are enough to have both kinds.
                List.push_back({Unit.id, List.size() % 2 == 0 ? std::uint8_t{3} : std::uint8_t{2}, 1, 1});
            }
        }
        // In id order, which lets a test take the first entry for the first line of the
        // controller's description.
        std::sort(List.begin(), List.end(), [](const auto& A, const auto& B) { return A.Id < B.Id; });
        return List;
    }
    // Starts the load, lets the worker finish and completes it on the next frame.
    void LoadNow(const std::string& Id) {
        // Runs one round only: a load that the controller starts during the closing frame is still
        // pending on return.
        Controller().StartReplayVerification(Id);
        Worker.RunAll();
        Play.Frame();
    }
    FTavroCampaignSession& Holder() { return *Controller().GetCampaignSession(); }
    ATavroPlayerController& Controller() { return *Play.Controller; }

    // Members are built in this order and destroyed in reverse, so the folder and the worker exist
    // before the world that is handed the worker's address, and outlive it.
    test::FSaveFolderScope Saves;
    FManualTaskExecutor Worker;
    testing::TControllerWorld<FLoadingController> Play{true, &Worker};
};

TEST_F(BackgroundLoad, TheFrameNeverWaitsAndTheLoadInstallsOnTheFrameAfterTheWorker) {
    // The controller's own payload is saved, so that after the load nothing differs and no
    // progress counts as unsaved.
    const std::uint64_t Saved = SaveThenPlayOn("campaign-aa", Controller().BuildSavePayload());
    const std::uint64_t Running = Holder().GetRevision();
    Controller().StartReplayVerification("campaign-aa");
    EXPECT_EQ(Controller().StatusText, "Verifying saved commands and campaign state…");
    Controller().StartReplayVerification("campaign-aa");
    EXPECT_EQ(Worker.Jobs.size(), 1u) << "a second load is ignored";
    // Frames alone bring nothing forward, since the job runs only when told to: after 120 of them
    // the progress is still 0, map input is blocked and the revision has not moved.
    for (int Frame = 0; Frame < 120; ++Frame) {
        Play.Frame();
    }
    EXPECT_TRUE(Controller().HasPendingLoad());
    EXPECT_EQ(Controller().GetReplayVerificationProgress(), 0.0f);
    EXPECT_TRUE(Controller().IsMapInputBlocked());
    EXPECT_EQ(Holder().GetRevision(), Running);

    Worker.RunAll();
    EXPECT_EQ(Controller().GetReplayVerificationProgress(), 1.0f) << "the worker's last report";
    EXPECT_EQ(Holder().GetRevision(), Running) << "only the game thread installs";
    Play.Frame();
    EXPECT_FALSE(Controller().HasPendingLoad());
    EXPECT_EQ(Holder().GetRevision(), Saved);
    EXPECT_TRUE(Controller().bCampaignStarted);
    // The saved mark follows the loaded revision, so a player who loads and leaves at once has
    // nothing to save.
    EXPECT_EQ(Controller().LastSavedRevision, Saved);
    EXPECT_FALSE(Controller().HasUnsavedProgress());
    EXPECT_EQ(Controller().StatusText, "Loaded turn 0 · replay verified · 0 saved orders paused");
    EXPECT_EQ(Holder().GetReplayStatusText(), "Save replay: verified; every boundary and final state match");
    EXPECT_FALSE(Play.Shell->IsMenuVisible());
}

TEST_F(BackgroundLoad, ProgressIsCompletedOverTotalAndTheCancelFlagStopsTheReplay) {
    FTavroPendingLoad Pending;
    // Pending is a local variable, so the shared pointer gets a deleter that does nothing; the
    // default one would call delete on the stack.
    Controller().PendingLoad = std::shared_ptr<FTavroPendingLoad>(&Pending, [](FTavroPendingLoad*) {});
    EXPECT_EQ(Controller().GetReplayVerificationProgress(), 0.0f) << "0 of 1 at the start";
    // Completed over Total, as in 10 of 40 for 0.25.
    const struct {
        std::uint64_t Completed, Total;
        float Progress;
    } Steps[] = {{0, 40, 0.0f}, {10, 40, 0.25f}, {40, 40, 1.0f}};
    for (const auto& Step : Steps) {
        // The return value is the way back to the replay: true means go on, false means stop.
        EXPECT_TRUE(ReportLoadProgress(&Pending, Step.Completed, Step.Total));
        EXPECT_FLOAT_EQ(Controller().GetReplayVerificationProgress(), Step.Progress);
    }
    Controller().CancelPendingLoad();
    // Even a report of the last step is answered with false once the flag is set.
    EXPECT_FALSE(ReportLoadProgress(&Pending, 40, 40)) << "the next report asks the core to stop";
    // The fixture's controller outlives Pending, so its pointer must go first. Only EXPECT is used
    // above, so a failed check cannot skip this line.
    Controller().PendingLoad.reset();
}

TEST_F(BackgroundLoad, EveryRefusalLeavesTheCampaignAndShowsTheSavedGames) {
    const std::vector<std::uint8_t> Good = Capture(Orders({}));
    std::vector<std::uint8_t> Flipped = Good;
    // XOR with a value other than zero changes the byte whatever it held.
    Flipped[Flipped.size() / 2] ^= 0x40;
    // A history that opens on a world of another radius than the campaign it claims to be.
    tavro::SaveContents Contents = tavro::readSaveHeader(Good);
    // The save is taken apart and written anew with only its first command changed. State,
    // metadata and payload stay as they were, so the refusal has to come from the history and not
    // from a damaged file.
    tavro::ReplayRecord Record = tavro::readReplayRecord(Contents.replayBlock);
    tavro::GenerateWorldPayload World = Record.commands.front().as<tavro::GenerateWorldPayload>();
    World.radius = 512;
    // The command is rebuilt with its old issuer, which leaves the radius as the only difference.
    Record.commands.front() = tavro::Command{Record.commands.front().issuer(), World};
    std::vector<std::uint8_t> HugeWorld;
    tavro::writeSave(Contents.metadata, Contents.stateBlock, tavro::writeReplayRecord(Record),
                     Contents.payloadBlock, HugeWorld);
    FTavroSaveSidecar Dated;
    Dated.Introductions.bPresent = 1;
    Dated.Introductions.KnownCodes = {1};
    // The second value is the turn, 99 here and far past the campaign's own. The unit is one the
    // player really has, so that the date is what gets refused.
    Dated.Introductions.Pending = {{1, 99, 1, 1, {OwnOrders().front().Id}}};
    // bReachesReplay records where each refusal falls: the file, its rules and its opening world
    // are judged before the history runs, the saved orders and introductions after it.
    const struct {
        const char* Name;
        std::vector<std::uint8_t> Image; // none written when empty
        bool bCancel;
        bool bReachesReplay;
        const char* Sentence;
    } Cases[] = {
        {"missing",
         {},
         false,
         false,
         "Save is missing, empty, or too large. Your current campaign is unchanged."},
        {"outside Era One", test::MakeProbeCleanImage(1, 1000, {3, 150, 1, 1, 3, 22}), false, false,
         "This build accepts only Era One campaigns under the current rules. Your current campaign is "
         "unchanged."},
        {"damaged", Flipped, false, false, "Save checksum failed. The file is incomplete or damaged."},
        {"history opens on another world", HugeWorld, false, false,
         "The saved command history does not reproduce this campaign. The current campaign is unchanged."},
        {"journey of a vanished unit", Capture(Orders({{999999, 2, 1, 1}})), false, true,
         "Saved unit or city orders are invalid or belong to another civilization. Current campaign "
         "unchanged."},
        {"introduction after the campaign", Capture(WriteSaveSidecar(Dated)), false, true,
         "Saved unit introduction is dated after the campaign. Current campaign unchanged."},
        {"cancelled", Good, true, true, kUnchangedByCancel},
    };
    // Raised by hand, so that a refusal which cleared it would be noticed.
    Controller().bSaveFailed = true;
    for (const auto& Case : Cases) {
        if (!Case.Image.empty()) {
            Saves.Put("campaign-bad", Case.Image);
        } else {
            // Makes sure that no file is there. When there is nothing to remove, as in the first
            // case, the call returns false and does not throw.
            std::filesystem::remove(Saves.PathOf("campaign-bad"));
        }
        const std::uint64_t Before = Holder().GetRevision();
        Controller().StartReplayVerification("campaign-bad");
        // Cancelled before the worker starts, so the job meets a flag that is already set. Its
        // total is still recorded, which is why this case counts as reaching the replay.
        if (Case.bCancel) {
            Controller().CancelPendingLoad();
        }
        Worker.RunAll();
        // A refusal before the replay leaves the record's first report: nothing of the history ran.
        EXPECT_EQ(Controller().PendingLoad->TotalSteps.load() > 1, Case.bReachesReplay) << Case.Name;
        // The check on PendingLoad has to come before this frame, which completes the load and
        // clears the pointer.
        Play.Frame();
        EXPECT_EQ(Controller().StatusText, Case.Sentence) << Case.Name;
        EXPECT_EQ(Holder().GetRevision(), Before) << Case.Name;
        EXPECT_EQ(Play.Shell->GetPage(), kSavedGamesPage) << Case.Name;
        EXPECT_TRUE(Controller().bSaveFailed) << Case.Name << ": the failed-save mark keeps its value";
        EXPECT_FALSE(Controller().HasPendingLoad()) << Case.Name;
    }
}

TEST_F(BackgroundLoad, ACancelAfterTheWorkerFinishedStillDiscardsTheLoadedCampaign) {
    SaveThenPlayOn("campaign-aa", Orders({}));
    const std::uint64_t Running = Holder().GetRevision();
    Controller().StartReplayVerification("campaign-aa");
    Worker.RunAll();
    // The job has ended and will make no further report that could notice the flag, so the result
    // has to be thrown away when the next frame completes the load.
    Controller().CancelPendingLoad();
    Play.Frame();
    EXPECT_EQ(Controller().StatusText, kUnchangedByCancel);
    EXPECT_EQ(Holder().GetRevision(), Running);
    EXPECT_EQ(Play.Shell->GetPage(), kSavedGamesPage);
}

TEST_F(BackgroundLoad, SavedOrdersComeBackPausedAndResumeOnlyForUnitsStillThePlayers) {
    // Four, because the description spells out three orders and sums up the rest as "+ 1 more".
    PlayUntilOwning(4);
    std::vector<FTavroSavedOrder> Own = OwnOrders();
    ASSERT_GE(Own.size(), 4u);
    Own.resize(4);
    SaveThenPlayOn("campaign-aa", Orders(Own));
    LoadNow("campaign-aa");
    EXPECT_EQ(Controller().StatusText, LoadedLine(4));
    EXPECT_EQ(Controller().GetSavedOrderCount(), 4);
    EXPECT_TRUE(Controller().StandingOrders.empty()) << "paused, not running";
    const std::string Lines = Controller().DescribeSavedOrders();
    EXPECT_NE(Lines.find("+ 1 more saved orders"), std::string::npos) << Lines;
    // Each order spelled out carries its unit's id after a #, so the signs count the lines.
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), '#'), 3) << Lines;
    const FTavroSavedOrder& First = Own[0];
    const std::string FirstLine = Holder().GetUnitName(First.Id) + " #" + std::to_string(First.Id) +
                                  (First.Kind == 3 ? ": explore" : ": travel to (1, 1)");
    EXPECT_EQ(Lines.substr(0, FirstLine.size()), FirstLine) << Lines;

    // A unit lost since: its order is skipped without a word, the others run.
    std::vector<FTavroSavedOrder> WithLost = Own;
    WithLost.push_back({999999, 2, 1, 1});
    // A load refuses orders for unit 999999, as the refusal cases show, so the lost unit is put
    // straight into the paused payload instead.
    Controller().PausedSavePayload = Orders(WithLost);
    Controller().ResumeSavedJourneys();
    EXPECT_EQ(Controller().GetSavedOrderCount(), 0);
    EXPECT_EQ(Controller().StatusText, "Saved orders resumed through normal movement and visibility checks.");
    std::size_t Resumed = 0;
    // An order may come back as a standing order or as exploring, so either counts. At least one
    // is asked for, not all four, because movement and visibility checks have their say on each.
    for (const FTavroSavedOrder& Order : Own) {
        Resumed +=
            Controller().StandingOrders.contains(Order.Id) || Controller().IsAutoExploring(Order.Id) ? 1 : 0;
    }
    EXPECT_FALSE(Controller().StandingOrders.contains(999999));
    EXPECT_GT(Resumed, 0u);
}

TEST_F(BackgroundLoad, DiscardedOrdersAreNotSavedAgain) {
    std::vector<FTavroSavedOrder> Own = OwnOrders();
    SaveThenPlayOn("campaign-aa", Orders(Own));
    LoadNow("campaign-aa");
    // Without a paused order the rest of the test would prove nothing.
    ASSERT_GT(Controller().GetSavedOrderCount(), 0);
    Controller().PausedSavePayload.clear();
    EXPECT_TRUE(Controller().HasUnsavedProgress()) << "discarding changes the payload";
    // Built after the discard and stored under another id; loading it must report no paused
    // orders.
    Saves.Put("campaign-bb", Capture(Controller().BuildSavePayload()));
    LoadNow("campaign-bb");
    EXPECT_EQ(Controller().StatusText, LoadedLine(0));
}

TEST_F(BackgroundLoad, TruncatedAndFlippedCopiesAreListedDisabledOrRefusedByTheLoad) {
    const std::vector<std::uint8_t> Good = Capture(Orders({}));
    const std::uint64_t Running = Holder().GetRevision();
    std::vector<std::vector<std::uint8_t>> Copies;
    // The step is at least 1, so the loop ends even for a tiny image. With 4000 bytes it is 101
    // and gives 40 copies, from an empty one up to 3939 bytes.
    for (std::size_t Length = 0; Length < Good.size(); Length += 1 + Good.size() / 40) {
        Copies.emplace_back(Good.begin(), Good.begin() + static_cast<std::ptrdiff_t>(Length));
    }
    for (std::size_t At = 0; At < Good.size(); At += 1 + Good.size() / 40) {
        Copies.push_back(Good);
        // Turns two bits, so each of these copies differs from the good image in exactly one byte.
        Copies.back()[At] ^= 0x81;
    }
    for (std::size_t Index = 0; Index < Copies.size(); ++Index) {
        // The same id each time, so a copy replaces the one before it and the listing has a single
        // entry.
        Saves.Put("campaign-copy", Copies[Index]);
        const std::vector<FTavroSaveListEntry> Listed = ListCampaignSaves(Saves.Folder());
        ASSERT_EQ(Listed.size(), 1u);
        LoadNow("campaign-copy");
        // The listing reads the header alone, so a copy damaged further on is listed and then refused
        // by the verified load; either way the campaign stays.
        EXPECT_EQ(Listed[0].bLoadable, Listed[0].Problem.empty()) << "copy " << Index;
        EXPECT_EQ(Holder().GetRevision(), Running) << "copy " << Index;
        // The campaign was not played on after the capture, so a wrongly accepted copy could leave
        // the revision the same; the text is what gives it away. Searching back from position 0
        // finds the phrase only at the very start.
        EXPECT_NE(Controller().StatusText.rfind("Loaded turn ", 0), 0u) << "copy " << Index;
    }
}

TEST_F(BackgroundLoad, AnAutosaveDamagedPastItsHeaderHandsContinueToTheOneBeforeIt) {
    // This helper also ends a turn, so the two autosaves hold different revisions.
    const std::uint64_t Previous = SaveThenPlayOn(std::string(kPreviousAutosaveId), Orders({}));
    std::vector<std::uint8_t> Latest = Capture(Orders({}));
    // Past the header the listing reads: only the verified load finds it.
    Latest[Latest.size() - 9] ^= 0x81;
    Saves.Put(std::string(kAutosaveId), Latest);
    // One more turn sets the running campaign apart from both autosaves, so the revision at the
    // end tells which of the three is in place.
    ASSERT_TRUE(Holder().Submit(tavro::EndTurnPayload{}));
    const std::vector<FTavroSaveListEntry> Listed = ListCampaignSaves(Saves.Folder());
    // Both must look loadable in the listing, or the damage would be met before the load ever
    // started.
    ASSERT_TRUE(std::all_of(Listed.begin(), Listed.end(), [](const auto& Entry) { return Entry.bLoadable; }));

    LoadNow(std::string(kAutosaveId));
    ASSERT_TRUE(Controller().HasPendingLoad()) << "the autosave before it is on its way";
    // The first round ended in a refusal and started the load of the previous autosave; this
    // second round finishes it.
    Worker.RunAll();
    Play.Frame();
    EXPECT_EQ(Holder().GetRevision(), Previous);
    EXPECT_EQ(Controller().StatusText.rfind("Loaded turn ", 0), 0u) << Controller().StatusText;

    // A damaged named save has no such fallback: the load says why and the campaign stays.
    Saves.Put("campaign-damaged", Latest);
    const std::uint64_t Running = Holder().GetRevision();
    LoadNow("campaign-damaged");
    // Nothing may be pending after the one round, which is how a load without a fallback differs
    // from the autosave's.
    EXPECT_FALSE(Controller().HasPendingLoad());
    EXPECT_EQ(Holder().GetRevision(), Running);
}

} // namespace
} // namespace tavro::saga
