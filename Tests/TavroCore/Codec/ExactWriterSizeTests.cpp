#include "Support/MatchBlockFixture.h"

#include "Foundation/Fnv1a64.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

// Every extension block has content here, so each block's size is counted in the reservation.
TEST(ExactWriterSize, StatesWithEveryBlockFillTheirReservationExactly) {
    for (const SimulationState& state : {skirmishState(), conqueredSkirmishState()}) {
        const std::vector<std::uint8_t> bytes = state.writeCanonical();
        EXPECT_EQ(bytes.capacity(), bytes.size());
        EXPECT_EQ(state.canonicalHash(), fnv1a64(bytes));
    }
}

} // namespace
} // namespace tavro::test
