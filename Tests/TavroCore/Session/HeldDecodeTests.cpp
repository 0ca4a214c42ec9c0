#include "SessionFixtures.h"
#include "Support/StateFixtures.h"

#include "Foundation/SerializationError.h"
#include "Session/CampaignSessionState.h"
#include "Session/HeldStateReading.h"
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
    held.stateBytes = first;
    const SimulationState* decoded = &decodeSessionState(held);
    EXPECT_EQ(decoded->writeCanonical(), first);
    // Asked again of the same bytes, the same decode answers.
    EXPECT_EQ(&decodeSessionState(held), decoded);

    held.stateBytes = second;
    EXPECT_EQ(decodeSessionState(held).writeCanonical(), second);

    held.stateBytes = first;
    held.stateBytes.pop_back();
    EXPECT_THROW(decodeSessionState(held), SerializationError);
    held.stateBytes = first;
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
        ASSERT_EQ(held.decoded->bytes, held.stateBytes);
        const SimulationState& kept = decodeSessionState(held);
        const SimulationState fresh = SimulationState::readCanonical(held.stateBytes);
        EXPECT_EQ(kept.writeCanonical(), fresh.writeCanonical());
        EXPECT_TRUE(kept.domainEvents().empty());
        EXPECT_TRUE(kept.turnPhaseLog().empty());
        EXPECT_TRUE(kept.turnBoundaries().empty());
    }
}

// A held reading compares the bytes once, at its first query; once it ends, or a command replaced the
// state it began on, bytes that changed are decoded afresh again.
TEST(HeldDecode, AHeldReadingTrustsItsFirstCheckOnlyWhileItLasts) {
    CampaignSession session = startedSession(6);
    // A test seam: the bytes are changed in place, as nothing outside the session can change them.
    auto& held = const_cast<CampaignSessionState&>(*session.state());
    const std::vector<std::uint8_t> first = held.stateBytes;
    const std::vector<std::uint8_t> other = generatedWorldState(6, 910).writeCanonical();
    ASSERT_NE(first, other);
    {
        const HeldStateReading reading(session);
        held.stateBytes = other;
        EXPECT_EQ(decodeSessionState(held).writeCanonical(), other) << "the first query compares";
        const SimulationState* checked = &decodeSessionState(held);
        EXPECT_EQ(&decodeSessionState(held), checked);
    }
    held.stateBytes = first;
    EXPECT_EQ(decodeSessionState(held).writeCanonical(), first);

    {
        const HeldStateReading reading(session);
        decodeSessionState(*session.state());
        commit(session, endTurn());
        const CampaignSessionState& next = *session.state();
        EXPECT_EQ(decodeSessionState(next).writeCanonical(), next.stateBytes);
    }
    auto& after = const_cast<CampaignSessionState&>(*session.state());
    after.stateBytes = other;
    EXPECT_EQ(decodeSessionState(after).writeCanonical(), other);
}

} // namespace
} // namespace tavro::test
