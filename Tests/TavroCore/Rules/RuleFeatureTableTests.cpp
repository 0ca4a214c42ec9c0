/*
 * Holds the rule feature table to an independently written list of features and first revisions.
 * Every entry is checked by three routes that must agree: the feature's own has... function, the
 * generic ruleFeatureInForce, and the gate row from ruleFeatureGate. A second test covers features
 * that bring no stream or state version with them, and sweeps revisions against versions to make
 * sure that a gate reported as failing has a message to show.
 */
#include "Rules/RuleFeatures.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::test {
namespace {

struct FeatureTest {
    const char* name;
    // A plain function pointer, so the has... functions can sit in a constexpr table and be called
    // in a loop.
    bool (*test)(GameplayRevision);
    RuleFeature feature;
    // An int like the loop counter it is compared with; two features may share a first revision,
    // as 18 and 22 show.
    int firstRevision;
};

// Each feature's rules hold from its first revision through 22.
constexpr FeatureTest kFeatureTests[] = {
    {"terrain movement", hasTerrainMovement, RuleFeature::TerrainMovement, 3},
    {"balanced score", hasBalancedScore, RuleFeature::BalancedScore, 4},
    {"research landscape", hasResearchLandscape, RuleFeature::ResearchLandscape, 5},
    {"combined arms", hasCombinedArms, RuleFeature::CombinedArms, 6},
    {"skirmisher tactics", hasSkirmisherTactics, RuleFeature::SkirmisherTactics, 7},
    {"siege warfare", hasSiegeWarfare, RuleFeature::SiegeWarfare, 8},
    {"city specialization", hasCitySpecialization, RuleFeature::CitySpecialization, 9},
    {"explained diplomacy", hasExplainedDiplomacy, RuleFeature::ExplainedDiplomacy, 10},
    {"supply and occupation", hasSupplyAndOccupation, RuleFeature::SupplyAndOccupation, 11},
    {"tactical organization", hasTacticalOrganization, RuleFeature::TacticalOrganization, 12},
    {"organized warfare", hasOrganizedWarfare, RuleFeature::OrganizedWarfare, 13},
    {"combined operations", hasCombinedOperations, RuleFeature::CombinedOperations, 14},
    {"tactical retreat", hasTacticalRetreat, RuleFeature::TacticalRetreat, 15},
    {"final era limits", hasFinalEraLimits, RuleFeature::FinalEraLimits, 16},
    {"art yields", hasArtYields, RuleFeature::ArtYields, 17},
    {"art effects", hasArtEffects, RuleFeature::ArtEffects, 18},
    {"rival pair decisions", hasRivalPairDecisions, RuleFeature::RivalPairDecisions, 18},
    {"supply caravans", hasSupplyCaravans, RuleFeature::SupplyCaravans, 19},
    {"supply routes", hasSupplyRoutes, RuleFeature::SupplyRoutes, 20},
    {"farm project stops", hasFarmProjectStops, RuleFeature::FarmProjectStops, 21},
    {"production reserve", hasProductionReserve, RuleFeature::ProductionReserve, 22},
    {"home settlers", hasHomeSettlers, RuleFeature::HomeSettlers, 22},
};

TEST(RuleFeatureTable, EveryFeatureTestReadsItsRow) {
    for (const FeatureTest& t : kFeatureTests) {
        // The gate row must name the feature it was asked for, which catches rows that are out of
        // step with the enum.
        EXPECT_EQ(ruleFeatureGate(t.feature).feature, t.feature) << t.name;
        EXPECT_EQ(ruleFeatureGate(t.feature).firstRevision, t.firstRevision) << t.name;
        // The counter is an int so that it can pass 255 and end the loop; a byte would wrap to 0
        // and run forever.
        for (int revision = 0; revision <= 255; ++revision) {
            const auto r = static_cast<GameplayRevision>(revision);
            // Both ends count: supply routes, first in 20, are expected at 20, 21 and 22, but not
            // at 19 or 23.
            const bool inForce = revision >= t.firstRevision && revision <= 22;
            EXPECT_EQ(t.test(r), inForce) << t.name << " revision " << revision;
            EXPECT_EQ(ruleFeatureInForce(r, t.feature), inForce) << t.name << " revision " << revision;
        }
    }
    // Checked while compiling, so a feature test that can no longer run in a constant expression
    // breaks the build instead of a test run.
    static_assert(hasSupplyRoutes(20) && !hasSupplyRoutes(19), "the feature tests stay constexpr");
}

TEST(RuleFeatureTable, FeaturesWithoutVersionsOfTheirOwnNeverRefuse) {
    const RuleFeature unversioned[] = {RuleFeature::FinalEraLimits,     RuleFeature::ArtEffects,
                                       RuleFeature::RivalPairDecisions, RuleFeature::SupplyRoutes,
                                       RuleFeature::FarmProjectStops,   RuleFeature::ProductionReserve,
                                       RuleFeature::ArtYields,          RuleFeature::HomeSettlers};
    for (const RuleFeature feature : unversioned) {
        // A first version of 0 can't refuse anything, since no unsigned version is below it.
        EXPECT_EQ(ruleFeatureGate(feature).firstStreamVersion, 0u);
        EXPECT_EQ(ruleFeatureGate(feature).firstStateVersion, 0u);
    }
    for (int revision = 0; revision <= 255; ++revision) {
        // Goes past 43, the highest first version that the version tests expect for a revision, so
        // the sweep sees both failing and passing gates.
        for (std::uint32_t version = 0; version <= 45; ++version) {
            const auto r = static_cast<GameplayRevision>(revision);
            const std::string where = std::to_string(revision) + " at " + std::to_string(version);
            // Null means that no gate fails; otherwise the message must not be empty, as the gate
            // tests read it as the reason for the refusal.
            if (const RuleFeatureGate* gate = firstStreamFeatureGateFailing(r, version)) {
                EXPECT_FALSE(gate->streamMessage.empty()) << where;
            }
            if (const RuleFeatureGate* gate = firstStateFeatureGateFailing(r, version)) {
                EXPECT_FALSE(gate->stateMessage.empty()) << where;
            }
        }
    }
}

} // namespace
} // namespace tavro::test
