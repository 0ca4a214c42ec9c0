#include "Presentation/PolityPresence.h"

#include "State/SimulationState.h"

#include <algorithm>

namespace tavro::presentation_detail {

bool polityExists(const SimulationState& state, EntityId polity) {
    return std::any_of(state.polities().begin(), state.polities().end(),
                       [polity](const Polity& p) { return p.id == polity; });
}

} // namespace tavro::presentation_detail
