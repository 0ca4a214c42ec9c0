/*
 * Tests adding to and removing from a city's production queue, with the controller's queue check
 * replaced by a double so that edits are judged apart from the starting of projects. The fixture
 * founds a city through the campaign session, and Prepare sets queue, quiet record, note, check
 * count and log before a case runs. A successful edit drops the quiet record and the old note,
 * then runs the check and the refresh once each. A refused edit leaves the queue as it was and
 * runs neither.
 */
#include "ControllerFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavro::saga::testing {
namespace {

// What the double's queue check does with the city's front entry.
enum class EQueueCheck { Wait, Start, Refuse };

// A controller whose queue check counts its calls and may start the front entry or leave a waiting note.
class FQueueController : public FRecordingController {
public:
    FQueueController(FTavroControllerServices Services, Journal& Log)
        : FRecordingController(std::move(Services), Log) {}

    // Overrides the virtual check that the controller calls after an edit, so the tests decide
    // what happens to the front entry without a real order being given.
    void CheckProductionQueues() override {
        ++Checks;
        // The loop header has no step, because erase already returns the next entry; stepping
        // after it as well would skip a queue.
        for (auto Entry = ProductionQueues.begin(); Entry != ProductionQueues.end();) {
            if (Check == EQueueCheck::Refuse) {
                ProductionQueueNotes[Entry->first] = "Queue waiting: City is already training";
            }
            // The mode is tested first, so removeAt changes nothing under Wait or Refuse. A queue
            // of one entry drops to count 0 and leaves the map together with its note; a longer
            // one only loses its front.
            if (Check == EQueueCheck::Start && Entry->second.removeAt(0) && Entry->second.count == 0) {
                ProductionQueueNotes.erase(Entry->first);
                Entry = ProductionQueues.erase(Entry);
                continue;
            }
            ++Entry;
        }
    }

    EQueueCheck Check = EQueueCheck::Wait;
    // Counts calls since the last Prepare, which sets it back to zero.
    int Checks = 0;
};

class ProductionQueue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Play.Controller, nullptr);
        FTavroCampaignSession& Holder = *Play.Controller->GetCampaignSession();
        ASSERT_TRUE(Holder.Submit(tavro::FoundSettlementPayload{Holder.GetFirstSettlerPartyHex()}));
        City = Holder.GetLastFoundedSettlementId();
        // The expected refusals depend on these two rules: with another final era, different
        // projects would be beyond it. Asserting them here makes a changed default fail at once
        // instead of in scattered cases.
        ASSERT_EQ(Holder.GetMatchRules().finalEra, 1);
        ASSERT_EQ(Holder.GetMatchRules().gameplayRevision, 22);
    }
    // The city's records as a test starts them: a queue of Planned entries, a quiet record and a note.
    void Prepare(tavro::EntityId Settlement, std::uint64_t Planned) {
        FQueueController& Controller = *Play.Controller;
        Controller.ProductionQueues.clear();
        tavro::ProductionQueue Queue;
        // Every entry is project 1, which is enough where only the count matters. The test of
        // shifting entries fills its own queue with different projects.
        for (std::uint64_t Entry = 0; Entry < Planned; ++Entry) {
            Queue.append(1);
        }
        // A city with nothing planned gets no map entry at all, just as the controller keeps none
        // once a queue is empty.
        if (Planned > 0) {
            Controller.ProductionQueues[Settlement] = Queue;
        }
        // Only the presence of this record is checked, so the 5 has no meaning of its own.
        Controller.QuietedCityPrompts = {{Settlement, 5}};
        Controller.ProductionQueueNotes = {{Settlement, "Queue waiting: earlier"}};
        Controller.Checks = 0;
        Play.Log.clear();
    }
    // Counts whole lines equal to "refresh 0", so a refresh logged with another argument would not
    // be included.
    int Refreshes() const {
        return static_cast<int>(std::count(Play.Log.begin(), Play.Log.end(), "refresh 0"));
    }

    TControllerWorld<FQueueController> Play;
    tavro::EntityId City = 0;
};

TEST_F(ProductionQueue, AddingFollowsTheRefusalsInTheirOrder) {
    constexpr const char* kNotOwn = "Choose a city you control before planning production.";
    constexpr const char* kBeyond = "That project is beyond this campaign's final era.";
    constexpr const char* kFull = "The production queue already has 10 planned entries. Remove one first.";
    constexpr const char* kUnsupported = "That production project is not supported.";
    struct FCase {
        const char* Name;
        bool bOwnCity;
        std::uint8_t Project;
        std::uint64_t Planned;
        const char* Message; // null when added
    };
    // The rows with two faults fix the order: beyond the final era comes before a full queue, and
    // a full queue before an unsupported project. The limit is tried from both sides: with 9
    // planned the caravan becomes the tenth entry, with 10 planned nothing fits.
    const FCase Cases[] = {
        {"Warband", true, 1, 0, nullptr},
        {"Storehouse", true, 2, 3, nullptr},
        {"Monument", true, 3, 0, nullptr},
        {"Farm", true, 4, 0, nullptr},
        {"Archer", true, 5, 0, nullptr},
        {"Javelins", true, 11, 0, nullptr},
        {"Slingers", true, 12, 0, nullptr},
        {"Supply caravan", true, 15, 9, nullptr},
        {"War galley", true, 6, 0, kBeyond},
        {"Siege ship", true, 7, 0, kBeyond},
        {"Market", true, 8, 0, kBeyond},
        {"Spearline", true, 9, 0, kBeyond},
        {"Swordband", true, 10, 0, kBeyond},
        {"Composite bows", true, 13, 0, kBeyond},
        {"Catapult", true, 14, 0, kBeyond},
        {"kind 0", true, 0, 0, kUnsupported},
        {"kind 16", true, 16, 2, kUnsupported},
        {"full, kind 0", true, 0, 10, kFull},
        {"full, Warband", true, 1, 10, kFull},
        {"full, beyond the era first", true, 9, 10, kBeyond},
        {"a city not the player's", false, 1, 0, kNotOwn},
    };
    FQueueController& Controller = *Play.Controller;
    for (const FCase& Case : Cases) {
        // An id well away from the founded city stands for one the player does not control.
        const tavro::EntityId Settlement = Case.bOwnCity ? City : City + 100;
        Prepare(Settlement, Case.Planned);
        std::string Out = "untouched";
        const bool bAdded = Controller.EditProductionQueue(Settlement, Case.Project, &Out);
        EXPECT_EQ(bAdded, Case.Message == nullptr) << Case.Name;
        const auto Queue = Controller.ProductionQueues.find(Settlement);
        // A city without a queue counts as zero, so the same comparison works for refusals that
        // must not create one.
        const std::uint64_t Count = Queue == Controller.ProductionQueues.end() ? 0 : Queue->second.count;
        if (bAdded) {
            EXPECT_EQ(Out, "") << Case.Name;
            EXPECT_EQ(Count, Case.Planned + 1) << Case.Name;
            // Entries count from 0, so the new one sits at the old count: with 3 planned it is
            // entries[3].
            EXPECT_EQ(Queue->second.entries[Case.Planned], Case.Project) << Case.Name;
            EXPECT_FALSE(Controller.QuietedCityPrompts.contains(Settlement)) << Case.Name;
            EXPECT_FALSE(Controller.ProductionQueueNotes.contains(Settlement)) << Case.Name;
            EXPECT_EQ(Controller.Checks, 1) << Case.Name;
            EXPECT_EQ(Refreshes(), 1) << Case.Name;
            continue;
        }
        EXPECT_EQ(Out, Case.Message) << Case.Name;
        EXPECT_EQ(Count, Case.Planned) << Case.Name;
        EXPECT_TRUE(Controller.QuietedCityPrompts.contains(Settlement)) << Case.Name << ": unchanged";
        // For the player's own city the refusal also becomes the city's note and replaces the
        // earlier one. For another city the old note must stay untouched.
        const std::string Note = Case.bOwnCity ? Case.Message : "Queue waiting: earlier";
        EXPECT_EQ(Controller.ProductionQueueNotes.at(Settlement), Note) << Case.Name;
        EXPECT_EQ(Controller.Checks, 0) << Case.Name;
        EXPECT_EQ(Refreshes(), 0) << Case.Name;
    }

    // Id 0 means no city, so the refusal may reach the caller but must not be stored under it.
    Prepare(0, 0);
    std::string Out;
    EXPECT_FALSE(Controller.EditProductionQueue(0, 1, &Out));
    EXPECT_EQ(Out, kNotOwn);
    EXPECT_EQ(Controller.ProductionQueueNotes.at(0), "Queue waiting: earlier") << "no note for no city";
    EXPECT_FALSE(Controller.EditProductionQueue(City, 0)) << "no out text is needed";
    EXPECT_EQ(Controller.ProductionQueueNotes.at(City), kUnsupported);
}

// The caller's text is filled after the check has run, so it can tell whether the new entry
// started or why it is waiting.
TEST_F(ProductionQueue, TheOutTextIsTheNoteTheCheckLeaves) {
    FQueueController& Controller = *Play.Controller;
    Prepare(City, 0);
    Controller.Check = EQueueCheck::Start;
    std::string Out = "untouched";
    ASSERT_TRUE(Controller.EditProductionQueue(City, 1, &Out));
    EXPECT_EQ(Out, "");
    EXPECT_FALSE(Controller.ProductionQueues.contains(City)) << "an idle city started it at once";

    Prepare(City, 0);
    Controller.Check = EQueueCheck::Refuse;
    // Adding still succeeds when the project cannot start yet. Out is empty from the call before,
    // so the waiting text must have been written by this one.
    ASSERT_TRUE(Controller.EditProductionQueue(City, 1, &Out));
    EXPECT_EQ(Out, "Queue waiting: City is already training");
    EXPECT_EQ(Controller.ProductionQueues.at(City).count, 1u) << "the entry stays queued";
}

TEST_F(ProductionQueue, RemovingDropsOnePlannedEntry) {
    struct FCase {
        const char* Name;
        bool bOwnCity;
        std::uint64_t Planned;
        std::int32_t Position;
        bool bRemoved;
    };
    // Positions are signed, so -1 must be refused and not turned into a huge index. With 3 entries
    // the last position is 2, and 10 lies outside even a full queue.
    const FCase Cases[] = {
        {"the only entry", true, 1, 0, true},
        {"the middle of three", true, 3, 1, true},
        {"position -1", true, 3, -1, false},
        {"position 10", true, 10, 10, false},
        {"past the last", true, 3, 3, false},
        {"a city without a queue", true, 0, 0, false},
        {"a city not the player's", false, 2, 0, false},
    };
    FQueueController& Controller = *Play.Controller;
    for (const FCase& Case : Cases) {
        const tavro::EntityId Settlement = Case.bOwnCity ? City : City + 100;
        Prepare(Settlement, Case.Planned);
        EXPECT_EQ(Controller.RemoveProductionQueueEntry(Settlement, Case.Position), Case.bRemoved)
            << Case.Name;
        const std::uint64_t Left = Case.bRemoved ? Case.Planned - 1 : Case.Planned;
        // Removing the only entry leaves 0, and then the queue itself must be gone from the map.
        EXPECT_EQ(Controller.ProductionQueues.contains(Settlement), Left > 0) << Case.Name;
        if (Left > 0) {
            EXPECT_EQ(Controller.ProductionQueues.at(Settlement).count, Left) << Case.Name;
        }
        EXPECT_EQ(Controller.QuietedCityPrompts.contains(Settlement), !Case.bRemoved) << Case.Name;
        // A refused removal keeps the earlier note, unlike a refused addition, which writes its
        // reason there.
        EXPECT_EQ(Controller.ProductionQueueNotes.contains(Settlement), !Case.bRemoved) << Case.Name;
        EXPECT_EQ(Controller.Checks, Case.bRemoved ? 1 : 0) << Case.Name;
        EXPECT_EQ(Refreshes(), Case.bRemoved ? 1 : 0) << Case.Name;
    }
}

TEST_F(ProductionQueue, RemovingMovesTheLaterEntriesForward) {
    FQueueController& Controller = *Play.Controller;
    Prepare(City, 0);
    // Three different projects make the shift visible; the first pass creates the queue through
    // operator[].
    for (const std::uint8_t Project : {1, 2, 3}) {
        Controller.ProductionQueues[City].append(Project);
    }
    ASSERT_TRUE(Controller.RemoveProductionQueueEntry(City, 0));
    const tavro::ProductionQueue& Queue = Controller.ProductionQueues.at(City);
    EXPECT_EQ(Queue.entries[0], 2);
    EXPECT_EQ(Queue.entries[1], 3);
    // The slot freed at the end is set back to 0, so no stale project is left behind the count.
    EXPECT_EQ(Queue.entries[2], 0);
}

} // namespace
} // namespace tavro::saga::testing
