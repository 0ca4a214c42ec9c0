#pragma once

#include "State/EntityRecords.h"
#include "State/SupplyRecords.h"

#include <vector>

namespace tavro {

// A destroyed formation leaves the list at once, with its isolation record; its id is never reused.
void removeUnit(std::vector<Unit>& units, std::vector<IsolationRecord>& isolations, EntityId unit);

} // namespace tavro
