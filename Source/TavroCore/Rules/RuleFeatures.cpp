#include "Rules/RuleFeatures.h"

#include "Rules/SettlementProjects.h"

#include <algorithm>
#include <array>

namespace tavro {

namespace {

constexpr std::uint32_t kFirstCommandStreamVersion = 9;

// In feature order; the stream codec takes combined operations last. States store the revision from
// the first version that can carry living-world gameplay, so that feature has no state refusal.
constexpr std::array<RuleFeatureGate, 15> kGates{{
    {RuleFeature::LivingWorldGameplay, 2, 22, 23, 29,
     "living-world gameplay requires command stream version 23", ""},
    {RuleFeature::TerrainMovement, 3, 22, 24, 30, "terrain movement requires command stream version 24",
     "terrain movement requires state version 30"},
    {RuleFeature::BalancedScore, 4, 22, 25, 31, "balanced score requires command stream version 25",
     "balanced score requires state version 31"},
    {RuleFeature::ResearchLandscape, 5, 5, 26, 32, "research landscape requires command stream version 26",
     "research landscape requires state version 32"},
    {RuleFeature::CombinedArms, 6, 6, 27, 33, "combined arms requires command stream version 27",
     "combined arms requires state version 33"},
    {RuleFeature::SkirmisherTactics, 7, 7, 28, 34, "skirmisher tactics requires command stream version 28",
     "skirmisher tactics requires state version 34"},
    {RuleFeature::SiegeWarfare, 8, 22, 29, 35, "siege warfare requires command stream version 29",
     "siege warfare requires state version 35"},
    {RuleFeature::CitySpecialization, 9, 22, 30, 36, "city specialization requires command stream version 30",
     "city specialization requires state version 36"},
    {RuleFeature::ExplainedDiplomacy, 10, 22, 31, 37,
     "explained diplomacy requires command stream version 31",
     "explained diplomacy requires state version 37"},
    {RuleFeature::SupplyAndOccupation, 11, 22, 32, 38,
     "supply and occupation requires command stream version 32",
     "supply and occupation requires state version 38"},
    {RuleFeature::TacticalOrganization, 12, 22, 33, 39,
     "tactical organization requires command stream version 33",
     "tactical organization requires state version 39"},
    {RuleFeature::OrganizedWarfare, 13, 22, 34, 40, "organized warfare requires command stream version 34",
     "organized warfare requires state version 40"},
    {RuleFeature::CombinedOperations, 14, 22, 36, 41,
     "combined operations requires command stream version 36",
     "combined operations requires state version 41"},
    {RuleFeature::TacticalRetreat, 15, 22, 37, 42, "tactical retreat requires command stream version 37",
     "tactical retreat requires state version 42"},
    {RuleFeature::SupplyCaravans, 19, 22, 38, 43, "supply caravans require command stream38",
     "supply caravans require state version43"},
}};

constexpr const RuleFeatureGate& gateOf(RuleFeature feature) {
    return kGates[static_cast<std::size_t>(feature)];
}

constexpr std::array<RuleFeature, 14> kStreamOrder{
    RuleFeature::TerrainMovement,      RuleFeature::BalancedScore,      RuleFeature::ResearchLandscape,
    RuleFeature::CombinedArms,         RuleFeature::SkirmisherTactics,  RuleFeature::SiegeWarfare,
    RuleFeature::CitySpecialization,   RuleFeature::ExplainedDiplomacy, RuleFeature::SupplyAndOccupation,
    RuleFeature::TacticalOrganization, RuleFeature::OrganizedWarfare,   RuleFeature::TacticalRetreat,
    RuleFeature::SupplyCaravans,       RuleFeature::CombinedOperations,
};

struct ProjectStreamVersion {
    std::uint8_t project;
    std::uint32_t firstStreamVersion;
};

// Projects that train no unit; unit projects take the version of their row.
constexpr std::array<ProjectStreamVersion, 5> kOtherProjectVersions{
    {{2, 9}, {3, 9}, {4, 9}, {8, 20}, {15, 38}}};

} // namespace

bool hasRuleFeature(GameplayRevision revision, RuleFeature feature) {
    return gateOf(feature).holdsFor(revision);
}

const RuleFeatureGate* firstStreamFeatureGateFailing(GameplayRevision revision, std::uint32_t streamVersion) {
    for (const RuleFeature feature : kStreamOrder) {
        const RuleFeatureGate& gate = gateOf(feature);
        if (gate.holdsFor(revision) && streamVersion < gate.firstStreamVersion) {
            return &gate;
        }
    }
    return nullptr;
}

const RuleFeatureGate* firstStateFeatureGateFailing(GameplayRevision revision, std::uint32_t stateVersion) {
    for (const RuleFeatureGate& gate : kGates) {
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
    std::uint32_t version = kFirstCommandStreamVersion;
    for (const RuleFeatureGate& gate : kGates) {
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
    std::uint32_t version = 0;
    for (const RuleFeatureGate& gate : kGates) {
        if (gate.holdsFor(revision)) {
            version = std::max(version, gate.firstStateVersion);
        }
    }
    return version;
}

std::optional<std::uint32_t> firstStreamVersionForProject(std::uint8_t project) {
    if (const UnitProjectRow* row = findUnitProjectRow(project)) {
        return row->minimumCommandStreamVersion;
    }
    for (const ProjectStreamVersion& other : kOtherProjectVersions) {
        if (other.project == project) {
            return other.firstStreamVersion;
        }
    }
    return std::nullopt;
}

bool isProjectAllowedAtStreamVersion(std::uint8_t project, std::uint32_t streamVersion) {
    const std::optional<std::uint32_t> first = firstStreamVersionForProject(project);
    return first.has_value() && streamVersion >= *first;
}

} // namespace tavro
