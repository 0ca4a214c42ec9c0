#include "State/DiplomaticMemory.h"
#include "State/PolityPairSearch.h"
#include "State/SimulationState.h"

namespace tavro {

// A pair's memory starts with no proposal, no waits and no losses, at its sorted place.
DiplomaticMemory& SimulationState::ensureDiplomaticMemory(EntityId a, EntityId b) {
    return findOrInsertPolityPairRecord(diplomaticMemory(), a, b, [](EntityId low, EntityId high) {
        DiplomaticMemory memory;
        memory.lowPolity = low;
        memory.highPolity = high;
        return memory;
    });
}

} // namespace tavro
