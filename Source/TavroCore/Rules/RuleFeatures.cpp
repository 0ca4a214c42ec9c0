/*
 * Answers which command stream and state versions can carry a campaign of a given gameplay
 * revision, or an order for a project. Revision questions read the feature gates and test them
 * over their first to last revision, while project questions read the settlement project table.
 * The functions are pure lookups with no shared mutable state, and returned gates point into the
 * constant table.
 */
#include "Rules/RuleFeatures.h"

#include "Rules/SettlementProjects.h"

#include <algorithm>
#include <array>

namespace tavro {

namespace {

constexpr std::uint32_t kFirstCommandStreamVersion = 9;

// Order decides which gate is reported: at revision 19 a version 35 stream fails on tactical
// retreat (37), though combined operations (36) fails too.
constexpr std::array<RuleFeature, 14> kStreamOrder{
    RuleFeature::TerrainMovement,      RuleFeature::BalancedScore,      RuleFeature::ResearchLandscape,
    RuleFeature::CombinedArms,         RuleFeature::SkirmisherTactics,  RuleFeature::SiegeWarfare,
    RuleFeature::CitySpecialization,   RuleFeature::ExplainedDiplomacy, RuleFeature::SupplyAndOccupation,
    RuleFeature::TacticalOrganization, RuleFeature::OrganizedWarfare,   RuleFeature::TacticalRetreat,
    RuleFeature::SupplyCaravans,       RuleFeature::CombinedOperations,
};

} // namespace

// Narrower than ruleFeatureInForce: at revision 6 research landscape still applies, yet this is
// false because its gate ends at revision 5.
bool hasRuleFeature(GameplayRevision revision, RuleFeature feature) {
    return ruleFeatureGate(feature).holdsFor(revision);
}

const RuleFeatureGate* firstStreamFeatureGateFailing(GameplayRevision revision, std::uint32_t streamVersion) {
    for (const RuleFeature feature : kStreamOrder) {
        const RuleFeatureGate& gate = ruleFeatureGate(feature);
        if (gate.holdsFor(revision) && streamVersion < gate.firstStreamVersion) {
            return &gate;
        }
    }
    return nullptr;
}

const RuleFeatureGate* firstStateFeatureGateFailing(GameplayRevision revision, std::uint32_t stateVersion) {
    for (const RuleFeatureGate& gate : RuleFeatureTable) {
        // Living-world gameplay has no state refusal message, so it is passed over. Rows with
        // version 0 can never fail, since no unsigned version is below 0.
        if (gate.feature != RuleFeature::LivingWorldGameplay && gate.holdsFor(revision) &&
            stateVersion < gate.firstStateVersion) {
            return &gate;
        }
    }
    return nullptr;
}

std::optional<std::uint32_t> firstStreamVersionForRevision(GameplayRevision revision) {
    if (!isSupportedGameplayRevision(revision)) {
        return std::nullopt;
    }
    // The floor for revision 1, where no gate holds. Revision 14 climbs to 36, and zero rows
    // cannot lower the maximum.
    std::uint32_t version = kFirstCommandStreamVersion;
    for (const RuleFeatureGate& gate : RuleFeatureTable) {
        if (gate.holdsFor(revision)) {
            version = std::max(version, gate.firstStreamVersion);
        }
    }
    return version;
}

std::optional<std::uint32_t> firstStateVersionForRevision(GameplayRevision revision) {
    if (!isSupportedGameplayRevision(revision)) {
        return std::nullopt;
    }
    // With no floor here, revision 1 yields 0, which differs from the empty result for an
    // unsupported revision.
    std::uint32_t version = 0;
    for (const RuleFeatureGate& gate : RuleFeatureTable) {
        if (gate.holdsFor(revision)) {
            version = std::max(version, gate.firstStateVersion);
        }
    }
    return version;
}

std::optional<std::uint32_t> firstStreamVersionForProject(std::uint8_t project) {
    if (const SettlementProjectRow* row = findSettlementProjectRow(project)) {
        return row->firstStreamVersion;
    }
    return std::nullopt;
}

bool isProjectAllowedAtStreamVersion(std::uint8_t project, std::uint32_t streamVersion) {
    const std::optional<std::uint32_t> first = firstStreamVersionForProject(project);
    // An unknown project is refused at every version; a Catapult passes from 29.
    return first.has_value() && streamVersion >= *first;
}

} // namespace tavro
