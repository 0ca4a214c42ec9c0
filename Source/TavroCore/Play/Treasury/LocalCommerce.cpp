/*
 * Adds up the gold a settlement earns from a base amount and the yields of the hexes around it,
 * and sums this over a polity's unoccupied settlements.
 */
#include "Foundation/SaturatingAdd.h"
#include "Play/Settlements/FarmClaims.h"
#include "Rules/RuleFeatures.h"
#include "Rules/Treasury.h"
#include "State/SimulationState.h"

namespace tavro {

// Only the living-world rules have local commerce. A hex another settlement farms trades for that
// settlement, once art effects are in force.
std::uint64_t SimulationState::settlementLocalCommerce(const Settlement& settlement) const {
    return settlementLocalCommerce(settlement, farmClaims());
}

// Counts the settlement's own hex, its neighbours and its distant farms. A hex without a yield, or
// one the claims do not leave free for this settlement, adds nothing.
std::uint64_t SimulationState::settlementLocalCommerce(const Settlement& settlement,
                                                       const FarmClaims& claims) const {
    if (!hasLivingWorldGameplay(gameplayRevision())) {
        return 0;
    }
    std::uint64_t gold = kLocalCommerceTownGold;
    const auto addGoldOf = [&](HexCoord hex) {
        const std::optional<TileYield> yield = tileYield(hex, false, 0);
        if (yield && claims.freeFor(settlement.id, hex)) {
            gold = saturatingAdd(gold, yield->gold);
        }
    };
    addGoldOf(settlement.location);
    for (const HexCoord neighbour : hexNeighbours(settlement.location)) {
        addGoldOf(neighbour);
    }
    for (const HexCoord farm : settlement.farms) {
        // Nearer farms are skipped: with a limit above 1, a farm on a neighbouring hex has been
        // counted by the loop above and is not added twice.
        if (hexDistance(farm, settlement.location) >= kLocalCommerceFarFarmDistance) {
            addGoldOf(farm);
        }
    }
    return gold;
}

// An occupied settlement trades nothing for its new owner.
std::uint64_t SimulationState::localCommerceIncome(EntityId polity) const {
    std::uint64_t total = 0;
    // Worked out once and shared by all the settlements in the loop.
    const FarmClaims claims = farmClaims();
    for (const Settlement& settlement : settlements()) {
        if (settlement.ownerPolity == polity && !occupationOf(settlement.id)) {
            total = saturatingAdd(total, settlementLocalCommerce(settlement, claims));
        }
    }
    return total;
}

} // namespace tavro
