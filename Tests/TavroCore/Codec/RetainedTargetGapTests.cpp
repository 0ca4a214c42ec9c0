#include "Support/StateFixtures.h"

#include "Foundation/SerializationError.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

void expectWrittenAndReadBack(const SimulationState& state, std::uint32_t target) {
    const std::vector<std::uint8_t> bytes = state.writeRetainedCanonical(target);
    EXPECT_EQ(readError(bytes), "") << target;
    EXPECT_EQ(SimulationState::readCanonical(bytes).writeRetainedCanonical(target), bytes) << target;
}

// A revision-14 campaign on a Land disc of radius 1 whose capital farms four of its neighbours; the two
// tiles left are the rival city's own and one beside it. Before version 42 either may take the next farm;
// from 42 neither may, and the second ring is sea.
RawState farmBesideTheRival(std::uint32_t version) {
    RawState s = midGameState(version, 14, 3, 1);
    RawSettlement& capital = s.settlements[0];
    capital.project = 4;
    capital.farms = {{0, -1}, {1, -1}, {-1, 0}, {-1, 1}};
    RawSettlement& rival = s.settlements[1];
    rival.q = 1;
    rival.r = 0;
    s.groups[1].q = 1;
    s.groups[1].r = 0;
    s.groups[2].q = 0;
    s.groups[2].r = 1;
    s.explorers[0].q = 0;
    s.explorers[0].r = 1;
    s.units[0].q = 0;
    s.units[0].r = 0;
    s.units[1].q = 1;
    s.units[1].r = 0;
    return s;
}

TEST(RetainedTargetGaps, FarmWithOnlyTilesBesideAnotherCityIsRefusedWhereTheReaderJudgesByVersion) {
    ASSERT_EQ(readError(farmBesideTheRival(41)), "");
    EXPECT_EQ(readError(farmBesideTheRival(42)),
              "settlement 3 active farm project has no eligible adjacent unclaimed Land tile");

    const SimulationState state = decode(farmBesideTheRival(43));
    EXPECT_EQ(writeError(state, 42),
              "settlement farm project has no eligible tile at this serialization target");
    expectWrittenAndReadBack(state, 41);
    expectWrittenAndReadBack(state, 43);
}

TEST(RetainedTargetGaps, ProcurementOfSupplyCaravansIsRefusedBelowTheirFirstTarget) {
    RawState raw = midGameState(43, 2);
    raw.ledger[1].project = 15;
    const SimulationState state = decode(raw);
    for (const std::uint32_t target : {29u, 36u, 42u}) {
        EXPECT_EQ(writeError(state, target), "treasury ledger project requires a newer serialization target")
            << target;
    }
    expectWrittenAndReadBack(state, 43);

    // The same line at the older target, as the reader sees it.
    raw.version = 42;
    EXPECT_EQ(readError(raw), "treasury ledger project is invalid");
    // Without the line every target the campaign fits is written.
    raw.version = 43;
    raw.ledger[1].project = 1;
    const SimulationState control = decode(raw);
    for (const std::uint32_t target : {29u, 36u, 42u, 43u}) {
        expectWrittenAndReadBack(control, target);
    }
}

} // namespace
} // namespace tavro::test
