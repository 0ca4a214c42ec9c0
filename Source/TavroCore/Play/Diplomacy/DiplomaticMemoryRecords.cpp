/*
 * Finds or creates the one memory record that two polities share, and reads from it the half that
 * belongs to one of them.
 */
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

const DiplomaticMemory* SimulationState::findDiplomaticMemory(EntityId a, EntityId b) const {
    return findDiplomaticMemoryRecord(diplomaticMemory(), a, b);
}

std::optional<DiplomaticHistory> SimulationState::diplomaticMemoryOf(EntityId own, EntityId other) const {
    if (own == 0 || other == 0 || own == other || !havePolitiesMet(own, other)) {
        return std::nullopt;
    }
    const DiplomaticMemory* memory = findDiplomaticMemory(own, other);
    // A pair that has met but has no record yet reads as an empty history; nullopt is kept for a
    // zero id, the same polity twice, or peoples without contact.
    if (memory == nullptr) {
        return DiplomaticHistory{};
    }
    return memory->lowPolity == own ? memory->lowHistory : memory->highHistory;
}

} // namespace tavro
