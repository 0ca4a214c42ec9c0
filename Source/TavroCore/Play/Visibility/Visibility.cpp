/*
 * Answers which hexes a polity sees now and which it has discovered, and checks that tiles in
 * sight are also discovered. Queries return false for what is unseen or unknown, while failed
 * checks throw SerializationError. The static checks work on lists passed in; the member checks
 * depend on this state's arts, caravans and knowledge, which must be in place before they run.
 */
#include "Foundation/SerializationError.h"
#include "Rules/Arts.h"
#include "Rules/Sight.h"
#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"
#include "World/HexDisc.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tavro {
namespace {

// The sign is tested first because -1 cast to unsigned becomes 4294967295, which would put the
// whole map in sight.
bool withinSight(HexCoord seer, HexCoord hex, std::int32_t radius) {
    return radius >= 0 && hexDistance(seer, hex) <= static_cast<std::uint32_t>(radius);
}

std::int32_t unitSight(const Unit& unit) {
    return static_cast<std::int32_t>(unitKindSight(unit.kind));
}

// True when the set holds every on-map tile within the radius; walks only the disc, in 64 bits so that
// a centre near the 32-bit edge cannot wrap.
bool discDiscovered(const WorldMap& map, const KnownTileSet& set, HexCoord centre, std::int32_t radius) {
    // A negative radius covers no tiles, so nothing can be missing.
    if (radius < 0) {
        return true;
    }
    return forEachTileIndexInDisc(map, centre, radius,
                                  [&](std::uint64_t index) { return set.containsIndex(index); });
}

} // namespace

// The caravan list is in explorer id order, so a search costs no more than its depth: the reader asks
// this once for every explorer.
bool SimulationState::isSupplyCaravan(EntityId explorer) const {
    // The search gives the first id not below the one asked for, so equality must still be tested:
    // among caravans 3 and 8, a search for 5 lands on 8. If the list lost its order, a caravan
    // could be missed and treated as an explorer with full sight.
    const auto at =
        std::lower_bound(supplyCaravans_.begin(), supplyCaravans_.end(), explorer,
                         [](const SupplyCaravan& caravan, EntityId id) { return caravan.caravan < id; });
    return at != supplyCaravans_.end() && at->caravan == explorer;
}

// Radius 0 still shows a caravan its own hex, since the distance there is 0.
std::int32_t SimulationState::explorerSightRadius(const Explorer& explorer) const {
    return isSupplyCaravan(explorer.id) ? 0 : kExplorerSight;
}

std::int32_t SimulationState::settlementSightRadius(EntityId polity) const {
    return artEffectActive(polity, kWatchCairnsArt) ? kResearchedSettlementSight : kSettlementSight;
}

bool SimulationState::isHexVisible(EntityId polity, HexCoord hex) const {
    // A hex off the map is never visible, even when it lies within a seer's radius.
    if (!worldMap_.contains(hex)) {
        return false;
    }
    for (const Explorer& explorer : explorers_) {
        if (explorer.ownerPolity == polity &&
            withinSight(explorer.location, hex, explorerSightRadius(explorer))) {
            return true;
        }
    }
    // Depends only on the polity, so it is worked out once for all its settlements.
    const std::int32_t settlementSight = settlementSightRadius(polity);
    for (const Settlement& settlement : settlements_) {
        if (settlement.ownerPolity == polity && withinSight(settlement.location, hex, settlementSight)) {
            return true;
        }
    }
    for (const Unit& unit : units_) {
        if (unit.ownerPolity == polity && withinSight(unit.location, hex, unitSight(unit))) {
            return true;
        }
    }
    return false;
}

// Only the stored knowledge is read: a hex in sight is not reported as discovered until it is in
// the set, and a polity without a set knows nothing.
bool SimulationState::isHexDiscovered(EntityId polity, HexCoord hex) const {
    const KnownTileSet* set = findKnownTileSet(polityKnowledge_, polity);
    return set != nullptr && set->contains(worldMap_, hex);
}

void SimulationState::checkKnowledgeCoversVisibility(const WorldMap& map,
                                                     const std::vector<KnownTileSet>& knowledge,
                                                     EntityId owner, HexCoord centre, std::int32_t radius,
                                                     std::string_view label) {
    const KnownTileSet* set = findKnownTileSet(knowledge, owner);
    // A missing record gets its own message, so it can be told from a record that merely lacks
    // tiles.
    if (set == nullptr) {
        throw SerializationError(std::string(label) + " owner has no polity knowledge record");
    }
    if (!discDiscovered(map, *set, centre, radius)) {
        throw SerializationError("discovered bitset omits current " + std::string(label) + " visibility");
    }
}

void SimulationState::checkVisibleTilesDiscovered(const WorldMap& map,
                                                  const std::vector<KnownTileSet>& knowledge,
                                                  const std::vector<Settlement>& settlements,
                                                  const std::vector<Explorer>& explorers,
                                                  const std::vector<Unit>& units,
                                                  std::uint32_t stateVersion) {
    // This pass gives every explorer the full radius, which would be too strict for a caravan with
    // sight 0. checkExplorerSightDiscovered uses the actual radius instead.
    if (stateVersion < kNewestStateVersion) {
        for (const Explorer& explorer : explorers) {
            checkKnowledgeCoversVisibility(map, knowledge, explorer.ownerPolity, explorer.location,
                                           kExplorerSight, "explorer");
        }
    }
    for (const Settlement& settlement : settlements) {
        // A settlement with owner 0 has no polity whose knowledge could be checked. The others are
        // held to the basic radius here, whatever arts their owner has;
        // checkResearchedSettlementSightDiscovered covers the researched one.
        if (settlement.ownerPolity != 0) {
            checkKnowledgeCoversVisibility(map, knowledge, settlement.ownerPolity, settlement.location,
                                           kSettlementSight, "settlement");
        }
    }
    // Units have no such exemption: an owner without a knowledge record makes the check throw.
    for (const Unit& unit : units) {
        checkKnowledgeCoversVisibility(map, knowledge, unit.ownerPolity, unit.location, unitSight(unit),
                                       "unit");
    }
}

// An owner without a knowledge set has discovered nothing, so it fails on the same omission.
void SimulationState::checkExplorerSightDiscovered(const Explorer& explorer) const {
    const KnownTileSet* set = findKnownTileSet(polityKnowledge_, explorer.ownerPolity);
    const KnownTileSet nothingKnown;
    if (!discDiscovered(worldMap_, set != nullptr ? *set : nothingKnown, explorer.location,
                        explorerSightRadius(explorer))) {
        throw SerializationError("discovered bitset omits current explorer visibility");
    }
}

void SimulationState::checkExplorerStandsOnHabitableTile(const Explorer& explorer) const {
    const auto surface = worldMap_.surfaceAt(explorer.location);
    // Land passes at once, whatever the owner knows. Any other terrain, or a location without a
    // surface, goes on to the water rule.
    if (surface && surface->terrainClass == kTerrainLand) {
        return;
    }
    const KnownTileSet* set = findKnownTileSet(polityKnowledge_, explorer.ownerPolity);
    // All three must hold: the art is active, the owner has a knowledge set, and the tile is
    // coastal water known to that set. The null test comes before the set is dereferenced.
    if (!artEffectActive(explorer.ownerPolity, kDugoutCanoesArt) || set == nullptr ||
        !isKnownCoastalWater(worldMap_, *set, explorer.location)) {
        throw SerializationError("explorer location is not habitable Land or researched known coastal Ocean");
    }
}

void SimulationState::checkResearchedSettlementSightDiscovered(const Settlement& settlement) const {
    // Without the art the basic radius applies, which checkVisibleTilesDiscovered tests.
    if (settlement.ownerPolity == 0 || !artEffectActive(settlement.ownerPolity, kWatchCairnsArt)) {
        return;
    }
    const KnownTileSet* set = findKnownTileSet(polityKnowledge_, settlement.ownerPolity);
    // A missing knowledge set fails with the same message as an incomplete one.
    if (set == nullptr || !discDiscovered(worldMap_, *set, settlement.location,
                                          settlementSightRadius(settlement.ownerPolity))) {
        throw SerializationError("discovered bitset omits researched city visibility");
    }
}

} // namespace tavro
