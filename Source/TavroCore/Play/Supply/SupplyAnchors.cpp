/*
 * Turns a polity's settlements into the tiles its supply starts from, and a supply status into a
 * share of ammunition. On land an anchor is the settlement's own tile; for ships it is each
 * neighbouring ocean tile, so an inland settlement gives none.
 */
#include "Play/Supply/SupplyRules.h"

namespace tavro {

SupplyAnchors supplyAnchors(const WorldMap& map, const std::vector<Settlement>& settlements, EntityId polity,
                            bool naval) {
    SupplyAnchors result;
    for (const Settlement& settlement : settlements) {
        if (settlement.ownerPolity != polity) {
            continue;
        }
        // Set before any ocean tile is looked for, so a polity whose settlements all lie inland
        // still reports one while its naval anchors stay empty.
        result.hasSettlement = true;
        if (!naval) {
            result.anchors.push_back(SupplyAnchor{settlement.location, settlement.id});
            continue;
        }
        for (const HexCoord neighbour : hexNeighbours(settlement.location)) {
            const std::optional<SurfaceTile> surface = map.surfaceAt(neighbour);
            if (surface && surface->terrainClass == kTerrainOcean) {
                result.anchors.push_back(SupplyAnchor{neighbour, settlement.id});
            }
        }
    }
    return result;
}

std::uint8_t ammunitionResupply(std::uint8_t status, std::uint8_t fullAmmunition) {
    switch (static_cast<SupplyStatus>(status)) {
    case SupplyStatus::Supplied:
        return fullAmmunition;
    case SupplyStatus::Strained:
        // Adding one before halving rounds up, so 5 gives 3; the sum is an int, so 255 does not
        // wrap and gives 128.
        return static_cast<std::uint8_t>((fullAmmunition + 1) / 2);
    default:
        return 0;
    }
}

} // namespace tavro
