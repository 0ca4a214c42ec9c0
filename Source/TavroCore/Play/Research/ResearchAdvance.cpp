/*
 * Adds one turn of research points to each polity's current art and, when the cost is met, masters
 * it and clears the choice. An empty result from progressAfterPoints is what counts as mastery.
 */
#include "Rules/Arts.h"
#include "Rules/ResearchPacing.h"
#include "State/SimulationState.h"

namespace tavro {

void SimulationState::researchAdvanceTurn() {
    for (ResearchState& research : researchStates()) {
        const std::uint8_t art = research.currentArt;
        if (art == 0) {
            continue;
        }
        const std::uint32_t cost = paceArtCost(art, matchRules().eraPacing);
        if (const std::optional<std::uint32_t> progress =
                progressAfterPoints(research.progress, researchPerTurn(research.polity), cost)) {
            research.progress = *progress;
            continue;
        }
        // The bit is set before the sight refresh below, which must already see the art as
        // mastered.
        research.masteredArts |= artBit(art);
        research.currentArt = 0;
        research.progress = 0;
        if (art == kWatchCairnsArt) {
            refreshSettlementSight();
        }
    }
}

} // namespace tavro
