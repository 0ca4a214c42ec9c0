/*
 * Counts occupied settlements down towards recovery, one step per call for each garrisoned one,
 * and drops a record once its count reaches zero. Revisions without supply and occupation rules
 * are left alone.
 */
#include "Rules/Occupation.h"
#include "Rules/RuleFeatures.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

namespace tavro {

// A settlement recovers only while its new owner keeps a land force inside; without one the count waits.
void SimulationState::recoverOccupations() {
    if (!hasSupplyAndOccupation(gameplayRevision())) {
        return;
    }
    // An index is used because records are erased during the walk. After an erase the next record
    // slides into position i, so i moves on only when the current record stays.
    std::size_t i = 0;
    while (i < occupations().size()) {
        OccupationRecord& record = occupations()[i];
        const Settlement* settlement = findSettlement(settlements(), record.settlement);
        if (settlement == nullptr || !isSettlementGarrisoned(record.settlement)) {
            ++i;
            continue;
        }
        record.recoveryTurns = static_cast<std::uint8_t>(record.recoveryTurns - 1);
        // A count of 2 becomes 1 and the record stays; a count of 1 becomes 0, which reports the
        // recovery and ends it.
        if (record.recoveryTurns != 0) {
            ++i;
            continue;
        }
        // Built before the erase, since record refers into the list.
        appendDomainEvent(OccupationEvent{.settlement = settlement->id,
                                          .ownerPolity = settlement->ownerPolity,
                                          .location = settlement->location,
                                          .phase = kOccupationRecovered,
                                          .previousOwner = record.previousOwner,
                                          .recoveryTurns = 0,
                                          .garrisoned = 1,
                                          .productionPercent = kRecoveredProductionPercent,
                                          .happinessPenalty = 0});
        occupations().erase(occupations().begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace tavro
