#pragma once

#include "Rules/MatchRules.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavro {

constexpr bool hasTerrainMovement(GameplayRevision r) {
    return r >= 3 && r <= kLatestGameplayRevision;
}
constexpr bool hasBalancedScore(GameplayRevision r) {
    return r >= 4 && r <= kLatestGameplayRevision;
}
constexpr bool hasSiegeWarfare(GameplayRevision r) {
    return r >= 8 && r <= kLatestGameplayRevision;
}
constexpr bool hasCitySpecialization(GameplayRevision r) {
    return r >= 9 && r <= kLatestGameplayRevision;
}
constexpr bool hasExplainedDiplomacy(GameplayRevision r) {
    return r >= 10 && r <= kLatestGameplayRevision;
}
constexpr bool hasSupplyAndOccupation(GameplayRevision r) {
    return r >= 11 && r <= kLatestGameplayRevision;
}
constexpr bool hasTacticalOrganization(GameplayRevision r) {
    return r >= 12 && r <= kLatestGameplayRevision;
}
constexpr bool hasOrganizedWarfare(GameplayRevision r) {
    return r >= 13 && r <= kLatestGameplayRevision;
}
constexpr bool hasCombinedOperations(GameplayRevision r) {
    return r >= 14 && r <= kLatestGameplayRevision;
}
constexpr bool hasTacticalRetreat(GameplayRevision r) {
    return r >= 15 && r <= kLatestGameplayRevision;
}
constexpr bool hasSupplyCaravans(GameplayRevision r) {
    return r >= 19 && r <= kLatestGameplayRevision;
}

enum class RuleFeature : std::uint8_t {
    LivingWorldGameplay,
    TerrainMovement,
    BalancedScore,
    ResearchLandscape,
    CombinedArms,
    SkirmisherTactics,
    SiegeWarfare,
    CitySpecialization,
    ExplainedDiplomacy,
    SupplyAndOccupation,
    TacticalOrganization,
    OrganizedWarfare,
    CombinedOperations,
    TacticalRetreat,
    SupplyCaravans,
};

// A feature with the first stream and state versions that can carry a campaign that has it. Research
// landscape, combined arms and skirmisher tactics hold for their own revision only.
struct RuleFeatureGate {
    RuleFeature feature;
    GameplayRevision firstRevision;
    GameplayRevision lastRevision;
    std::uint32_t firstStreamVersion;
    std::uint32_t firstStateVersion;
    std::string_view streamMessage;
    std::string_view stateMessage;

    constexpr bool holdsFor(GameplayRevision revision) const {
        return revision >= firstRevision && revision <= lastRevision;
    }
};

bool hasRuleFeature(GameplayRevision revision, RuleFeature feature);

// The first feature of the revision that a command stream of the version cannot carry, in the order the
// stream codec tests them (combined operations last); living-world gameplay is not among them.
const RuleFeatureGate* firstStreamFeatureGateFailing(GameplayRevision revision, std::uint32_t streamVersion);

// The same for a canonical state version, in feature order (combined operations after organized warfare).
const RuleFeatureGate* firstStateFeatureGateFailing(GameplayRevision revision, std::uint32_t stateVersion);

// The first command stream and state versions that can carry a campaign of the revision; empty for a
// revision outside 1..22.
std::optional<std::uint32_t> firstStreamVersionForRevision(GameplayRevision revision);
std::optional<std::uint32_t> firstStateVersionForRevision(GameplayRevision revision);

// The first command stream version that may record an order for the project; empty when it is no project.
std::optional<std::uint32_t> firstStreamVersionForProject(std::uint8_t project);
bool isProjectAllowedAtStreamVersion(std::uint8_t project, std::uint32_t streamVersion);

constexpr bool isSelectableArt(std::uint8_t art) {
    return art >= 2 && art <= 37;
}
constexpr bool isEraTwoArt(std::uint8_t art) {
    return art >= 14 && art <= 25;
}
constexpr bool isEraThreeArt(std::uint8_t art) {
    return art >= 26 && art <= 37;
}

} // namespace tavro
