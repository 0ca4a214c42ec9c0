/*
 * Decides which polities and settlements a view may show, by scanning the state's polities and
 * asking for discovered hexes.
 */
#include "Presentation/PolityPresence.h"

#include "State/SimulationState.h"

#include <algorithm>

namespace tavro::presentation_detail {

bool polityExists(const SimulationState& state, EntityId polity) {
    return std::any_of(state.polities().begin(), state.polities().end(),
                       [polity](const Polity& p) { return p.id == polity; });
}

bool showsSettlement(const SimulationState& state, EntityId polity, const Settlement& settlement) {
    // Discovery is enough here; the hex need not be in sight now.
    return settlement.ownerPolity == polity || state.isHexDiscovered(polity, settlement.location);
}

} // namespace tavro::presentation_detail
