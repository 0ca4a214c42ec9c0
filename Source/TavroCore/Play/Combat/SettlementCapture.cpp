/*
 * Hands a settlement to its captor and brings everything tied to its ownership up to date.
 * captureSettlement first counts the loss in the diplomatic memory, then rewrites the settlement's
 * own fields, and then the occupation record, founding group and known tiles. The event goes out
 * with the final numbers, and the routes, farms and victory are looked at last, when the new
 * ownership is already in place.
 */
#include "Rules/Combat.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/Occupation.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementLimits.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tavro {
namespace {

// A polity at war keeps count of the cities it lost to the other.
void countCityLost(SimulationState& state, EntityId loser, EntityId captor) {
    DiplomaticMemory& memory = state.ensureDiplomaticMemory(loser, captor);
    // The two polities share one memory with a counter for each side. If 2 is the low polity and 5
    // loses a city to it, highCitiesLost grows.
    std::uint64_t& lost = loser == memory.lowPolity ? memory.lowCitiesLost : memory.highCitiesLost;
    if (lost == std::numeric_limits<std::uint64_t>::max()) {
        throw std::overflow_error("captured-city count exhausted");
    }
    ++lost;
}

void putOccupation(std::vector<OccupationRecord>& occupations, OccupationRecord record) {
    const auto at = std::lower_bound(occupations.begin(), occupations.end(), record.settlement,
                                     [](const OccupationRecord& existing, EntityId settlement) {
                                         return existing.settlement < settlement;
                                     });
    // The list is sorted by settlement id for this search. A settlement captured again gets its
    // record overwritten, so its previous owner and captured turn are those of the latest capture.
    if (at != occupations.end() && at->settlement == record.settlement) {
        *at = record;
    } else {
        occupations.insert(at, record);
    }
}

} // namespace

void SimulationState::captureSettlement(EntityId settlementId, EntityId newOwner) {
    Settlement* settlement = findSettlement(settlements_, settlementId);
    if (settlement == nullptr) {
        throw std::logic_error("captured settlement does not exist");
    }
    const EntityId previousOwner = settlement->ownerPolity;
    const GameplayRevision revision = gameplayRevision();
    // This runs before the owner changes, and a full counter throws here while the settlement is
    // still untouched.
    if (hasExplainedDiplomacy(revision) && areAtWar(previousOwner, newOwner)) {
        countCityLost(*this, previousOwner, newOwner);
        // Only the memory list grew, so the settlement pointer still holds.
    }

    const std::uint32_t before = settlement->population;
    // The division rounds the loss down: with a divisor of 2, a population of 7 would lose 3 and
    // keep 4. The lower limit of 1 keeps a captured settlement from ending up empty.
    const std::uint32_t after = std::max<std::uint32_t>(1, before - before / kCapturePopulationLossDivisor);
    // Read now because the focus is cleared below, before the answer is used.
    const bool wasWayfaring = settlement->focus == static_cast<std::uint8_t>(SettlementFocus::Wayfaring);
    settlement->ownerPolity = newOwner;
    // Stored food is cut to what the settlement can hold under the new owner's storage bonus, and
    // is never raised.
    settlement->storedFood = std::min(
        settlement->storedFood, storedFoodCapacity(settlement->storehouseMarker, foodStorageBonus(newOwner)));
    settlement->population = after;

    // Defense follows from the reduced population. Difficulty scales it only in a skirmish and
    // only for a captor other than the player, and the capture divisor is applied after that.
    std::int64_t defense = maxSettlementDefense(after);
    if (skirmish_ && newOwner != playerPolity_) {
        defense = difficultyScaled(defense, matchDifficulty_);
    }
    settlement->defense = static_cast<std::uint32_t>(defense / kCapturedDefenseDivisor);

    settlement->focus = 0;
    settlement->expansionProgress = 0;
    settlement->project = 0;
    settlement->projectProgress = 0;
    settlement->productionReserve = 0;
    // The limit is for the previous owner, who has just lost a wayfaring settlement.
    if (wasWayfaring) {
        limitExplorerMovementToWayfaring(previousOwner);
    }

    if (hasSupplyAndOccupation(revision)) {
        putOccupation(occupations_, OccupationRecord{.settlement = settlementId,
                                                     .previousOwner = previousOwner,
                                                     .capturedTurn = turnCounter_,
                                                     .recoveryTurns = kRecoveryTurnsAfterCapture});
    }
    // The founding group mirrors the settlement's population, so it must shrink by the same loss.
    for (PopulationGroup& group : populationGroups_) {
        if (group.associationKind == kFoundingGroup && group.associatedSettlement == settlementId) {
            group.size = after;
        }
    }
    // A captor without a set of known tiles gets no reveal.
    if (KnownTileSet* known = findKnownTileSet(std::span<KnownTileSet>(polityKnowledge_), newOwner)) {
        known->revealRadius(worldMap_, settlement->location, settlementSightRadius(newOwner));
    }
    appendDomainEvent(SettlementCapturedEvent{.settlement = settlementId,
                                              .previousOwner = previousOwner,
                                              .newOwner = newOwner,
                                              .location = settlement->location,
                                              .populationBefore = before,
                                              .populationAfter = after,
                                              .defenseAfter = settlement->defense});
    dropStaleCaravanRoutes();
    // The town's new owner changes whose farm reach counts around it.
    stopFarmsLeftWithoutTiles();
    evaluateVictory(false);
}

} // namespace tavro
