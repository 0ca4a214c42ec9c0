#include "Play/Movement/RouteFinding.h"
#include "Play/Supply/SupplyView.h"
#include "State/SimulationState.h"

#include <limits>

namespace tavro {

// A caravan road keeps to discovered land and goes around every foreign force or city in sight. It never
// takes to coastal water: a caravan standing on water could not be stored.
RouteResult SimulationState::caravanRoute(EntityId owner, EntityId caravan, HexCoord start,
                                          HexCoord target) const {
    const KnownTileSet* known = findKnownTileSet(polityKnowledge(), owner);
    KnownTileSet open = known != nullptr ? *known : KnownTileSet(owner, worldMap());
    const SupplyView view(*this, owner);
    const std::optional<std::uint64_t> startIndex = worldMap().tileIndex(start);
    const std::uint64_t tiles = worldMap().tileCount();
    for (std::uint64_t index = 0; index < tiles; ++index) {
        if (index != startIndex && view.seesForeignPresence(index)) {
            open.words[index / 64] &= ~(std::uint64_t{1} << (index % 64));
        }
    }
    const RouteMover mover{caravan, owner, start, std::numeric_limits<std::uint32_t>::max()};
    return findExplorerRoute(worldMap(), climate(), mover, open, target, gameplayRevision(), false);
}

} // namespace tavro
