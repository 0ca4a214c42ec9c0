/*
 * Event room held back for interceptions grows with the number of polities, if supply routes
 * apply.
 */
#include "Rules/RuleFeatures.h"
#include "Rules/Supply.h"
#include "State/SimulationState.h"

namespace tavro {

std::uint64_t SimulationState::reservedEventCapacity() const {
    return hasSupplyRoutes(gameplayRevision()) ? kInterceptionEventsPerPolity * polities_.size() : 0;
}

} // namespace tavro
