/*
 * Encodes one mid-game state in each readable version from 13 to 43 and checks that decoding gives
 * either the stored value or the default implied by a version too old to hold it. The raw state is
 * filled with values unlike those defaults, then decoded, inspected field by field and written
 * again in the current layout. Two further tests pin down identity: equal seeds give equal bytes,
 * and the canonical hash follows the written fields while the event and turn histories stay
 * outside it.
 */
#include "Support/StateFixtures.h"

#include "Codec/StateVersions.h"
#include "Foundation/Fnv1a64.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

// A mid-game state with a value in every field that some older version cannot carry.
RawState richState(std::uint32_t version) {
    // The revision lookup is dereferenced only for versions from kOldestRetainedTarget on; older
    // ones are built with revision 1.
    RawState s =
        midGameState(version, version >= kOldestRetainedTarget ? *maxGameplayRevisionForTarget(version) : 1);
    // These values differ from the fallbacks expected below, such as happiness 70 against 55 and
    // difficulty 3 against 2, so a lost field cannot pass for a stored one.
    s.settlements[0].happiness = 70;
    s.settlements[0].market = 1;
    s.difficulty = 3;
    s.greeceQ = -3;
    s.persiaQ = 3;
    s.relations[0].peaceOfferer = 1;
    s.relations[0].peaceOfferedTurn = 18;
    s.match.victorySet = 3;
    s.match.turnLimit = 150;
    return s;
}

class OlderVersions : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(OlderVersions, DecodeToTheValuesTheFormatImplies) {
    const std::uint32_t v = GetParam();
    const SimulationState state = decode(richState(v));

    const Settlement& capital = state.settlements()[0];
    EXPECT_EQ(capital.happiness, v >= 14 ? 70 : 55);
    EXPECT_EQ(capital.marketMarker, v >= 25);
    EXPECT_EQ(capital.productionReserve, 0u);
    EXPECT_EQ(state.matchDifficulty(), v >= 15 ? 3 : 2);
    EXPECT_FALSE(state.continuationActive());
    EXPECT_EQ(state.worldMapKind(), 1);
    EXPECT_EQ(state.historicalGreeceStart(), (v >= 16 ? HexCoord{-3, 0} : HexCoord{}));
    EXPECT_EQ(state.historicalPersiaStart(), (v >= 16 ? HexCoord{3, 0} : HexCoord{}));

    // This has to be an ASSERT: with a wrong size the test stops here instead of indexing an empty
    // list below.
    ASSERT_EQ(state.diplomaticRelations().size(), v >= 19 ? 1u : 0u);
    if (v >= 19) {
        const DiplomaticRelation& war = state.diplomaticRelations()[0];
        EXPECT_EQ(war.stance, 1);
        EXPECT_EQ(war.declaredTurn, 15u);
        EXPECT_EQ(war.declaringPolity, 2u);
        // Versions 19 to 22 carry the war but not the peace offer, so at version 20 the relation
        // exists with both offer fields at 0.
        EXPECT_EQ(war.peaceOfferingPolity, v >= 23 ? 1u : 0u);
        EXPECT_EQ(war.peaceOfferedTurn, v >= 23 ? 18u : 0u);
    }
    EXPECT_EQ(state.polityContacts().size(), v >= 20 ? 1u : 0u);

    ASSERT_EQ(state.researchStates().size(), 2u);
    const ResearchState& research = state.researchStates()[0];
    EXPECT_EQ(research.currentArt, v >= 21 ? 2 : 0);
    EXPECT_EQ(research.progress, v >= 21 ? 5u : 0u);
    // Without stored research the mask falls back to 1, the lowest bit alone, rather than to an
    // empty mask.
    EXPECT_EQ(state.researchStates()[1].masteredArts, v >= 21 ? 0b11u : 1u);

    ASSERT_EQ(state.treasuryAccounts().size(), 2u);
    EXPECT_EQ(state.treasuryAccounts()[0],
              (TreasuryAccount{1, v >= 25 ? 20u : 0u, 0, v >= 25 ? 30u : 0u, 0}));
    EXPECT_EQ(state.treasuryLedger().size(), v >= 26 ? 2u : 0u);

    const MatchRules& rules = state.matchRules();
    EXPECT_EQ(rules.victorySet, v >= 27 ? 3 : 1);
    EXPECT_EQ(rules.turnLimit, v >= 27 ? 150u : 0u);
    EXPECT_EQ(rules.eraPacing, 2);
    EXPECT_EQ(rules.startingEra, 1);
    EXPECT_EQ(rules.finalEra, 3);
    EXPECT_EQ(rules.gameplayRevision, v >= 29 ? *maxGameplayRevisionForTarget(v) : 1);

    const Unit& rival = state.units()[1];
    // Before version 34 the rival decodes as a unit that has not acted: two reactions, one attack
    // and no moved marker.
    EXPECT_EQ(rival.reactions, v >= 34 ? 1 : 2);
    EXPECT_EQ(rival.attacks, v >= 34 ? 0 : 1);
    EXPECT_EQ(rival.movedMarker, v >= 34);

    EXPECT_TRUE(state.domainEvents().empty());
    EXPECT_TRUE(state.turnPhaseLog().empty());
    EXPECT_TRUE(state.turnBoundaries().empty());

    // Synthesized values are ordinary fields once decoded: the current writer carries them.
    const std::vector<std::uint8_t> current = state.writeCanonical();
    EXPECT_EQ(SimulationState::readCanonical(current).writeCanonical(), current);
}

std::vector<std::uint32_t> readableVersions() {
    std::vector<std::uint32_t> versions;
    // The bounds are fixed, so a version above 43 gets no run until the upper one is raised.
    for (std::uint32_t v = 13; v <= 43; ++v) {
        if (isReadableStateVersion(v)) {
            versions.push_back(v);
        }
    }
    return versions;
}

INSTANTIATE_TEST_SUITE_P(EveryReadableVersion, OlderVersions, ::testing::ValuesIn(readableVersions()),
                         [](const auto& info) {
                             // A test name may hold only letters, digits and underscores, so
                             // version 14 runs as V14.
                             return std::string("V").append(std::to_string(info.param));
                         });

TEST(StateIdentity, SameSeedSameBytesAndDifferentSeedsDiffer) {
    const SimulationState a(909);
    const SimulationState b(909);
    const SimulationState c(910);
    EXPECT_EQ(a.writeCanonical(), b.writeCanonical());
    EXPECT_NE(a.writeCanonical(), c.writeCanonical());
    EXPECT_NE(a.canonicalHash(), c.canonicalHash());
    EXPECT_EQ(SimulationState::readCanonical(a.writeCanonical()).writeCanonical(), a.writeCanonical());
    EXPECT_EQ(generatedWorldState(14, 909).writeCanonical(), generatedWorldState(14, 909).writeCanonical());
    EXPECT_NE(generatedWorldState(14, 909).canonicalHash(), generatedWorldState(14, 910).canonicalHash());
}

TEST(StateIdentity, ACopyKeepsItsHashAndHistoriesStayOutside) {
    const SimulationState original = decode(midGameState(43, 22));
    SimulationState copy = original;
    EXPECT_EQ(copy.canonicalHash(), original.canonicalHash());
    // The three histories change only in the copy, and its hash must still equal the original's.
    copy.domainEvents().push_back(PolitiesMetEvent{3, 1, 2, 20});
    copy.turnPhaseLog().push_back(TurnPhaseLogEntry{20, 1});
    copy.turnBoundaries().push_back(TurnBoundary{20, 5});
    EXPECT_EQ(copy.canonicalHash(), original.canonicalHash());
    // The writer leaves the events out, so reading the copy's bytes back yields none.
    EXPECT_TRUE(SimulationState::readCanonical(copy.writeCanonical()).domainEvents().empty());
    copy.units()[0].health = 50;
    EXPECT_NE(copy.canonicalHash(), original.canonicalHash());
    EXPECT_EQ(original.units()[0].health, 100);
    // Hashing the fixture's own encoding ties canonicalHash to bytes that the state's writer did
    // not produce.
    EXPECT_EQ(original.canonicalHash(), fnv1a64(encodeRawState(midGameState(43, 22)).bytes));
}

} // namespace
} // namespace tavro::test
