/*
 * Answers what a polity's mastered arts change in play, from the mastered bits in its research
 * state. The match's gameplay revision is the first gate: under a revision without art effects
 * there is no storage bonus, farm claims never clash and sight is not refreshed. Only the sight
 * refresh writes anything, and it writes to the polities' known tiles.
 */
#include "Play/Settlements/FarmClaims.h"
#include "Rules/Arts.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementLimits.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {

bool SimulationState::hasMasteredArt(EntityId polity, std::uint32_t art) const {
    const ResearchState* research = findResearchState(researchStates_, polity);
    return research != nullptr && research->hasMastered(art);
}

bool SimulationState::artEffectActive(EntityId polity, std::uint32_t art) const {
    return hasArtEffects(matchRules_.gameplayRevision) && hasMasteredArt(polity, art);
}

std::uint32_t SimulationState::foodStorageBonus(EntityId polity) const {
    return artEffectActive(polity, kPottersKilnArt) ? kPottersKilnStorageBonus : 0;
}

bool SimulationState::farmClaimFree(EntityId settlement, HexCoord hex) const {
    // Without art effects a hex may be claimed by several settlements at once.
    if (!hasArtEffects(matchRules_.gameplayRevision)) {
        return true;
    }
    return std::none_of(settlements_.begin(), settlements_.end(), [&](const Settlement& other) {
        // The asking settlement is skipped, so a hex it already farms still counts as free for it.
        return other.id != settlement &&
               std::find(other.farms.begin(), other.farms.end(), hex) != other.farms.end();
    });
}

FarmClaims SimulationState::farmClaims() const {
    return FarmClaims(settlements_, hasArtEffects(matchRules_.gameplayRevision));
}

void SimulationState::refreshSettlementSight() {
    if (!hasArtEffects(matchRules_.gameplayRevision)) {
        return;
    }
    for (KnownTileSet& knowledge : polityKnowledge_) {
        const std::int32_t radius = settlementSightRadius(knowledge.owner);
        for (const Settlement& settlement : settlements_) {
            if (settlement.ownerPolity == knowledge.owner) {
                knowledge.revealRadius(worldMap_, settlement.location, radius);
            }
        }
    }
}

} // namespace tavro
