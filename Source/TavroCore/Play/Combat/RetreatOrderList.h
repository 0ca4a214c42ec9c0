#pragma once

#include "State/RetreatOrder.h"

#include <vector>

namespace tavro {

// The list holds at most one order per unit, by unit id: a new order replaces the unit's old one.
void putRetreatOrder(std::vector<RetreatOrder>& orders, const RetreatOrder& order);
void removeRetreatOrdersOf(std::vector<RetreatOrder>& orders, EntityId unit);
// The unit's order, the first with its id; null when it has none.
RetreatOrder* findRetreatOrder(std::vector<RetreatOrder>& orders, EntityId unit);

} // namespace tavro
