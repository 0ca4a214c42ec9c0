#pragma once

#include "Foundation/EntityId.h"
#include "Foundation/Fixed.h"
#include "Presentation/PresentationBuildStatus.h"
#include "Presentation/PresentationSnapshotShape.h"
#include "World/HexCoord.h"
#include "World/WorldMap.h"

#include <cstdint>

namespace tavro {
class SimulationState;
class PolitySight;
class WorldClimate;
struct KnownTileSet;
} // namespace tavro

namespace tavro::presentation_v6 {

inline constexpr std::uint8_t kTileUnknown = 0;
inline constexpr std::uint8_t kTileDiscovered = 1;
inline constexpr std::uint8_t kTileInSight = 2;

struct PresentationTile {
    HexCoord hex;
    std::uint8_t visibility = kTileUnknown;
    std::uint8_t terrainClass = 0;
    Fixed elevation;
    Fixed temperature;
    Fixed rainfall;
    std::uint8_t drainage = 6;
    std::uint8_t riverSize = 0;
    std::uint8_t freshwaterClass = 0;

    friend bool operator==(const PresentationTile&, const PresentationTile&) = default;
};

struct PresentationSettlement {
    EntityId id = 0;
    HexCoord location;
    std::uint32_t population = 0;
    std::uint8_t focus = 0; // SettlementFocus
    std::uint32_t expansionProgress = 0;
    EntityId owner = 0;
    std::uint8_t owned = 0;
    std::uint32_t defense = 0;
    std::uint32_t maximumDefense = 0;
    std::uint8_t project = 0; // SettlementProject
    std::uint32_t projectProgress = 0;
    std::uint32_t projectCost = 0;
    std::uint32_t production = 0;
    std::uint32_t turnsRemaining = 0;
    std::uint8_t storehouse = 0;
    std::uint8_t monument = 0;

    friend bool operator==(const PresentationSettlement&, const PresentationSettlement&) = default;
};

struct PresentationPopulationGroup {
    EntityId id = 0;
    HexCoord location;
    std::uint32_t size = 0;
    std::uint8_t cultureTag = 0;
    std::uint8_t occupationClass = 0;
    std::uint8_t associationKind = 0;
    EntityId associatedSettlement = 0;

    friend bool operator==(const PresentationPopulationGroup&, const PresentationPopulationGroup&) = default;
};

struct PresentationExplorer {
    EntityId id = 0;
    EntityId owner = 0;
    HexCoord location;
    std::uint32_t movement = 0;
    std::uint32_t maximumMovement = 0;

    friend bool operator==(const PresentationExplorer&, const PresentationExplorer&) = default;
};

struct PresentationUnit {
    EntityId id = 0;
    EntityId owner = 0;
    std::uint8_t owned = 0;
    std::uint8_t kind = 0; // UnitKind
    HexCoord location;
    std::uint32_t strength = 0;
    std::uint32_t health = 0;
    std::uint32_t maximumHealth = 0;
    std::uint32_t movement = 0;

    friend bool operator==(const PresentationUnit&, const PresentationUnit&) = default;
};

using PresentationSnapshot =
    presentation_detail::SnapshotShape<PresentationTile, PresentationSettlement, PresentationPopulationGroup,
                                       PresentationExplorer, PresentationUnit>;

// The tiles of a polity's view one at a time, in canonical order: the snapshot's own tiles, and those of a
// generation above that makes its tile records straight from them.
class PresentedTiles {
public:
    PresentedTiles(const SimulationState& state, EntityId polity, const PolitySight& sight);

    template <typename Visit> void forEach(Visit&& visit) const {
        std::uint64_t index = 0;
        map_.forEachSurfaceTile(
            [&](HexCoord hex, const SurfaceTile& surface) { visit(at(hex, index++, surface)); });
    }
    std::uint64_t count() const { return map_.tileCount(); }
    // The tile of one canonical index, as forEach gives it.
    PresentationTile tileAt(std::uint64_t index) const;

private:
    PresentationTile at(HexCoord hex, std::uint64_t index, const SurfaceTile& surface) const;

    const WorldMap& map_;
    const WorldClimate& climate_;
    const KnownTileSet* known_;
    const PolitySight& sight_;
};

// Whether a build makes the tile records or leaves them to the generation above it.
enum class TileRecords : std::uint8_t { Made, Left };

// Built: out holds the view of the state for the polity. Failed: out is untouched. Never throws.
PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  PresentationSnapshot& out);
// The same with the polity's sight already marked, which every generation above shares.
PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  const PolitySight& sight, PresentationSnapshot& out,
                                                  TileRecords tiles = TileRecords::Made);

// The production and turns the first snapshot format shows: people, the base and the Craft focus only.
std::uint32_t firstFormatProduction(std::uint32_t population, std::uint8_t focus, std::uint8_t revision);
std::uint32_t firstFormatTurnsRemaining(std::uint32_t cost, std::uint32_t progress, std::uint32_t production);

} // namespace tavro::presentation_v6
