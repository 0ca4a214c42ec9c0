/*
 * Decides whether an art mastered by a polity affects settlement rules, and grants 40 extra food
 * storage for art 8. Mastery comes from the polity's research record, and the revision check is
 * applied on top of it.
 */
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

namespace tavro {
namespace {

constexpr std::uint32_t kPottersKilnArt = 8;
constexpr std::uint32_t kPottersKilnStorage = 40;

} // namespace

bool SimulationState::hasMasteredArt(EntityId polity, std::uint32_t art) const {
    // A polity without a research record has mastered nothing.
    const ResearchState* research = findResearchState(researchStates_, polity);
    return research != nullptr && research->hasMastered(art);
}

// Art effects on settlement rules hold only under the late revisions.
bool SimulationState::artEffectActive(EntityId polity, std::uint32_t art) const {
    const GameplayRevision revision = matchRules_.gameplayRevision;
    return revision >= 18 && revision <= kLatestGameplayRevision && hasMasteredArt(polity, art);
}

// Under revision 17 the bonus is 0 even for a polity that has mastered the art.
std::uint32_t SimulationState::foodStorageBonus(EntityId polity) const {
    return artEffectActive(polity, kPottersKilnArt) ? kPottersKilnStorage : 0;
}

} // namespace tavro
