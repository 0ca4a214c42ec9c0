#include "SessionFixtures.h"

#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <algorithm>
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

} // namespace
} // namespace tavro
