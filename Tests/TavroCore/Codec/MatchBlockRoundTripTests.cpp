/*
 * Checks that the match block of a skirmish state survives a write and a read, and that damaged
 * blocks fail in a controlled way. Both tests use a running and a conquered skirmish. The first
 * rewrites the state it read and compares the bytes; the second feeds the reader shortened and
 * altered copies of them.
 */
#include "Support/ByteSweep.h"
#include "Support/MatchBlockFixture.h"

#include "Foundation/SerializationError.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

void expectSameBlockMembers(const SimulationState& read, const SimulationState& expected) {
    EXPECT_EQ(read.matchRules(), expected.matchRules());
    EXPECT_EQ(read.winningCondition(), expected.winningCondition());
    EXPECT_EQ(read.matchEndedTurn(), expected.matchEndedTurn());
    EXPECT_EQ(read.wealthStreaks(), expected.wealthStreaks());
    EXPECT_EQ(read.finalStandings(), expected.finalStandings());
    EXPECT_EQ(read.settlements(), expected.settlements());
    EXPECT_EQ(read.diplomaticMemory(), expected.diplomaticMemory());
    EXPECT_EQ(read.nextDiplomaticDecisionSequence(), expected.nextDiplomaticDecisionSequence());
    EXPECT_EQ(read.isolations(), expected.isolations());
    EXPECT_EQ(read.occupations(), expected.occupations());
    EXPECT_EQ(read.retreatOrders(), expected.retreatOrders());
    EXPECT_EQ(read.supplyCaravans(), expected.supplyCaravans());
    EXPECT_EQ(read.supplyCamps(), expected.supplyCamps());
}

TEST(MatchBlockRoundTrip, RunningAndDecidedSkirmishesReadBackToTheSameMembersAndBytes) {
    for (const SimulationState& state : {skirmishState(), conqueredSkirmishState()}) {
        const Bytes bytes = matchBlockBytes(state);
        const SimulationState read = readMatchBlock(state, bytes);
        expectSameBlockMembers(read, state);
        // Rewriting also catches a lost value that expectSameBlockMembers does not compare but the
        // writer puts out.
        EXPECT_EQ(matchBlockBytes(read), bytes);
    }
}

TEST(MatchBlockRoundTrip, TruncatedOrCorruptedBlocksRaiseOnlySerializationErrors) {
    for (const SimulationState& state : {skirmishState(), conqueredSkirmishState()}) {
        const SimulationState blank = blankMatchBlock(state);
        const SweepCounts counts =
            sweepTruncationsAndByteChanges(matchBlockBytes(state), [&](const Bytes& bytes) {
                // A fresh copy per variant keeps members read before one failure from reaching the
                // next variant.
                SimulationState copy = blank;
                CanonicalReader reader(bytes);
                copy.readMatchCanonical(reader, 43);
                // Without this, a damaged count that makes the reader stop early would go
                // unnoticed.
                reader.expectEnd();
            });
        // Guards against a sweep that passes because it tried almost nothing.
        EXPECT_GT(counts.variants, 1000u);
    }
}

} // namespace
} // namespace tavro::test
