/*
 * Picks what an attack on a hex strikes and whose war it concerns. Both answers are read from the
 * lists passed in, and the pointers returned lead into those lists, so they last only while the
 * lists are unchanged.
 */
#include "Play/Combat/AttackTarget.h"

#include <algorithm>

namespace tavro {
namespace {

const Unit* firstForeignUnit(const std::vector<Unit>& units, EntityId issuer, HexCoord hex) {
    const auto at = std::find_if(units.begin(), units.end(), [&](const Unit& unit) {
        return unit.ownerPolity != issuer && unit.location == hex;
    });
    return at == units.end() ? nullptr : &*at;
}

} // namespace

AttackTarget selectAttackTarget(const std::vector<Settlement>& settlements, const std::vector<Unit>& units,
                                EntityId issuer, HexCoord hex) {
    const auto settlement = std::find_if(settlements.begin(), settlements.end(), [&](const Settlement& s) {
        return s.ownerPolity != issuer && s.location == hex;
    });
    if (settlement != settlements.end()) {
        return AttackTarget{.settlement = &*settlement};
    }
    // The unit list is ascending by id, so the first foreign unit is the lowest id.
    return AttackTarget{.unit = firstForeignUnit(units, issuer, hex)};
}

EntityId defendingPolity(const AttackTarget& target, const std::vector<Unit>& units, EntityId issuer,
                         HexCoord hex) {
    // The garrison's owner comes before the city's: if polity 5 has a unit in a city of polity 3,
    // the result is 5, although the city is what gets struck.
    if (const Unit* unit = firstForeignUnit(units, issuer, hex)) {
        return unit->ownerPolity;
    }
    return target.settlement != nullptr ? target.settlement->ownerPolity : 0;
}

} // namespace tavro
