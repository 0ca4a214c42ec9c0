#include "Support/StateFixtures.h"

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

} // namespace
} // namespace tavro::test
