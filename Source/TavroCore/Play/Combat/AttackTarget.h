#pragma once

#include "State/EntityRecords.h"
#include "World/HexCoord.h"

#include <vector>

namespace tavro {

// What an attack on a hex strikes: a settlement of another polity there (the first by id), else the
// lowest-id unit of another polity there. Units on a settlement's hex are its garrison and are never
// struck themselves. At most one of the two is set.
struct AttackTarget {
    const Settlement* settlement = nullptr;
    const Unit* unit = nullptr;
};

AttackTarget selectAttackTarget(const std::vector<Settlement>& settlements, const std::vector<Unit>& units,
                                EntityId issuer, HexCoord hex);

// The polity the attack is made on: the owner of the first unit of another polity on the hex, else the
// owner of the settlement; 0 when the hex holds neither.
EntityId defendingPolity(const AttackTarget& target, const std::vector<Unit>& units, EntityId issuer,
                         HexCoord hex);

} // namespace tavro
