/*
 * Builds the v6 snapshot, the view of the simulation state that one polity is allowed to have.
 * Tiles come from PresentedTiles, which reveals only what the polity knows, while settlements,
 * groups, explorers and units are filtered by ownership and sight in buildStep. Own settlements
 * are shown in full and foreign ones with most fields left at their defaults. Later generations
 * call the same builder with a shared sight and may ask it to leave the tiles out.
 */
#include "Presentation/PresentationSnapshotV6.h"

#include "Play/Visibility/PolitySight.h"
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/GuardedBuild.h"
#include "Presentation/PolityPresence.h"
#include "Rules/ExplorerMovement.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementLimits.h"
#include "Rules/SettlementProduction.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityIds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <stdexcept>

namespace tavro::presentation_v6 {
namespace {

// Accumulated runoff below these is a small river, then a river; above, a great river.
constexpr std::uint64_t kMediumRiverRunoff = 4096;
constexpr std::uint64_t kGreatRiverRunoff = 8192;
// One maximum for all unit kinds; it is written into each unit record.
constexpr std::uint32_t kUnitMaximumHealth = 100;

// Gives 0 for a tile without fresh water, whatever its runoff. For fresh water, a runoff of 4095
// gives 1, 4096 gives 2 and 8192 gives 3, since a value equal to a bound belongs to the larger
// size.
std::uint8_t riverSizeOf(const ClimateTile& climate) {
    if (climate.freshwaterClass != kFreshwaterFresh) {
        return 0;
    }
    if (climate.accumulatedRunoff < kMediumRiverRunoff) {
        return 1;
    }
    return climate.accumulatedRunoff < kGreatRiverRunoff ? 2 : 3;
}

// Joins the surface and climate of a tile the polity has discovered. Being in sight changes only
// the visibility field; terrain and climate are filled either way.
PresentationTile knownTile(const WorldClimate& climate, HexCoord hex, std::uint64_t index,
                           const SurfaceTile& surface, bool inSight) {
    // The map and the climate are separate stores joined by index, so the index is checked before
    // it is used. A mismatch in their sizes fails the build.
    if (index >= climate.tiles().size()) {
        throw std::logic_error("canonical world coordinate is out of bounds");
    }
    const ClimateTile& tileClimate = climate.tiles()[static_cast<std::size_t>(index)];
    PresentationTile tile;
    tile.hex = hex;
    tile.visibility = inSight ? kTileInSight : kTileDiscovered;
    tile.terrainClass = surface.terrainClass;
    tile.elevation = surface.elevation;
    tile.temperature = tileClimate.temperature;
    tile.rainfall = tileClimate.rainfall;
    // A flow direction is shown only for fresh water; other tiles report the terminal value even
    // if the climate holds a direction.
    tile.drainage =
        tileClimate.freshwaterClass == kFreshwaterFresh ? tileClimate.drainageDirection : kDrainageTerminal;
    tile.riverSize = riverSizeOf(tileClimate);
    tile.freshwaterClass = tileClimate.freshwaterClass;
    return tile;
}

// The full record for the polity's own settlement. The revision is needed because it decides
// whether the Craft focus counts towards production.
PresentationSettlement ownSettlement(const Settlement& s, std::uint8_t revision) {
    PresentationSettlement out;
    out.id = s.id;
    out.location = s.location;
    out.population = s.population;
    out.focus = s.focus;
    out.expansionProgress = s.expansionProgress;
    out.owner = s.ownerPolity;
    out.owned = 1;
    out.defense = static_cast<std::uint32_t>(s.defense);
    // The maximum is not read from the settlement but derived from its current population.
    out.maximumDefense = static_cast<std::uint32_t>(maxSettlementDefense(s.population));
    out.project = s.project;
    out.projectProgress = s.projectProgress;
    out.projectCost = projectProductionCost(s.project);
    out.production = firstFormatProduction(s.population, s.focus, revision);
    // Uses the cost and production set just above, so it has to come after both.
    out.turnsRemaining = firstFormatTurnsRemaining(out.projectCost, s.projectProgress, out.production);
    out.storehouse = s.storehouseMarker ? 1 : 0;
    out.monument = s.monumentMarker ? 1 : 0;
    return out;
}

// Shows only identity, place, population, owner and defence. Focus, project, production and
// buildings keep their defaults, and owned stays 0, so a reader must not take those zeros for
// facts about the settlement.
PresentationSettlement foreignSettlement(const Settlement& s) {
    PresentationSettlement out;
    out.id = s.id;
    out.location = s.location;
    out.population = s.population;
    out.owner = s.ownerPolity;
    out.defense = static_cast<std::uint32_t>(s.defense);
    out.maximumDefense = static_cast<std::uint32_t>(maxSettlementDefense(s.population));
    return out;
}

// Walks the explorers for each group asked about, and stops at the first match.
bool carriedByOwnExplorer(const SimulationState& state, EntityId polity, EntityId group) {
    return std::any_of(state.explorers().begin(), state.explorers().end(), [&](const Explorer& explorer) {
        return explorer.ownerPolity == polity && explorer.band == group;
    });
}

// An id of 0 means no association. An id that matches no settlement also gives false instead of
// failing.
bool associatedWithOwnSettlement(const SimulationState& state, EntityId polity,
                                 const PopulationGroup& group) {
    if (group.associatedSettlement == 0) {
        return false;
    }
    const Settlement* settlement = findSettlement(state.settlements(), group.associatedSettlement);
    return settlement != nullptr && settlement->ownerPolity == polity;
}

PresentationSnapshot buildStep(const SimulationState& state, EntityId polity, const PolitySight& sight,
                               TileRecords tiles) {
    presentation_detail::failIfArmed(presentation_detail::BuildKind::Snapshot, 6);
    PresentationSnapshot snapshot;
    const bool polityExists = presentation_detail::polityExists(state, polity);
    // Left skips the tile work and returns an empty list, for a caller that makes its own tile
    // records. This comes before the polity test, so an id without a polity still gets a full map
    // of unknown tiles.
    if (tiles == TileRecords::Made) {
        const PresentedTiles presented(state, polity, sight);
        snapshot.tiles.reserve(static_cast<std::size_t>(presented.count()));
        presented.forEach([&](const PresentationTile& tile) { snapshot.tiles.push_back(tile); });
    }
    snapshot.mapRadius = state.worldMap().radius();
    snapshot.populationsSeeded = state.populationsSeeded() ? 1 : 0;
    // An id that is not in the state is reported as 0, not echoed back.
    snapshot.playerPolity = polityExists ? polity : 0;
    snapshot.turn = state.turnCounter();
    snapshot.skirmish = state.skirmish() ? 1 : 0;
    snapshot.matchOutcome = state.matchOutcome();
    // Without a polity the map radius, turn and match fields are still given, but the entity lists
    // stay empty.
    if (!polityExists) {
        return snapshot;
    }
    const std::uint8_t revision = state.gameplayRevision();
    for (const Settlement& s : state.settlements()) {
        if (!presentation_detail::showsSettlement(state, polity, s)) {
            continue;
        }
        snapshot.settlements.push_back(s.ownerPolity == polity ? ownSettlement(s, revision)
                                                               : foreignSettlement(s));
    }
    for (const PopulationGroup& g : state.populationGroups()) {
        // Groups carried by the polity's explorers or tied to its settlements are shown even out
        // of sight; others need a visible location.
        if (carriedByOwnExplorer(state, polity, g.id) || associatedWithOwnSettlement(state, polity, g) ||
            sight.isVisible(g.location)) {
            snapshot.populationGroups.push_back(
                PresentationPopulationGroup{g.id, g.location, g.size, g.cultureTag, g.occupationClass,
                                            g.associationKind, g.associatedSettlement});
        }
    }
    // The limit depends on the polity's settlements and not on the explorer, so it is worked out
    // once for them all.
    const std::uint32_t maximumMovement = static_cast<std::uint32_t>(
        explorerMovementLimit(countWayfaringSettlements(state.settlements(), polity)));
    for (const Explorer& e : state.explorers()) {
        // Foreign explorers are left out even when their tile is in sight, unlike foreign units
        // below.
        if (e.ownerPolity == polity) {
            snapshot.explorers.push_back(
                PresentationExplorer{e.id, e.ownerPolity, e.location, e.currentMovement, maximumMovement});
        }
    }
    for (const Unit& u : state.units()) {
        const bool own = u.ownerPolity == polity;
        // A foreign unit in sight gets the same figures as an own one, including health and
        // movement; only the owned flag differs.
        if (own || sight.isVisible(u.location)) {
            snapshot.units.push_back(PresentationUnit{
                u.id, u.ownerPolity, static_cast<std::uint8_t>(own ? 1 : 0), u.kind, u.location, u.strength,
                static_cast<std::uint32_t>(u.health), kUnitMaximumHealth, u.currentMovement});
        }
    }
    return snapshot;
}

} // namespace

// The climate comes by index, as it is stored in canonical order too.
PresentedTiles::PresentedTiles(const SimulationState& state, EntityId polity, const PolitySight& sight)
    : map_(state.worldMap()), climate_(state.climate()),
      known_(presentation_detail::polityExists(state, polity)
                 ? findKnownTileSet(state.polityKnowledge(), polity)
                 : nullptr),
      sight_(sight) {}

// The hex and the index must name the same tile: the index selects knowledge, sight and climate,
// while the hex is only copied into the record. A tile that is not known keeps just its hex, so
// nothing about its terrain leaks into the view. A null known set makes the whole map unknown.
PresentationTile PresentedTiles::at(HexCoord hex, std::uint64_t index, const SurfaceTile& surface) const {
    if (known_ != nullptr && known_->containsIndex(index)) {
        return knownTile(climate_, hex, index, surface, sight_.isVisibleIndex(index));
    }
    PresentationTile unknown;
    unknown.hex = hex;
    return unknown;
}

PresentationTile PresentedTiles::tileAt(std::uint64_t index) const {
    const std::optional<HexCoord> hex = map_.coordinateAt(index);
    // An index with no coordinate is an error here, not an unknown tile.
    if (!hex) {
        throw std::logic_error("canonical world coordinate is out of bounds");
    }
    return at(*hex, index, *map_.surfaceAt(*hex));
}

// People count in whole steps of kPeoplePerProductionPoint, so a remainder adds nothing, and the
// base is given even at population 0. The Craft bonus also needs a revision with city
// specialization.
std::uint32_t firstFormatProduction(std::uint32_t population, std::uint8_t focus, std::uint8_t revision) {
    std::uint32_t production =
        population / kPeoplePerProductionPoint + static_cast<std::uint32_t>(kBaseSettlementProduction);
    if (focus == static_cast<std::uint8_t>(SettlementFocus::Craft) && hasCitySpecialization(revision)) {
        production += static_cast<std::uint32_t>(kCraftFocusProduction);
    }
    return production;
}

// Rounds up, because a turn that is only partly needed still has to pass. With cost 100, progress
// 40 and production 25, (60 + 24) / 25 gives 3 turns.
std::uint32_t firstFormatTurnsRemaining(std::uint32_t cost, std::uint32_t progress,
                                        std::uint32_t production) {
    // Also guards the subtraction and the division below. The result 0 covers both a finished
    // project and one that makes no progress, so it does not by itself mean finished.
    if (progress >= cost || production == 0) {
        return 0;
    }
    // The sum is made in 64 bits: cost 4294967295, progress 0 and production 2 reach 4294967296,
    // which would wrap to 0 in 32 bits.
    return static_cast<std::uint32_t>((std::uint64_t{cost} - progress + production - 1) / production);
}

PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  const PolitySight& sight, PresentationSnapshot& out,
                                                  TileRecords tiles) {
    return presentation_detail::guardedBuild(out, [&] { return buildStep(state, polity, sight, tiles); });
}

// Relies on the default tile argument, so this overload makes the tile records.
PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  PresentationSnapshot& out) {
    return presentation_detail::withPolitySight(state, polity, [&](const PolitySight& sight) {
        return buildPresentationSnapshot(state, polity, sight, out);
    });
}

} // namespace tavro::presentation_v6
