#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

namespace tavro {

// Every diplomacy rule creates a pair's relation here, so a new one always starts at peace with
// nothing agreed and takes its sorted place.
DiplomaticRelation& SimulationState::diplomaticRelationFor(EntityId a, EntityId b) {
    return findOrInsertPolityPairRecord(diplomaticRelations(), a, b, [](EntityId low, EntityId high) {
        DiplomaticRelation relation;
        relation.lowPolity = low;
        relation.highPolity = high;
        return relation;
    });
}

} // namespace tavro
