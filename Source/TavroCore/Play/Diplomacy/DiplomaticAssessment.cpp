#include "State/SimulationState.h"

namespace tavro {

std::optional<DiplomaticAssessment> SimulationState::assessDiplomacy(EntityId, EntityId) const {
    // Pending: the forces each side sees along the frontier and the pair's standing (diplomatic memory).
    return std::nullopt;
}

} // namespace tavro
