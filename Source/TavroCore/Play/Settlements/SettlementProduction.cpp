/*
 * Turns a settlement's people, mood and focus into production points, then lowers them for an
 * occupation or, in a separate step, for a rival's difficulty.
 */
#include "Play/Settlements/SettlementProduction.h"

#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProduction.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {

std::uint32_t unhalvedSettlementProduction(const Settlement& settlement, GameplayRevision revision) {
    // Integer division, so people short of a full kPeoplePerProductionPoint add nothing.
    std::int64_t value = settlement.population / kPeoplePerProductionPoint + kBaseSettlementProduction +
                         productionHappinessModifier(settlement.happiness);
    // The floor of 1 comes before the craft bonus, so a miserable settlement still gets the whole
    // bonus on top.
    value = std::max<std::int64_t>(value, 1);
    if (hasCitySpecialization(revision) &&
        settlement.focus == static_cast<std::uint8_t>(SettlementFocus::Craft)) {
        value += kCraftFocusProduction;
    }
    return static_cast<std::uint32_t>(value);
}

std::uint32_t SimulationState::settlementProduction(const Settlement& settlement) const {
    const std::uint32_t value = unhalvedSettlementProduction(settlement, gameplayRevision());
    if (!occupationOf(settlement.id)) {
        return value;
    }
    // Multiplied before dividing to keep precision; a result that rounds down to 0 is raised to 1.
    return std::max<std::uint32_t>(value * kOccupiedProductionPercent / 100, 1);
}

std::uint32_t SimulationState::pacedProduction(const Settlement& settlement, std::uint32_t production) const {
    if (!skirmish() || settlement.ownerPolity == playerPolity()) {
        return production;
    }
    return rivalProductionScaled(production, matchDifficulty());
}

} // namespace tavro
