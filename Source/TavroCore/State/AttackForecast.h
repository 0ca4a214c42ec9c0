#pragma once

#include "Foundation/EntityId.h"
#include "World/HexCoord.h"

#include <cstdint>

namespace tavro {

// Everything an attack will do, computed without changing the state; the resolution applies exactly
// this.
struct AttackForecast {
    EntityId attacker = 0;
    EntityId defenderUnit = 0;       // 0 when a settlement is attacked
    EntityId defenderSettlement = 0; // 0 when a unit is attacked
    HexCoord target;
    std::int32_t attackerHealthBefore = 0;
    std::int32_t attackerHealthAfter = 0; // may be 0 or below
    std::int32_t defenderBefore = 0;      // the unit's health or the settlement's defense
    std::int32_t defenderAfter = 0;
    std::uint32_t attackStrength = 0;
    std::uint32_t defenseStrength = 0; // the unit's strength or the garrison's
    std::int32_t damage = 0;
    std::int32_t counterDamage = 0;
    bool attackerDestroyed = false;
    bool defenderDestroyed = false;
    bool settlementCaptured = false;
    std::uint32_t attackerMovementAfter = 0;
    std::uint8_t ammunitionSpent = 0;
    std::uint8_t attacksLeftAfter = 0;
    std::uint8_t responderAmmunitionSpent = 0;
    bool responderReacts = false;
    std::uint8_t responderReactionsAfter = 0;
    EntityId responder = 0; // the garrison unit that answered for a settlement

    friend bool operator==(const AttackForecast&, const AttackForecast&) = default;
};

} // namespace tavro
