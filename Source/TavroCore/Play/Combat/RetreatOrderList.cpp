/*
 * Keeps the retreat orders sorted by unit id, with one order for each unit. Insertion relies on
 * that order for its binary search, while lookup and removal scan the whole list and do not.
 */
#include "Play/Combat/RetreatOrderList.h"

#include <algorithm>

namespace tavro {
namespace {

std::vector<RetreatOrder>::iterator placeOf(std::vector<RetreatOrder>& orders, EntityId unit) {
    return std::ranges::lower_bound(orders, unit, {}, &RetreatOrder::unit);
}

} // namespace

void putRetreatOrder(std::vector<RetreatOrder>& orders, const RetreatOrder& order) {
    const auto place = placeOf(orders, order.unit);
    if (place != orders.end() && place->unit == order.unit) {
        *place = order;
    } else {
        // The lower bound is the first order with a larger id, so inserting before it keeps the
        // list sorted.
        orders.insert(place, order);
    }
}

void removeRetreatOrdersOf(std::vector<RetreatOrder>& orders, EntityId unit) {
    std::erase_if(orders, [unit](const RetreatOrder& order) { return order.unit == unit; });
}

RetreatOrder* findRetreatOrder(std::vector<RetreatOrder>& orders, EntityId unit) {
    const auto found = std::ranges::find(orders, unit, &RetreatOrder::unit);
    return found == orders.end() ? nullptr : &*found;
}

} // namespace tavro
