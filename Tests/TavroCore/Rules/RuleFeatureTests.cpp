/*
 * Pins down which gameplay revision switches on which rule, and which command stream and state
 * versions can carry it. The predicate tests sweep the byte range of revisions, the version tests
 * fix the lowest versions for revisions 1 to 22, and the gate tests fix which refusal is reported
 * first when several apply. Stream and state versions are numbered separately, so each is checked
 * through its own functions. The last two tests do the same for project and art bytes.
 */
#include "Rules/RuleFeatures.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::test {
namespace {

struct Predicate {
    const char* name;
    bool (*test)(GameplayRevision);
    int first;
};

// Lists features whose own functions hold from their first revision on; the three that
// hasRuleFeature ties to a single revision are tested separately below.
constexpr Predicate kPredicates[] = {
    {"terrain movement", hasTerrainMovement, 3},
    {"balanced score", hasBalancedScore, 4},
    {"siege warfare", hasSiegeWarfare, 8},
    {"city specialization", hasCitySpecialization, 9},
    {"explained diplomacy", hasExplainedDiplomacy, 10},
    {"supply and occupation", hasSupplyAndOccupation, 11},
    {"tactical organization", hasTacticalOrganization, 12},
    {"organized warfare", hasOrganizedWarfare, 13},
    {"combined operations", hasCombinedOperations, 14},
    {"tactical retreat", hasTacticalRetreat, 15},
    {"supply caravans", hasSupplyCaravans, 19},
};

TEST(RuleFeaturePredicates, HoldFromTheirFirstRevisionThrough22) {
    for (const Predicate& p : kPredicates) {
        for (int revision = 0; revision <= 255; ++revision) {
            // For siege warfare this expects false at 7, true from 8 through 22, and false again
            // from 23.
            EXPECT_EQ(p.test(static_cast<GameplayRevision>(revision)), revision >= p.first && revision <= 22)
                << p.name << " revision " << revision;
        }
    }
}

// Unlike the open-ended features, these three belong to exactly one revision each when asked
// through hasRuleFeature: 5, 6 and 7.
TEST(RuleFeaturePredicates, SingleRevisionFeaturesAndTheEnds) {
    const RuleFeature singles[] = {RuleFeature::ResearchLandscape, RuleFeature::CombinedArms,
                                   RuleFeature::SkirmisherTactics};
    for (int revision = 0; revision <= 255; ++revision) {
        const auto r = static_cast<GameplayRevision>(revision);
        EXPECT_EQ(hasRuleFeature(r, RuleFeature::ResearchLandscape), revision == 5) << revision;
        EXPECT_EQ(hasRuleFeature(r, RuleFeature::CombinedArms), revision == 6) << revision;
        EXPECT_EQ(hasRuleFeature(r, RuleFeature::SkirmisherTactics), revision == 7) << revision;
        EXPECT_EQ(hasRuleFeature(r, RuleFeature::LivingWorldGameplay), revision >= 2 && revision <= 22)
            << revision;
    }
    // Walks the enum by number, so it relies on the values from 0 to SupplyCaravans having no
    // gaps; features numbered after SupplyCaravans are not visited.
    for (int f = 0; f <= static_cast<int>(RuleFeature::SupplyCaravans); ++f) {
        const auto feature = static_cast<RuleFeature>(f);
        EXPECT_FALSE(hasRuleFeature(1, feature)) << f;
        const bool single = std::find(std::begin(singles), std::end(singles), feature) != std::end(singles);
        // At revision 22 the three single-revision features are long over, while the others
        // visited here still hold.
        EXPECT_EQ(hasRuleFeature(22, feature), !single) << f;
    }
    // Features add up: revision 5 keeps terrain movement from 3 and balanced score from 4 beside
    // its own research landscape.
    EXPECT_TRUE(hasTerrainMovement(5) && hasBalancedScore(5) &&
                hasRuleFeature(5, RuleFeature::ResearchLandscape));
    EXPECT_TRUE(hasTerrainMovement(8) && hasBalancedScore(8) && hasSiegeWarfare(8));
    // By revision 8 the single-revision feature of 5 is gone, although the lasting ones around it
    // remain.
    EXPECT_FALSE(hasRuleFeature(8, RuleFeature::ResearchLandscape));
}

// Spells out the version steps by hand. The numbers don't climb evenly, so one formula can't cover
// all revisions.
TEST(RuleFeatureVersions, FirstStreamAndStateVersionPerRevision) {
    for (int n = 1; n <= 22; ++n) {
        std::uint32_t stream = 0;
        std::uint32_t state = 0;
        if (n == 1) {
            // State stays 0 here. That is a real answer, distinct from the nullopt expected for
            // unknown revisions.
            stream = 9;
        } else if (n == 2) {
            stream = 23, state = 29;
        } else if (n <= 13) {
            // One new version per revision: 3 gives stream 24 and state 30, and 13 gives stream 34
            // and state 40.
            stream = n + 21, state = n + 27;
        } else if (n == 14) {
            // Stream 35 is skipped: the formula above would give 35 for revision 14, but its first
            // stream version is 36.
            stream = 36, state = 41;
        } else if (n <= 18) {
            // Revisions 15 to 18 share one pair of versions, so a version alone can't tell them
            // apart.
            stream = 37, state = 42;
        } else {
            stream = 38, state = 43;
        }
        const auto r = static_cast<GameplayRevision>(n);
        EXPECT_EQ(firstStreamVersionForRevision(r), stream) << n;
        EXPECT_EQ(firstStateVersionForRevision(r), state) << n;
        EXPECT_EQ(minimumStateVersionForRevision(r), state) << n;
        EXPECT_EQ(firstStreamFeatureGateFailing(r, stream), nullptr) << n;
        EXPECT_EQ(firstStateFeatureGateFailing(r, state), nullptr) << n;
        // One version lower must be refused. Revisions 1 and 2 are left out because no gate guards
        // them: revision 2 passes even at version 9, and for revision 1 the state version 0 minus
        // 1 would wrap around.
        if (n >= 3) {
            EXPECT_NE(firstStreamFeatureGateFailing(r, stream - 1), nullptr) << n;
            EXPECT_NE(firstStateFeatureGateFailing(r, state - 1), nullptr) << n;
        }
    }
    // The values on both sides of the known range, and the largest byte, have no first version at
    // all.
    for (const int n : {0, 23, 255}) {
        EXPECT_EQ(firstStreamVersionForRevision(static_cast<GameplayRevision>(n)), std::nullopt);
        EXPECT_EQ(firstStateVersionForRevision(static_cast<GameplayRevision>(n)), std::nullopt);
    }
}

// When a version is too old for several features, the first failing gate decides the message.
// Revision 9 at stream version 23 lacks several features, yet terrain movement is the one
// reported.
TEST(RuleFeatureGates, FirstFailingGateInEachCodecsOrder) {
    struct Case {
        int revision;
        std::uint32_t version;
        const char* stream;
        const char* state;
    };
    // Each version is tried as a stream version and as a state version, so one row can pass one
    // and fail the other: revision 6 at 31 is fine as a stream but needs state 33. Revision 9 at
    // state 31 goes straight to siege warfare, because the single-revision features of 5 to 7
    // don't apply to it. Revision 23 trips no gate, so a null result does not show that a revision
    // is known.
    const Case cases[] = {
        {1, 9, nullptr, nullptr},
        {2, 9, nullptr, nullptr},
        {3, 23, "terrain movement requires command stream version 24",
         "terrain movement requires state version 30"},
        {9, 23, "terrain movement requires command stream version 24",
         "terrain movement requires state version 30"},
        {5, 25, "research landscape requires command stream version 26",
         "terrain movement requires state version 30"},
        {6, 31, nullptr, "combined arms requires state version 33"},
        {9, 31, nullptr, "siege warfare requires state version 35"},
        {7, 27, "skirmisher tactics requires command stream version 28",
         "terrain movement requires state version 30"},
        {10, 30, "explained diplomacy requires command stream version 31",
         "balanced score requires state version 31"},
        {13, 33, "organized warfare requires command stream version 34",
         "siege warfare requires state version 35"},
        {14, 35, "combined operations requires command stream version 36",
         "city specialization requires state version 36"},
        {14, 40, nullptr, "combined operations requires state version 41"},
        {15, 35, "tactical retreat requires command stream version 37",
         "city specialization requires state version 36"},
        {15, 40, nullptr, "combined operations requires state version 41"},
        {16, 41, nullptr, "tactical retreat requires state version 42"},
        {19, 37, "supply caravans require command stream38",
         "supply and occupation requires state version 38"},
        {19, 42, nullptr, "supply caravans require state version43"},
        {22, 38, nullptr, "tactical organization requires state version 39"},
        {22, 43, nullptr, nullptr},
        {23, 9, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto r = static_cast<GameplayRevision>(c.revision);
        const RuleFeatureGate* stream = firstStreamFeatureGateFailing(r, c.version);
        const RuleFeatureGate* state = firstStateFeatureGateFailing(r, c.version);
        const std::string where =
            "revision " + std::to_string(c.revision) + " version " + std::to_string(c.version);
        EXPECT_EQ(stream ? std::string(stream->streamMessage) : "<none>", c.stream ? c.stream : "<none>")
            << where;
        EXPECT_EQ(state ? std::string(state->stateMessage) : "<none>", c.state ? c.state : "<none>") << where;
    }
}

TEST(ProjectStreamGates, EachProjectFromItsFirstVersion) {
    // Indexed by project; entry 0 only fills the place of a project that doesn't exist.
    const std::uint32_t firstVersion[16] = {0, 9, 9, 9, 9, 13, 14, 14, 20, 27, 27, 28, 28, 28, 29, 38};
    for (int project = 0; project <= 255; ++project) {
        const auto p = static_cast<std::uint8_t>(project);
        for (std::uint32_t version = 8; version <= 40; ++version) {
            // The range test must come first: it stops the evaluation before firstVersion is read
            // past its 16 entries.
            const bool expected = project >= 1 && project <= 15 && version >= firstVersion[project];
            EXPECT_EQ(isProjectAllowedAtStreamVersion(p, version), expected)
                << "project " << project << " version " << version;
        }
    }
    // The edges again as plain cases: project 8 opens at 20 and project 15 at 38.
    EXPECT_FALSE(isProjectAllowedAtStreamVersion(8, 19));
    EXPECT_TRUE(isProjectAllowedAtStreamVersion(8, 20));
    EXPECT_FALSE(isProjectAllowedAtStreamVersion(15, 37));
    EXPECT_TRUE(isProjectAllowedAtStreamVersion(15, 38));
}

// Era two takes arts 14 to 25 and era three 26 to 37, twelve each without overlap. Arts 2 to 13
// are selectable but belong to neither, and 0 and 1 can't be selected.
TEST(ArtGates, SelectableAndEraRanges) {
    for (int art = 0; art <= 255; ++art) {
        const auto a = static_cast<std::uint8_t>(art);
        EXPECT_EQ(isSelectableArt(a), art >= 2 && art <= 37) << art;
        EXPECT_EQ(isEraTwoArt(a), art >= 14 && art <= 25) << art;
        EXPECT_EQ(isEraThreeArt(a), art >= 26 && art <= 37) << art;
    }
}

} // namespace
} // namespace tavro::test
