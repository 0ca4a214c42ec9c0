#include "MatchBlockFixture.h"

#include "Foundation/Fnv1a64.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

// Every extension block has content here, so each block's size is counted in the reservation.
TEST(ExactWriterSize, StatesWithEveryBlockFillTheirReservationExactly) {
    for (const SimulationState& state : {testing::skirmishState(), testing::conqueredSkirmishState()}) {
        const std::vector<std::uint8_t> bytes = state.writeCanonical();
        EXPECT_EQ(bytes.capacity(), bytes.size());
        EXPECT_EQ(state.canonicalHash(), fnv1a64(bytes));
    }
}

} // namespace
} // namespace tavro
