#pragma once

#include "Rules/Arts.h"
#include "Rules/MatchRules.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProjectKind.h"
#include "Rules/UnitKinds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tavro {

// Production points a settlement may keep in reserve.
inline constexpr std::uint32_t kMaxProductionReserve = 40;

// One project kind: the unit kind it trains (0 none), the art it needs (0 none), its cost in production
// points, the first command stream version that may record an order for it, the first state version that
// may store a settlement working on it, the first gameplay revision under which it exists
// (kFirstGameplayRevision: every revision) and the trained unit's domain (0 when it trains none). A unit
// project takes its versions, revision and domain from its unit kind.
struct SettlementProjectRow {
    std::uint8_t project;
    std::uint8_t unitKind;
    std::uint8_t requiredArt;
    std::uint32_t cost;
    std::uint32_t firstStreamVersion;
    std::uint32_t firstStateVersion;
    GameplayRevision firstRevision;
    std::uint32_t domain;
};

// One unit project: the kind it trains, the art it needs (0 none), its cost in production points, the first
// command stream version that may record an order for it, and the trained unit's domain (1 land, 2 naval).
struct UnitProjectRow {
    std::uint8_t unitKind;
    std::uint8_t project;
    std::uint8_t requiredArt;
    std::uint32_t cost;
    std::uint32_t minimumCommandStreamVersion;
    std::uint32_t domain;
};

namespace project_table_detail {
using enum SettlementProject;
using Kind = UnitKind;

constexpr const UnitKindRow& kindRow(UnitKind kind) {
    for (const UnitKindRow& row : UnitKindTable) {
        if (row.kind == kind) {
            return row;
        }
    }
    throw "unit project of a kind missing from the unit kind table";
}

constexpr SettlementProjectRow trains(SettlementProject project, UnitKind kind, std::uint8_t art,
                                      std::uint32_t cost, std::uint32_t streamVersion) {
    const UnitKindRow& row = kindRow(kind);
    return {static_cast<std::uint8_t>(project),
            static_cast<std::uint8_t>(kind),
            art,
            cost,
            streamVersion,
            row.minStateVersion,
            static_cast<GameplayRevision>(row.minGameplayRevision),
            static_cast<std::uint32_t>(row.movementDomain)};
}

constexpr SettlementProjectRow builds(SettlementProject project, std::uint8_t art, std::uint32_t cost,
                                      std::uint32_t streamVersion, std::uint32_t stateVersion,
                                      GameplayRevision firstRevision) {
    return {static_cast<std::uint8_t>(project), 0, art, cost, streamVersion, stateVersion, firstRevision, 0};
}

// clang-format off
inline constexpr std::array<SettlementProjectRow, 15> table{{
    // project, unit kind or art, cost, stream version (buildings: and state version, first revision)
    trains(Warband,         Kind::Warband,         0,                 12,  9),
    builds(Storehouse,                             0,                 18,  9, 13, 1),
    builds(Monument,                               0,                 40,  9, 13, 1),
    builds(Farm,                                   0,                 14,  9, 13, 1),
    trains(Archer,          Kind::Archer,          kBowyeryArt,       16, 13),
    trains(WarGalley,       Kind::WarGalley,       0,                 16, 14),
    trains(SiegeShip,       Kind::SiegeShip,       0,                 24, 14),
    builds(Market,                                 kCoinageArt,       24, 20, 25, 1),
    trains(Spearline,       Kind::Spearline,       kBronzeCastingArt, 20, 27),
    trains(Swordband,       Kind::Swordband,       kIronSmeltingArt,  24, 27),
    trains(JavelinHunters,  Kind::JavelinHunters,  kTrappingArt,      14, 28),
    trains(Slingers,        Kind::Slingers,        kFlintknappingArt, 12, 28),
    trains(CompositeBowmen, Kind::CompositeBowmen, kCompositeBowsArt, 20, 28),
    trains(Catapult,        Kind::Catapult,        kSiegecraftArt,    30, 29),
    builds(SupplyCaravan,                          kWeavingArt,       16, 38, 43,
           ruleFeatureGate(RuleFeature::SupplyCaravans).firstRevision),
}};
// clang-format on

constexpr std::array<UnitProjectRow, 10> unitProjectRows() {
    std::array<UnitProjectRow, 10> rows{};
    std::size_t count = 0;
    for (const SettlementProjectRow& row : table) {
        if (row.unitKind != 0) {
            rows.at(count++) = {row.unitKind,           row.project, row.requiredArt, row.cost,
                                row.firstStreamVersion, row.domain};
        }
    }
    if (count != rows.size()) {
        throw "every unit kind is trained by one project";
    }
    return rows;
}

inline constexpr std::array<UnitProjectRow, 10> unitRows = unitProjectRows();
} // namespace project_table_detail

// Projects 1 to 15 in project order; row p - 1 is project p. The rules, the codecs and the city screens all
// read this one table.
inline constexpr const std::array<SettlementProjectRow, 15>& SettlementProjectTable =
    project_table_detail::table;

// The unit projects of that table, in unit kind order.
inline constexpr const std::array<UnitProjectRow, 10>& UnitProjectTable = project_table_detail::unitRows;

// What every known project has in common; unitRow is set for the unit projects only.
struct SettlementProjectDescriptor {
    std::uint8_t project;
    std::uint8_t requiredArt;
    std::uint32_t cost;
    const UnitProjectRow* unitRow;
};

// Null for a byte that is not a project (0 included).
constexpr const SettlementProjectRow* findSettlementProjectRow(std::uint8_t project) {
    for (const SettlementProjectRow& row : SettlementProjectTable) {
        if (row.project == project) {
            return &row;
        }
    }
    return nullptr;
}

const UnitProjectRow* findUnitProjectRow(std::uint8_t project);

// A descriptor for each of projects 1 to 15, empty otherwise (0 included); no revision, art or version test.
std::optional<SettlementProjectDescriptor> findSettlementProject(std::uint8_t project);

// Every lookup below answers a fixed value for a byte that is not a project.

// 0 for a byte that is not a project.
std::uint32_t projectProductionCost(std::uint8_t project);
// The art a project needs; 0 for none.
std::uint8_t projectRequiredArt(std::uint8_t project);
// A unit project whose unit sails.
bool isNavalProject(std::uint8_t project);
// Whether the project exists under the revision: buildings always, a unit project while its unit kind
// does, the Supply Caravan with the supply caravans rules.
bool projectAvailableInRevision(std::uint8_t project, GameplayRevision revision);
// The first state version that may store a settlement working on the project; empty for no project.
std::optional<std::uint32_t> firstStateVersionForProject(std::uint8_t project);
bool projectStorableAtVersion(std::uint8_t project, std::uint32_t stateVersion);

} // namespace tavro
