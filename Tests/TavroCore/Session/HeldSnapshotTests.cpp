#include "Foundation/Fnv1a64.h"
#include "Session/SessionFixtures.h"
#include "World/HexCoord.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

using presentation_v9::PresentationSnapshot;

// A started session with the player's capital founded where the first party stands.
CampaignSession sessionWithCapital() {
    CampaignSession session = startedSession(8);
    PresentationSnapshot shown;
    EXPECT_EQ(session.copyPresentationSnapshot(shown), kSessionDone);
    EXPECT_FALSE(shown.explorers.empty());
    EXPECT_EQ(
        commit(session, Command{kSessionPlayer, FoundSettlementPayload{shown.explorers.front().location}})
            .rejected,
        0);
    return session;
}

PresentationSnapshot freshSnapshotOf(const CampaignSession& session) {
    PresentationSnapshot built;
    EXPECT_EQ(
        presentation_v9::buildPresentationSnapshot(heldState(session), session.state()->playerPolity, built),
        PresentationBuildStatus::Built);
    return built;
}

TEST(HeldSnapshot, ATakenSnapshotIsTheViewOfTheHeldStateAndIsBuiltAgainWhenAsked) {
    const CampaignSession session = sessionWithCapital();
    std::vector<RetainedSettlementRecord> before;
    ASSERT_EQ(session.retainedSettlementRecords(before), kSessionDone);
    ASSERT_EQ(before.size(), 1u);

    PresentationSnapshot taken;
    ASSERT_EQ(session.takePresentationSnapshot(taken), kSessionDone);
    EXPECT_TRUE(taken == freshSnapshotOf(session));
    PresentationSnapshot copied;
    ASSERT_EQ(session.copyPresentationSnapshot(copied), kSessionDone);
    EXPECT_TRUE(copied == taken);

    std::vector<RetainedSettlementRecord> after;
    ASSERT_EQ(session.retainedSettlementRecords(after), kSessionDone);
    EXPECT_EQ(after, before);
    std::uint64_t hash = 0;
    ASSERT_EQ(session.stateHash(hash), kSessionDone);
    EXPECT_EQ(hash, fnv1a64(session.state()->stateBytes()));
}

// The game's road: each successor keeps the memory of the campaign it replaced and of the snapshot shown,
// and writes the next command's bytes and tiles into it. What it holds is what a plain session holds.
TEST(HeldSnapshot, ReusedMemoryChangesNothingTheNextCommandsShow) {
    CampaignSession plain = sessionWithCapital();
    CampaignSession current = sessionWithCapital();
    PresentationSnapshot shown;
    ASSERT_EQ(current.takePresentationSnapshot(shown), kSessionDone);
    for (int turn = 0; turn < 3; ++turn) {
        commit(plain, endTurn());
        CampaignSession next;
        CommandVerdict verdict;
        ASSERT_EQ(current.submitCommand(endTurn(), next, verdict), kSessionDone);
        PresentationSnapshot nextShown;
        ASSERT_EQ(next.takePresentationSnapshot(nextShown), kSessionDone);
        next.reuseMemoryOf(std::move(current), std::move(shown));
        current = std::move(next);
        shown = std::move(nextShown);

        EXPECT_TRUE(shown == freshSnapshotOf(plain)) << "turn " << turn;
        EXPECT_EQ(current.state()->stateBytes(), plain.state()->stateBytes()) << "turn " << turn;
        std::uint64_t reusedHash = 0;
        std::uint64_t plainHash = 0;
        ASSERT_EQ(current.stateHash(reusedHash), kSessionDone);
        ASSERT_EQ(plain.stateHash(plainHash), kSessionDone);
        EXPECT_EQ(reusedHash, plainHash) << "turn " << turn;
    }
    EXPECT_GT(current.state()->spareTiles.tiles.capacity(), 0u) << "the snapshot given up left its memory";
}

// The party's next order: a step to the first neighbour it may enter, or the end of the turn.
Command partyStep(const CampaignSession& session, const PresentationSnapshot& shown) {
    if (shown.explorers.empty()) {
        return endTurn();
    }
    const presentation_v9::PresentationExplorer& party = shown.explorers.front();
    for (const HexCoord step : hexNeighbours(party.location)) {
        const Command move{kSessionPlayer, MoveExplorerPayload{party.id, step}};
        CommandVerdict verdict;
        if (session.validateOrder(move, verdict) == kSessionDone && verdict.rejected == 0) {
            return move;
        }
    }
    return endTurn();
}

// A snapshot built into the tiles of the one shown before rewrites only what the party's walk, the capital
// and the turns changed; what it shows is a fresh build of the same state all the same. Tiles given back
// that are not the very ones the replaced campaign built carry no basis and are written whole.
TEST(HeldSnapshot, TilesRewrittenInPlaceShowWhatAFreshBuildShows) {
    CampaignSession current = startedSession(8);
    PresentationSnapshot shown;
    ASSERT_EQ(current.takePresentationSnapshot(shown), kSessionDone);
    std::size_t moves = 0;
    for (int step = 0; step < 8; ++step) {
        Command command = step % 3 == 2 ? endTurn() : partyStep(current, shown);
        if (step == 5 && !shown.explorers.empty()) {
            command = Command{kSessionPlayer, FoundSettlementPayload{shown.explorers.front().location}};
        }
        moves += command.holds<MoveExplorerPayload>() ? 1 : 0;
        CampaignSession next;
        CommandVerdict verdict;
        ASSERT_EQ(current.submitCommand(command, next, verdict), kSessionDone);
        PresentationSnapshot nextShown;
        ASSERT_EQ(next.takePresentationSnapshot(nextShown), kSessionDone);
        const bool givesACopy = step == 3;
        next.reuseMemoryOf(std::move(current), givesACopy ? PresentationSnapshot(shown) : std::move(shown));
        current = std::move(next);
        shown = std::move(nextShown);

        EXPECT_TRUE(shown == freshSnapshotOf(current)) << "step " << step;
        EXPECT_EQ(current.state()->spareTiles.basis.has_value(), !givesACopy) << "step " << step;
    }
    EXPECT_GE(moves, 3u) << "the party walks";
}

} // namespace
} // namespace tavro::test
