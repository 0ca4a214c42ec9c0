/*
 * Picks one art for a rival polity that has no research under way and hands it to
 * applyChooseResearch. A general preference list supplies the default pick, which the victory
 * conditions of the match may then replace: first from the art band of the final era, then from
 * the wealth list. Each candidate goes through rivalCanResearch, so a replacement happens only
 * when the other list has an art open to this rival.
 */
#include "Play/Rival/RivalStrategicSteps.h"

#include "Rules/ResearchPacing.h"
#include "Rules/RivalStrategy.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <optional>

namespace tavro {

std::uint8_t SimulationState::currentResearchArt(EntityId polity) const {
    const ResearchState* research = findResearchState(researchStates_, polity);
    return research == nullptr ? 0 : research->currentArt;
}

bool SimulationState::rivalCanResearch(EntityId polity, std::uint8_t art) const {
    const ResearchState* research = findResearchState(researchStates_, polity);
    return research != nullptr && research->currentArt == 0 && artWithinFinalEra(art, matchRules_) &&
           research->isArtSelectable(art);
}

namespace {

template <typename Arts>
std::optional<std::uint8_t> firstResearchable(const SimulationState& state, EntityId rival,
                                              const Arts& arts) {
    for (const std::uint8_t art : arts) {
        if (state.rivalCanResearch(rival, art)) {
            return art;
        }
    }
    return std::nullopt;
}

} // namespace

void orderRivalResearch(SimulationState& state, EntityId rival) {
    if (state.currentResearchArt(rival) != 0) {
        return;
    }
    // With no preferred art open the step ends here, so the band and the wealth list below are not
    // consulted either.
    std::optional<std::uint8_t> pick = firstResearchable(state, rival, kRivalResearchPreference);
    if (!pick) {
        return;
    }
    const MatchRules& rules = state.matchRules();
    const bool conquest = rules.allows(VictoryCondition::Conquest);
    const bool mastery = rules.allows(VictoryCondition::Mastery);
    const bool wealth = rules.allows(VictoryCondition::Wealth);
    if (!conquest) {
        const ArtBand band = rivalResearchBand(rules.finalEra);
        // The counter is wider than std::uint8_t, so a band ending at 255 could not wrap it to 0
        // and loop forever.
        for (unsigned art = band.first; art <= band.last; ++art) {
            if (state.rivalCanResearch(rival, static_cast<std::uint8_t>(art))) {
                pick = static_cast<std::uint8_t>(art);
                break;
            }
        }
    }
    // With Conquest and Mastery both off, the wealth list applies even if Wealth is off too.
    // Coming last, it overrides a pick from the band.
    if (wealth || (!conquest && !mastery)) {
        if (const std::optional<std::uint8_t> trade = firstResearchable(state, rival, kRivalWealthResearch)) {
            pick = trade;
        }
    }
    state.applyChooseResearch(rival, *pick);
}

} // namespace tavro
