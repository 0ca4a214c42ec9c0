#include "Support/StateFixtures.h"

#include "Codec/StateVersions.h"
#include "Foundation/SerializationError.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

TEST(RetainedTargets, OnlyTwentyNineToFortyThreeAreWritten) {
    const SimulationState state = decode(midGameState(43, 1));
    EXPECT_EQ(writeError(state, 28), "unsupported retained serialization target version 28");
    EXPECT_EQ(writeError(state, 44), "unsupported retained serialization target version 44");
    EXPECT_EQ(writeError(state, 0), "unsupported retained serialization target version 0");
    for (std::uint32_t target = 29; target <= 43; ++target) {
        EXPECT_EQ(writeError(state, target), "") << target;
    }
}

TEST(RetainedTargets, EachTargetHoldsCampaignsUpToItsRevision) {
    struct Case {
        std::uint8_t revision;
        std::uint32_t refusedAt;
        std::uint32_t writtenAt;
    };
    for (const Case c : {Case{2, 0, 29}, Case{3, 29, 30}, Case{14, 40, 41}, Case{15, 41, 42},
                         Case{18, 41, 42}, Case{19, 42, 43}, Case{22, 42, 43}}) {
        const SimulationState state = decode(midGameState(43, c.revision));
        if (c.refusedAt != 0) {
            EXPECT_EQ(writeError(state, c.refusedAt), "campaign rules require a newer serialization target")
                << int(c.revision);
        }
        EXPECT_EQ(writeError(state, c.writtenAt), "") << int(c.revision);
    }
}

TEST(RetainedTargets, RulesAreJudgedBeforeUnitsAndProjects) {
    RawState s = midGameState(43, 8);
    s.units[0].kind = 10; // a Catapult
    s.units[0].strength = 6;
    s.units[0].movement = 2;
    s.units[0].reactions = 0;
    const SimulationState catapult = decode(s);
    EXPECT_EQ(writeError(catapult, 34), "campaign rules require a newer serialization target");
    EXPECT_EQ(writeError(catapult, 35), "");
    EXPECT_EQ(SimulationState::readCanonical(catapult.writeRetainedCanonical(35)).writeRetainedCanonical(35),
              catapult.writeRetainedCanonical(35));

    // A state in memory whose records outrun its rules meets the project and unit checks.
    SimulationState early = decode(midGameState(43, 1));
    early.settlements()[0].project = 15;
    for (std::uint32_t target = 29; target < 43; ++target) {
        EXPECT_EQ(writeError(early, target), "settlement project requires a newer serialization target")
            << target;
    }
    EXPECT_EQ(writeError(early, 43), "");
    early.settlements()[0].project = 9; // a Spearline, from revision 6
    EXPECT_EQ(writeError(early, 32), "settlement project requires a newer serialization target");
    EXPECT_EQ(writeError(early, 33), "");
    early.settlements()[0].project = 0;
    early.settlements()[0].projectProgress = 0;
    early.units()[0].kind = 7; // Javelin Hunters, from revision 7
    EXPECT_EQ(writeError(early, 33), "unit kind requires a newer serialization target");
    EXPECT_EQ(writeError(early, 34), "");
    early.units()[0].kind = 11;
    EXPECT_EQ(writeError(early, 43), "unit kind requires a newer serialization target");
}

TEST(RetainedTargets, UnitRecordsLoseTheirBudgetsBelowThirtyFour) {
    const SimulationState state = decode(midGameState(43, 6));
    const std::vector<std::uint8_t> at33 = state.writeRetainedCanonical(33);
    const std::vector<std::uint8_t> at34 = state.writeRetainedCanonical(34);
    EXPECT_EQ(at34.size() - at33.size(), 4 * state.units().size());
    const SimulationState back = SimulationState::readCanonical(at33);
    EXPECT_EQ(back.writeRetainedCanonical(33), at33);
    const Unit& rival = back.units()[1];
    EXPECT_EQ(rival.ammunition, 0);
    EXPECT_EQ(rival.reactions, 2);
    EXPECT_EQ(rival.attacks, 1);
    EXPECT_FALSE(rival.movedMarker);
    EXPECT_EQ(state.units()[1].reactions, 1);
    EXPECT_TRUE(state.units()[1].movedMarker);
    EXPECT_EQ(SimulationState::readCanonical(at34).units(), state.units());
}

TEST(RetainedTargets, EveryTargetRoundTripsTheSameStateByteForByte) {
    const SimulationState state = decode(midGameState(43, 2));
    for (std::uint32_t target = 29; target <= 43; ++target) {
        const std::vector<std::uint8_t> bytes = state.writeRetainedCanonical(target);
        EXPECT_EQ(SimulationState::readCanonical(bytes).writeRetainedCanonical(target), bytes) << target;
        EXPECT_EQ(bytes[0], target);
    }
}

// Sizes of each record as the writer lays it out, measured by adding one record to a state.
TEST(RetainedTargets, RecordSizes) {
    const SimulationState base = decode(midGameState(43, 6));
    const auto grownBy = [&](auto change, std::uint32_t target = 43) {
        SimulationState grown = base;
        change(grown);
        return grown.writeRetainedCanonical(target).size() - base.writeRetainedCanonical(target).size();
    };
    EXPECT_EQ(grownBy([](SimulationState& s) { s.settlements().push_back(s.settlements()[0]); }),
              51u + 2 * 8);
    EXPECT_EQ(grownBy([](SimulationState& s) { s.populationGroups().push_back({}); }), 31u);
    EXPECT_EQ(grownBy([](SimulationState& s) { s.explorers().push_back({}); }), 36u);
    EXPECT_EQ(grownBy([](SimulationState& s) { s.units().push_back(s.units()[0]); }), 42u);
    EXPECT_EQ(grownBy([](SimulationState& s) { s.units().push_back(s.units()[0]); }, 33), 38u);
    EXPECT_EQ(grownBy([](SimulationState& s) { s.diplomaticRelations().push_back({}); }), 113u);
    EXPECT_EQ(grownBy([](SimulationState& s) { s.polityContacts().push_back({}); }), 24u);
    EXPECT_EQ(grownBy([](SimulationState& s) { s.researchStates().push_back({}); }), 21u);
    EXPECT_EQ(grownBy([](SimulationState& s) { s.treasuryAccounts().push_back({}); }), 40u);
    EXPECT_EQ(grownBy([](SimulationState& s) { s.treasuryLedger().push_back({}); }), 66u);
    // An empty campaign of revision 1 on a one-tile map: header 50, surface 17, six empty lists 48,
    // climate 34, match fields 20, world identity 29, five empty lists 40, rules and outcome 34.
    EXPECT_EQ(decode(freshState(43)).writeCanonical().size(), 50u + 17 + 48 + 34 + 20 + 29 + 40 + 34);
}

} // namespace
} // namespace tavro::test
