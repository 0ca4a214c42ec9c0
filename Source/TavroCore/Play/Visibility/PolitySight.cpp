/*
 * Builds a byte per tile for one polity by stamping the sight discs of its explorers, settlements
 * and units, then answers lookups from that array. It is a snapshot: a seer that moves later needs
 * a new object. It also keeps a pointer to the state's map, so the state must outlive it.
 */
#include "Play/Visibility/PolitySight.h"

#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"
#include "World/HexDisc.h"

#include <algorithm>

namespace tavro {
namespace {

void markDisc(const WorldMap& map, std::vector<std::uint8_t>& visible, HexCoord centre, std::int32_t radius) {
    if (radius < 0) {
        return;
    }
    // Works on runs of consecutive tile indices, and overlapping discs simply write 1 again.
    forEachTileIndexRunInDisc(map, centre, radius, [&](std::uint64_t first, std::uint64_t count) {
        std::fill_n(visible.begin() + static_cast<std::ptrdiff_t>(first), count, std::uint8_t{1});
    });
}

} // namespace

PolitySight::PolitySight(const SimulationState& state, EntityId polity)
    : map_(&state.worldMap()), visible_(state.worldMap().tileCount(), 0) {
    for (const Explorer& explorer : state.explorers()) {
        if (explorer.ownerPolity == polity) {
            markDisc(*map_, visible_, explorer.location, state.explorerSightRadius(explorer));
        }
    }
    const std::int32_t settlementSight = state.settlementSightRadius(polity);
    for (const Settlement& settlement : state.settlements()) {
        if (settlement.ownerPolity == polity) {
            markDisc(*map_, visible_, settlement.location, settlementSight);
        }
    }
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity == polity) {
            markDisc(*map_, visible_, unit.location, static_cast<std::int32_t>(unitKindSight(unit.kind)));
        }
    }
}

bool PolitySight::isVisible(HexCoord hex) const {
    // A hex off the map has no index and counts as unseen.
    const std::optional<std::uint64_t> index = map_->tileIndex(hex);
    return index && isVisibleIndex(*index);
}

} // namespace tavro
