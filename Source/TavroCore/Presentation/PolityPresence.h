#pragma once

#include "Foundation/EntityId.h"

namespace tavro {
class SimulationState;
}

namespace tavro::presentation_detail {

// Whether the view is for a polity of the state; a view for any other id shows nothing of the realm.
bool polityExists(const SimulationState& state, EntityId polity);

} // namespace tavro::presentation_detail
