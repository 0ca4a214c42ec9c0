#include "Rules/Arts.h"
#include "Rules/ResearchYields.h"
#include "Rules/RuleFeatures.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <limits>

namespace tavro {

std::uint32_t SimulationState::researchPerTurn(EntityId polity) const {
    if (findResearchState(researchStates(), polity) == nullptr) {
        return 0;
    }
    const GameplayRevision revision = gameplayRevision();
    const bool starReckoning = hasArtYields(revision) && hasMasteredArt(polity, kStarReckoningArt);
    const bool learningCounts = hasCitySpecialization(revision);
    std::uint64_t points = kBaseResearchPerTurn;
    for (const Settlement& settlement : settlements()) {
        // An occupied town gives its new owner nothing to learn from, not even its focus.
        if (settlement.ownerPolity != polity || occupationOf(settlement.id)) {
            continue;
        }
        if (starReckoning) {
            points += kStarReckoningResearch;
        }
        if (learningCounts && settlement.focus == static_cast<std::uint8_t>(SettlementFocus::Learning)) {
            points += kLearningFocusResearch;
        }
    }
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(points, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace tavro
