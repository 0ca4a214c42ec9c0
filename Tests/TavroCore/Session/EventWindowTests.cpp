#include "SessionFixtures.h"

#include "Session/CampaignSessionState.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <span>

namespace tavro {
namespace {

using test::commit;
using test::kSessionPlayer;

// Moves the settler party one tile onto the first neighbour it can enter: one presentation event.
void stepTheParty(CampaignSession& session) {
    presentation_v9::PresentationSnapshot snapshot;
    ASSERT_EQ(session.copyPresentationSnapshot(snapshot), kSessionDone);
    const auto& party = snapshot.explorers.front();
    for (const HexCoord to : hexNeighbours(party.location)) {
        CampaignSession successor;
        CommandVerdict verdict;
        ASSERT_EQ(session.submitCommand(Command{kSessionPlayer, MoveExplorerPayload{party.id, to}}, successor,
                                        verdict),
                  kSessionDone);
        if (verdict.rejected == 0) {
            session = std::move(successor);
            return;
        }
    }
    FAIL() << "the party cannot move";
}

// A page read as a copy; the view of the same page in the window must answer the same.
std::uint8_t read(const CampaignSession& session, std::uint64_t start, std::uint64_t count,
                  std::vector<presentation_v9::PresentationEvent>& events, PresentationEventPage& page) {
    std::span<const presentation_v9::PresentationEvent> view;
    PresentationEventPage viewed;
    const std::uint8_t viewStatus = session.viewPresentationEvents(start, count, view, viewed);
    const std::uint8_t status = session.readPresentationEvents(start, count, events, page);
    EXPECT_EQ(viewStatus, status);
    if (status == kSessionDone) {
        EXPECT_TRUE(std::ranges::equal(view, events));
        EXPECT_EQ(viewed, page);
    }
    return status;
}

TEST(EventWindow, AWindowOfOneKeepsOnlyTheNewestEvent) {
    CampaignSession session;
    ASSERT_EQ(session.create(test::kSessionSeed, 1), kSessionDone);
    commit(session, test::generateWorld(14)); // the world generated event
    std::vector<presentation_v9::PresentationEvent> events;
    PresentationEventPage page;
    ASSERT_EQ(read(session, 0, 10, events, page), kSessionDone);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(page, (PresentationEventPage{0, 0, 1, 1, 0}));

    stepTheParty(session);
    ASSERT_EQ(read(session, 0, 10, events, page), kSessionDone);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<presentation_v9::PresentationExplorerMoved>(events[0]));
    EXPECT_EQ(page, (PresentationEventPage{1, 1, 2, 2, 0}));
}

TEST(EventWindow, PagesReportWhereTheyEndAndWhetherEventsWereLost) {
    CampaignSession session;
    ASSERT_EQ(session.create(test::kSessionSeed, 2), kSessionDone);
    commit(session, test::generateWorld(14));
    for (int step = 0; step < 3; ++step) {
        stepTheParty(session);
    }
    std::vector<presentation_v9::PresentationEvent> events{presentation_v9::PresentationWorldGenerated{}};
    PresentationEventPage page;
    // Four events so far; the window of two holds sequences 2 and 3.
    ASSERT_EQ(read(session, 0, 1, events, page), kSessionDone);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(page, (PresentationEventPage{1, 2, 3, 4, 1}));
    ASSERT_EQ(read(session, 3, 64, events, page), kSessionDone);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(page, (PresentationEventPage{0, 2, 4, 4, 0}));
    ASSERT_EQ(read(session, 4, 64, events, page), kSessionDone);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(page.more, 0);

    const PresentationEventPage untouched = page;
    EXPECT_EQ(read(session, 5, 64, events, page), kSessionStartBeyondEvents);
    EXPECT_EQ(read(session, 0, 0, events, page), kSessionBadArgument);
    EXPECT_EQ(read(session, 0, 4097, events, page), kSessionBadArgument);
    EXPECT_EQ(page, untouched);
}

// A move of the settler party that the session accepts, with its one event.
Command acceptedPartyMove(CampaignSession& session) {
    presentation_v9::PresentationSnapshot snapshot;
    EXPECT_EQ(session.copyPresentationSnapshot(snapshot), kSessionDone);
    const auto& party = snapshot.explorers.front();
    for (const HexCoord to : hexNeighbours(party.location)) {
        const Command move{kSessionPlayer, MoveExplorerPayload{party.id, to}};
        CampaignSession successor;
        CommandVerdict verdict;
        if (session.submitCommand(move, successor, verdict) == kSessionDone && verdict.rejected == 0) {
            return move;
        }
    }
    ADD_FAILURE() << "the party cannot move";
    return Command{kSessionPlayer, EndTurnPayload{}};
}

// The window slides in place when the successor replaces the session; a command that fails after its events
// were made leaves the session with every event it held. Here the event sequence stands at its limit.
TEST(EventWindow, ACommandThatFailsLeavesTheWindowWhole) {
    CampaignSession session = test::startedSession(14, 3);
    stepTheParty(session);
    std::vector<presentation_v9::PresentationEvent> before;
    PresentationEventPage page;
    ASSERT_EQ(read(session, 0, 64, before, page), kSessionDone);
    ASSERT_EQ(before.size(), 3u);
    const Command move = acceptedPartyMove(session);
    auto& held = const_cast<CampaignSessionState&>(*session.state());
    held.nextEventSequence = std::numeric_limits<std::uint64_t>::max();
    held.oldestEventSequence = held.nextEventSequence - before.size();

    CommandVerdict verdict;
    EXPECT_EQ(session.submitAndCommit(move, verdict), kSessionFailed);
    std::vector<presentation_v9::PresentationEvent> after;
    ASSERT_EQ(read(session, held.oldestEventSequence, 64, after, page), kSessionDone);
    EXPECT_TRUE(std::ranges::equal(after, before));

    // Off the limit, the same move slides the window in place and keeps the newest three.
    held.nextEventSequence = 1000;
    held.oldestEventSequence = 997;
    ASSERT_EQ(session.submitAndCommit(move, verdict), kSessionDone);
    ASSERT_EQ(verdict.rejected, 0);
    ASSERT_EQ(read(session, 0, 64, after, page), kSessionDone);
    EXPECT_EQ(page, (PresentationEventPage{1, 998, 1001, 1001, 0}));
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(std::equal(before.begin() + 1, before.end(), after.begin()));
    EXPECT_TRUE(std::holds_alternative<presentation_v9::PresentationExplorerMoved>(after.back()));
}

} // namespace
} // namespace tavro
