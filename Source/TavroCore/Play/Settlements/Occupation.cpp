/*
 * Answers whether a settlement has an occupation record and whether its present owner has a land
 * unit on its hex, both without changing state.
 */
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {

std::optional<OccupationRecord> SimulationState::occupationOf(EntityId settlement) const {
    const auto at =
        std::find_if(occupations().begin(), occupations().end(),
                     [settlement](const OccupationRecord& r) { return r.settlement == settlement; });
    if (at == occupations().end()) {
        return std::nullopt;
    }
    // The caller gets a copy, so it stays valid when the record is later erased.
    return *at;
}

// Only a land force of the current owner holds the town; ships in its harbour do not.
bool SimulationState::isSettlementGarrisoned(EntityId settlement) const {
    const Settlement* found = findSettlement(settlements(), settlement);
    if (found == nullptr) {
        // An unknown settlement counts as ungarrisoned instead of raising an error.
        return false;
    }
    return std::any_of(units().begin(), units().end(), [found](const Unit& unit) {
        return unit.ownerPolity == found->ownerPolity && unit.location == found->location &&
               unitKindMovementDomain(unit.kind) == static_cast<std::uint8_t>(MovementDomain::Land);
    });
}

} // namespace tavro
