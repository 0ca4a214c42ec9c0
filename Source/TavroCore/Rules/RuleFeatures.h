#pragma once

#include "Rules/Arts.h"
#include "Rules/MatchRules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavro {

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
    // Rule changes of later revisions that need no newer stream or state version of their own.
    FinalEraLimits,
    ArtEffects,
    RivalPairDecisions,
    SupplyRoutes,
    FarmProjectStops,
    ProductionReserve,
    ArtYields,
    HomeSettlers,
};

// A feature with the first stream and state versions that can carry a campaign that has it (0: no
// version of its own). Its rules are in force from its first revision on; the version gate applies to
// revisions first..last, which for research landscape, combined arms and skirmisher tactics is their own
// revision only.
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
    constexpr bool inForceUnder(GameplayRevision revision) const {
        return revision >= firstRevision && revision <= kLatestGameplayRevision;
    }
};

namespace rule_feature_table_detail {
using enum RuleFeature;

// In feature order; the stream codec takes combined operations last. States store the revision from
// the first version that can carry living-world gameplay, so that feature has no state refusal.
// clang-format off
inline constexpr std::array<RuleFeatureGate, 23> table{{
    {LivingWorldGameplay,   2, 22, 23, 29, "living-world gameplay requires command stream version 23", ""},
    {TerrainMovement,       3, 22, 24, 30, "terrain movement requires command stream version 24",
                                           "terrain movement requires state version 30"},
    {BalancedScore,         4, 22, 25, 31, "balanced score requires command stream version 25",
                                           "balanced score requires state version 31"},
    {ResearchLandscape,     5,  5, 26, 32, "research landscape requires command stream version 26",
                                           "research landscape requires state version 32"},
    {CombinedArms,          6,  6, 27, 33, "combined arms requires command stream version 27",
                                           "combined arms requires state version 33"},
    {SkirmisherTactics,     7,  7, 28, 34, "skirmisher tactics requires command stream version 28",
                                           "skirmisher tactics requires state version 34"},
    {SiegeWarfare,          8, 22, 29, 35, "siege warfare requires command stream version 29",
                                           "siege warfare requires state version 35"},
    {CitySpecialization,    9, 22, 30, 36, "city specialization requires command stream version 30",
                                           "city specialization requires state version 36"},
    {ExplainedDiplomacy,   10, 22, 31, 37, "explained diplomacy requires command stream version 31",
                                           "explained diplomacy requires state version 37"},
    {SupplyAndOccupation,  11, 22, 32, 38, "supply and occupation requires command stream version 32",
                                           "supply and occupation requires state version 38"},
    {TacticalOrganization, 12, 22, 33, 39, "tactical organization requires command stream version 33",
                                           "tactical organization requires state version 39"},
    {OrganizedWarfare,     13, 22, 34, 40, "organized warfare requires command stream version 34",
                                           "organized warfare requires state version 40"},
    {CombinedOperations,   14, 22, 36, 41, "combined operations requires command stream version 36",
                                           "combined operations requires state version 41"},
    {TacticalRetreat,      15, 22, 37, 42, "tactical retreat requires command stream version 37",
                                           "tactical retreat requires state version 42"},
    {SupplyCaravans,       19, 22, 38, 43, "supply caravans require command stream38",
                                           "supply caravans require state version43"},
    // Research stops at the final era; mastered arts change settlement rules; the rival weighs every pair
    // of polities each turn; caravans travel and supply; a Farm with no free tile stops and each
    // settlement may write a ledger line a turn; switching projects keeps a production reserve; grain
    // cultivation and star reckoning add yields, a revision before the other art effects; the player's
    // settlers set out from their own town.
    {FinalEraLimits,       16, 22,  0,  0, "", ""},
    {ArtEffects,           18, 22,  0,  0, "", ""},
    {RivalPairDecisions,   18, 22,  0,  0, "", ""},
    {SupplyRoutes,         20, 22,  0,  0, "", ""},
    {FarmProjectStops,     21, 22,  0,  0, "", ""},
    {ProductionReserve,    22, 22,  0,  0, "", ""},
    {ArtYields,            17, 22,  0,  0, "", ""},
    {HomeSettlers,         22, 22,  0,  0, "", ""},
}};
// clang-format on

constexpr bool inFeatureOrder() {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].feature) != i) {
            return false;
        }
    }
    return true;
}
static_assert(inFeatureOrder());
} // namespace rule_feature_table_detail

// Every rule feature with its revisions and versions; row i is feature i.
inline constexpr const std::array<RuleFeatureGate, 23>& RuleFeatureTable = rule_feature_table_detail::table;

constexpr const RuleFeatureGate& ruleFeatureGate(RuleFeature feature) {
    return RuleFeatureTable[static_cast<std::size_t>(feature)];
}

// Whether the feature's rules apply under the revision: its first revision through the latest.
constexpr bool ruleFeatureInForce(GameplayRevision revision, RuleFeature feature) {
    return ruleFeatureGate(feature).inForceUnder(revision);
}

constexpr bool hasLivingWorldGameplay(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::LivingWorldGameplay);
}
constexpr bool hasTerrainMovement(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::TerrainMovement);
}
// Skyglass turns up on more tiles, though never on more mountains.
constexpr bool hasResearchLandscape(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::ResearchLandscape);
}
constexpr bool hasBalancedScore(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::BalancedScore);
}
// Layers, channels, protection and the rating contest apply.
constexpr bool hasCombinedArms(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::CombinedArms);
}
// Budgets and ammunition are spent; withdrawal and prepared shot apply.
constexpr bool hasSkirmisherTactics(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::SkirmisherTactics);
}
constexpr bool hasSiegeWarfare(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::SiegeWarfare);
}
constexpr bool hasCitySpecialization(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::CitySpecialization);
}
constexpr bool hasExplainedDiplomacy(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::ExplainedDiplomacy);
}
constexpr bool hasSupplyAndOccupation(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::SupplyAndOccupation);
}
constexpr bool hasTacticalOrganization(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::TacticalOrganization);
}
constexpr bool hasOrganizedWarfare(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::OrganizedWarfare);
}
constexpr bool hasCombinedOperations(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::CombinedOperations);
}
constexpr bool hasTacticalRetreat(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::TacticalRetreat);
}
constexpr bool hasSupplyCaravans(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::SupplyCaravans);
}
// Research and production stop at the campaign's final era.
constexpr bool hasFinalEraLimits(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::FinalEraLimits);
}
// Mastered arts change settlement, sight and route rules.
constexpr bool hasArtEffects(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::ArtEffects);
}
// The rival's diplomacy weighs every pair of polities each turn.
constexpr bool hasRivalPairDecisions(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::RivalPairDecisions);
}
// Caravans travel, load and supply camps, and a polity may keep only so many.
constexpr bool hasSupplyRoutes(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::SupplyRoutes);
}
// A Farm project with no free tile stops itself; each settlement may write a ledger line a turn.
constexpr bool hasFarmProjectStops(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::FarmProjectStops);
}
// Switching projects keeps a production reserve, project 0 cancels, and a settlement's own tile holds one
// more formation.
constexpr bool hasProductionReserve(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::ProductionReserve);
}

// Grain cultivation feeds a polity's farms and star reckoning adds research to its settlements, a revision
// before the other art effects.
constexpr bool hasArtYields(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::ArtYields);
}
// Herbal lore speeds the healing of resting units from the revision of the art yields.
constexpr bool hasHerbalLoreHealing(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::ArtYields);
}

// The player's settlers (and everyone's outside a skirmish) gather in their own town before setting out.
constexpr bool hasHomeSettlers(GameplayRevision r) {
    return ruleFeatureInForce(r, RuleFeature::HomeSettlers);
}

// Whether a campaign of the revision needs the feature's stream and state versions.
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

} // namespace tavro
