#include "Rules/MatchDifficulty.h"
#include "Rules/SettlementLimits.h"
#include "State/SimulationState.h"

namespace tavro {

// The player's towns hold what their people can; in a skirmish the rival's follow the difficulty.
std::int64_t SimulationState::maxDefenseOf(const Settlement& settlement) const {
    const std::int64_t limit = maxSettlementDefense(settlement.population);
    if (skirmish_ && settlement.ownerPolity != playerPolity_) {
        return difficultyScaled(limit, matchDifficulty_);
    }
    return limit;
}

} // namespace tavro
