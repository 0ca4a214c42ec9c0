/*
 * Exercises the player controller's campaign calls against a live session holder: replay
 * verification, the project preview and the reordering of a planned production queue. Each test
 * builds its own FControllerWorld, sets controller fields directly, makes the call and reads back
 * the holder's text, the controller's maps or the journal. The journal is compared as a whole, so
 * one refresh step too many fails just as a missing one does.
 */
#include "ControllerFakes.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace tavro::saga::testing {
namespace {

TEST(PlayerControllerCampaign, TheReplayButtonVerifiesOnlyWhileTheMapTakesInput) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    // One accepted command leaves the status unverified, which gives the blocked call below a text
    // that has to stay as it is.
    ASSERT_TRUE(Holder.Submit(tavro::EndTurnPayload{}));
    const std::string Unverified = "Replay: NOT VERIFIED since the latest command";
    ASSERT_EQ(Holder.GetReplayStatusText(), Unverified);

    Controller.bAtlasOpen = true;
    // The return value is true whether the check ran or was blocked, so only the status text tells
    // the two apart.
    EXPECT_TRUE(Controller.VerifyReplay()) << "blocked: nothing happens";
    EXPECT_EQ(Holder.GetReplayStatusText(), Unverified);

    Controller.bAtlasOpen = false;
    EXPECT_TRUE(Controller.VerifyReplay());
    EXPECT_EQ(Holder.GetReplayStatusText(), "Replay: MATCH · 3 commands · 1 turn boundaries");
}

TEST(PlayerControllerCampaign, TheProjectPreviewIsTheHoldersOrderCheck) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    EXPECT_EQ(Controller.PreviewSettlementProject(99, 1), "City does not exist");
    // Moving the session out leaves Controller.Session null, and the preview must then answer with
    // a text instead of reaching for a holder. It is moved back so that teardown finds it in
    // place.
    std::unique_ptr<FTavroCampaignSession> Kept = std::move(Controller.Session);
    EXPECT_EQ(Controller.PreviewSettlementProject(99, 1), "The session is unavailable.");
    Controller.Session = std::move(Kept);
}

TEST(PlayerControllerCampaign, AReorderMovesOnePlannedEntryOfThePlayersOwnCity) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    ASSERT_TRUE(Holder.Submit(tavro::FoundSettlementPayload{Holder.GetFirstSettlerPartyHex()}));
    const tavro::EntityId City = Holder.GetLastFoundedSettlementId();
    const tavro::EntityId Stranger = City + 100; // no city of the player's
    // A project under way, so that the queue check after a move leaves the queue as it is.
    ASSERT_TRUE(Holder.Submit(tavro::SetProjectPayload{City, 1}));

    struct FReorder {
        const char* Name;
        tavro::EntityId Settlement;
        std::int32_t From;
        std::int32_t To;
        bool bQueued;
        bool bMoved;
    };
    // The valid indices are 0 to 2, so -1 and 3 are the nearest values outside. Each refused row
    // changes one input of the first row, which ties the refusal to that input.
    const FReorder Cases[] = {
        {"first to last", City, 0, 2, true, true},
        {"no settlement", 0, 0, 2, true, false},
        {"a city that is not the player's", Stranger, 0, 2, true, false},
        {"a city without a queue", City, 0, 2, false, false},
        {"a negative index", City, -1, 2, true, false},
        {"past the last entry", City, 0, 3, true, false},
    };
    for (const FReorder& Case : Cases) {
        tavro::ProductionQueue Planned;
        for (const std::uint8_t Project : {1, 2, 3}) {
            Planned.append(Project);
        }
        Controller.ProductionQueues.clear();
        if (Case.bQueued) {
            // Stored under the case's own id, even for 0 and Stranger, so those rows are refused
            // for the id and not for want of a queue.
            Controller.ProductionQueues[Case.Settlement] = Planned;
        }
        Controller.QuietedCityPrompts = {{Case.Settlement, 5}};
        Controller.ProductionQueueNotes = {{Case.Settlement, "Queue waiting: note"}};
        Play.Log.clear();

        EXPECT_EQ(Controller.MoveProductionQueueEntry(Case.Settlement, Case.From, Case.To), Case.bMoved)
            << Case.Name;
        if (Case.bQueued) {
            const tavro::ProductionQueue& Queue = Controller.ProductionQueues.at(Case.Settlement);
            const std::array<std::uint8_t, 3> Order{Queue.entries[0], Queue.entries[1], Queue.entries[2]};
            // Moving index 0 to index 2 takes 1 out and puts it back at the end: 1, 2, 3 becomes
            // 2, 3, 1.
            const std::array<std::uint8_t, 3> Expected =
                Case.bMoved ? std::array<std::uint8_t, 3>{2, 3, 1} : std::array<std::uint8_t, 3>{1, 2, 3};
            EXPECT_EQ(Order, Expected) << Case.Name;
        } else {
            // A lookup through operator[] would add an empty queue for the city, so the map itself
            // is checked.
            EXPECT_TRUE(Controller.ProductionQueues.empty()) << Case.Name << ": no queue is made";
        }
        // A move drops both the quieted prompt and the waiting note of that city; a refusal must
        // leave both.
        EXPECT_EQ(Controller.QuietedCityPrompts.contains(Case.Settlement), !Case.bMoved) << Case.Name;
        EXPECT_EQ(Controller.ProductionQueueNotes.contains(Case.Settlement), !Case.bMoved) << Case.Name;
        // The refresh puts the selection marker back on the selected hex.
        const Journal Refreshed =
            Case.bMoved ? Journal{"refresh 0", "map refresh 0 mode 0", "mastered art", "map selection 4,-9 1"}
                        : Journal{};
        EXPECT_EQ(Play.Log, Refreshed) << Case.Name;
    }
}

} // namespace
} // namespace tavro::saga::testing
