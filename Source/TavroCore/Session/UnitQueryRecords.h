/*
 * Two value records carry query answers about one unit: its present combat, stacking and retreat
 * state, and the supply and healing it can expect. Flags and enumerations travel as raw bytes, and
 * equality is memberwise, so a newly added field takes part in comparison without further code.
 */
#pragma once

#include "Foundation/EntityId.h"
#include "State/RetreatOrder.h"

#include <cstdint>

namespace tavro {

struct UnitDetails {
    EntityId unit = 0;
    std::uint8_t kind = 0; // UnitKind
    std::uint8_t actionRules = 0;
    std::uint8_t usesAmmunition = 0;
    std::uint8_t ammunition = 0;
    std::uint8_t ammunitionCapacity = 0;
    std::uint8_t attacksLeft = 0;
    std::uint8_t attackBudget = 0;
    std::uint8_t reactionsLeft = 0;
    std::uint8_t reactionBudget = 0;
    std::uint8_t moved = 0;
    std::uint8_t canAttack = 0;
    std::uint8_t outOfAmmunition = 0;
    std::uint8_t mustDeploy = 0;
    std::uint64_t location = 0;
    std::uint8_t stackingRules = 0;
    std::uint8_t roleClass = 0; // AssaultSlot
    std::uint8_t stackCount = 0;
    std::uint8_t slotCapacity = 0;
    std::uint8_t retreatRules = 0;
    std::uint8_t hasRetreatOrder = 0;
    // Compared even when hasRetreatOrder is 0, so two details that differ only in an order not in
    // force are still unequal.
    RetreatOrder retreatOrder;

    friend bool operator==(const UnitDetails&, const UnitDetails&) = default;
};

// What resting would give a unit at the next upkeep.
struct RestForecast {
    EntityId unit = 0;
    std::uint8_t kind = 0;
    std::uint8_t supplyRules = 0;
    std::uint8_t supplyStatus = 0;
    std::uint8_t isolationCause = 0;
    std::uint8_t routeTiles = 0;
    std::uint8_t suppliedRange = 0;
    std::uint8_t strainedRange = 0;
    EntityId supplySource = 0;
    std::uint8_t isolationTurns = 0;
    std::uint8_t graceTurns = 0;
    std::int32_t nextUpkeepLoss = 0;
    std::uint32_t healInPosture = 0;
    std::uint32_t healWhenResting = 0;
    std::uint8_t ammunitionRestored = 0;
    std::uint8_t suppliedByCamp = 0;
    // 0, 0 is also the default, so the coordinates alone cannot show that a camp supplies the
    // unit; suppliedByCamp has to be read first.
    std::int32_t campQ = 0;
    std::int32_t campR = 0;
    std::uint16_t provisions = 0;

    friend bool operator==(const RestForecast&, const RestForecast&) = default;
};

} // namespace tavro
