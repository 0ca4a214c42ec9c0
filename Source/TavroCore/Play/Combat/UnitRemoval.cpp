/*
 * Erases a unit together with its isolation records; an id that matches nothing leaves both lists
 * unchanged.
 */
#include "Play/Combat/UnitRemoval.h"

namespace tavro {

void removeUnit(std::vector<Unit>& units, std::vector<IsolationRecord>& isolations, EntityId unit) {
    std::erase_if(units, [unit](const Unit& record) { return record.id == unit; });
    std::erase_if(isolations, [unit](const IsolationRecord& record) { return record.unit == unit; });
}

} // namespace tavro
