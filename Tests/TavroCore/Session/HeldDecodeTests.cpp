#include "SessionFixtures.h"
#include "Support/StateFixtures.h"

#include "Foundation/Fnv1a64.h"
#include "Foundation/SerializationError.h"
#include "Session/CampaignSessionState.h"
#include "Session/SessionQueryAccess.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

// The decoded state answers only for the bytes it was decoded from: other bytes, even of the same length,
// are decoded afresh, and bytes that fail a check are refused as a decode refuses them.
TEST(HeldDecode, AnswersOnlyForTheExactBytesItWasDecodedFrom) {
    const std::vector<std::uint8_t> first = generatedWorldState(6, 909).writeCanonical();
    const std::vector<std::uint8_t> second = generatedWorldState(6, 910).writeCanonical();
    ASSERT_EQ(first.size(), second.size());
    ASSERT_NE(first, second);

    CampaignSessionState held;
    held.setStateBytes(first);
    const SimulationState* decoded = &decodeSessionState(held);
    EXPECT_EQ(decoded->writeCanonical(), first);
    // Asked again of the same bytes, the same decode answers.
    EXPECT_EQ(&decodeSessionState(held), decoded);

    held.setStateBytes(second);
    EXPECT_EQ(decodeSessionState(held).writeCanonical(), second);

    std::vector<std::uint8_t> cut = first;
    cut.pop_back();
    held.setStateBytes(cut);
    EXPECT_THROW(decodeSessionState(held), SerializationError);
    held.setStateBytes(first);
    EXPECT_EQ(decodeSessionState(held).writeCanonical(), first);
}

// The state the session keeps for the bytes it wrote is the state a decode of those bytes gives, command
// after command: the same bytes, and none of the history a decode starts without.
TEST(HeldDecode, TheStateKeptForWrittenBytesIsTheirDecode) {
    CampaignSession session = startedSession(10);
    for (int turn = 0; turn < 12; ++turn) {
        // A founding far from any settler is refused: a refused command is submitted all the same.
        commit(session,
               turn == 3 ? Command{kSessionPlayer, FoundSettlementPayload{HexCoord{9, 0}}} : endTurn());
        const CampaignSessionState& held = *session.state();
        ASSERT_NE(held.decoded, nullptr);
        const SimulationState& kept = decodeSessionState(held);
        const SimulationState fresh = SimulationState::readCanonical(held.stateBytes());
        EXPECT_EQ(kept.writeCanonical(), fresh.writeCanonical());
        EXPECT_TRUE(kept.domainEvents().empty());
        EXPECT_TRUE(kept.turnPhaseLog().empty());
        EXPECT_TRUE(kept.turnBoundaries().empty());
    }
}

// A submission writes its bytes only when they are asked for, from the state it made; the session it was
// submitted to keeps its own. Bytes set from outside replace that state and are decoded afresh.
TEST(HeldDecode, BytesAreWrittenWhenAskedAndBytesSetFromOutsideAreDecodedAfresh) {
    CampaignSession session = startedSession(6);
    const std::vector<std::uint8_t> before = session.state()->stateBytes();
    CampaignSession next;
    CommandVerdict verdict;
    ASSERT_EQ(session.submitCommand(endTurn(), next, verdict), kSessionDone);
    EXPECT_EQ(session.state()->stateBytes(), before) << "the current session is left as it was";
    EXPECT_EQ(decodeSessionState(*session.state()).writeCanonical(), before);

    auto& held = const_cast<CampaignSessionState&>(*next.state());
    EXPECT_FALSE(held.holdsStateBytes());
    const std::vector<std::uint8_t> first = held.stateBytes();
    EXPECT_EQ(SimulationState::readCanonical(first).writeCanonical(), first);
    const std::uint64_t firstHash = held.stateHash();
    EXPECT_EQ(firstHash, fnv1a64(first));

    const std::vector<std::uint8_t> other = generatedWorldState(6, 910).writeCanonical();
    ASSERT_NE(first, other);
    held.setStateBytes(other);
    EXPECT_EQ(decodeSessionState(held).writeCanonical(), other);
    EXPECT_EQ(held.stateHash(), fnv1a64(other));
    held.setStateBytes(first);
    EXPECT_EQ(decodeSessionState(held).writeCanonical(), first);
    EXPECT_EQ(held.stateHash(), firstHash);

    commit(next, endTurn());
    EXPECT_EQ(decodeSessionState(*next.state()).writeCanonical(), next.state()->stateBytes());
}

} // namespace
} // namespace tavro::test
