#pragma once

#include "Foundation/EntityId.h"

namespace tavro {
class SimulationState;
struct Settlement;
} // namespace tavro

namespace tavro::presentation_detail {

// Whether the view is for a polity of the state; a view for any other id shows nothing of the realm.
bool polityExists(const SimulationState& state, EntityId polity);

// Whether the view of an existing polity lists the settlement: its own, and the others it has discovered.
bool showsSettlement(const SimulationState& state, EntityId polity, const Settlement& settlement);

} // namespace tavro::presentation_detail
