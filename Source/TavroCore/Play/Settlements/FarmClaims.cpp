/*
 * Answers whether a settlement may work a hex, from a sorted list of farm claims that later
 * changes to the settlements do not reach. One hex can carry several claims, and it is free to a
 * settlement when there are none or each is its own.
 */
#include "Play/Settlements/FarmClaims.h"

#include <algorithm>

namespace tavro {

FarmClaims::FarmClaims(const std::vector<Settlement>& settlements, bool enforced) : enforced_(enforced) {
    if (!enforced_) {
        return;
    }
    for (const Settlement& settlement : settlements) {
        for (const HexCoord farm : settlement.farms) {
            claims_.emplace_back(farm.packed(), settlement.id);
        }
    }
    std::sort(claims_.begin(), claims_.end());
}

bool FarmClaims::freeFor(EntityId settlement, HexCoord hex) const {
    if (!enforced_) {
        return true;
    }
    const std::uint64_t key = hex.packed();
    auto at = std::lower_bound(claims_.begin(), claims_.end(), std::pair<std::uint64_t, EntityId>{key, 0});
    for (; at != claims_.end() && at->first == key; ++at) {
        if (at->second != settlement) {
            return false;
        }
    }
    return true;
}

} // namespace tavro
