#pragma once

#include "Presentation/PresentationSnapshotV7.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <optional>
#include <vector>

namespace tavro::presentation_v8 {

using presentation_v7::PresentationExplorer;
using presentation_v7::PresentationPopulationGroup;
using presentation_v7::PresentationUnit;

// Adds the yields the player would get from a known tile, and whether a farm shows on it.
struct PresentationTile : presentation_v7::PresentationTile {
    std::uint32_t food = 0;
    std::uint32_t gold = 0;
    std::uint32_t science = 0;
    std::uint8_t resource = 0; // ResourceKind
    std::uint8_t farm = 0;

    friend bool operator==(const PresentationTile&, const PresentationTile&) = default;
};

// Adds the food of the player's settlements for the coming turn.
struct PresentationSettlement : presentation_v7::PresentationSettlement {
    std::uint32_t foodIncome = 0;
    std::uint32_t consumption = 0;
    std::int64_t netFood = 0;
    std::uint32_t storedFood = 0;
    std::uint32_t storageCapacity = 0;
    std::uint8_t growthExpected = 0;
    std::uint32_t turnsToGrowth = 0;
    std::uint8_t starvationExpected = 0;
    std::uint32_t turnsToStarvation = 0;

    friend bool operator==(const PresentationSettlement&, const PresentationSettlement&) = default;
};

using PresentationSnapshot =
    presentation_detail::SnapshotShape<PresentationTile, PresentationSettlement, PresentationPopulationGroup,
                                       PresentationExplorer, PresentationUnit>;

// What a snapshot's tile records were made from. A later build for the same world and polity rewrites only
// the tiles whose knowledge or sight changed, and every farm tile, in place of the whole map.
struct TileBasis {
    WorldMap map{0};      // shares the surface the records were made from
    WorldClimate climate; // likewise the climate
    EntityId polity = 0;
    std::uint8_t revision = 0;
    bool knows = false; // whether the polity had a knowledge set
    std::vector<std::uint64_t> knownWords;
    std::vector<std::uint8_t> visible;
    std::vector<HexCoord> farms; // the farms shown, sorted
};

// The tile records of a snapshot given up, for the next build to write into: with their basis, the build
// rewrites only what changed since; without, it uses their memory alone.
struct ReusedTiles {
    std::vector<PresentationTile> tiles;
    std::optional<TileBasis> basis;
};

PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  PresentationSnapshot& out);
// Built: basis, when given, holds what the tile records were made from.
PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  const PolitySight& sight, PresentationSnapshot& out,
                                                  ReusedTiles reused = {}, TileBasis* basis = nullptr);

} // namespace tavro::presentation_v8
