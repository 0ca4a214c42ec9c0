#include "Support/MatchBlockFixture.h"

#include "Foundation/Fnv1a64.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

// Hashes taken before the codec was reorganised: a state whose every extension block has content.
TEST(PinnedEncodings, SkirmishStatesEncodeToTheSameBytesAsBefore) {
    EXPECT_EQ(skirmishState().canonicalHash(), 0xcc72c242beb076d1ull);
    EXPECT_EQ(conqueredSkirmishState().canonicalHash(), 0x6abfd052b9d200b8ull);
    EXPECT_EQ(fnv1a64(matchBlockBytes(skirmishState())), 0xbd9ecb9a3b9569f9ull);
}

} // namespace
} // namespace tavro::test
