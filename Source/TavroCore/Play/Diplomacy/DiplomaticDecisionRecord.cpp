#include "State/SimulationState.h"

namespace tavro {

bool SimulationState::recordDiplomaticDecision(EntityId, EntityId, std::uint8_t, const DiplomaticAssessment&,
                                               std::uint8_t, bool) {
    // Pending: the decision joins the decider's history with its evidence (diplomatic memory).
    return false;
}

} // namespace tavro
