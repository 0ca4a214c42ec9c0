/*
 * Holds saved orders and production queues against the state of a campaign session. An order is
 * judged by its kind, which decides who must own it and whether its destination counts. The list
 * checks stop at the first entry that fails and accept an empty list.
 */
#include "TavroSaga/Controller/TavroSaveSidecarChecks.h"

#include <algorithm>
#include <cstdlib>

namespace tavro::saga {
namespace {

bool IsOwnUnit(const FTavroCampaignSession& Holder, tavro::EntityId Id) {
    const auto& Units = Holder.GetPresentation().units;
    return std::any_of(Units.begin(), Units.end(),
                       [Id](const auto& Unit) { return Unit.id == Id && Unit.owned != 0; });
}

// Q, R and Q + R are the three hex axes, so the largest magnitude is the distance from the centre.
// With radius 3, (3, -3) is on the map, but (2, 2) is not, as its sum is 4. The 64-bit copies keep
// the sum from overflowing.
bool IsOnMap(const FTavroSavedOrder& Order, std::int32_t Radius) {
    const std::int64_t Q = Order.DestinationQ;
    const std::int64_t R = Order.DestinationR;
    return std::max({std::llabs(Q), std::llabs(R), std::llabs(Q + R)}) <= Radius;
}

} // namespace

bool ValidateSavedOrder(const FTavroSavedOrder& Order, const FTavroCampaignSession& Holder) {
    // Without a running campaign the radius is 0, so a journey can only end at (0, 0).
    const std::int32_t Radius = Holder.IsCampaignRunning() ? Holder.GetMapRadius() : 0;
    switch (Order.Kind) {
    case 1:
        return Holder.IsSettlerParty(Order.Id) && IsOnMap(Order, Radius);
    case 2:
        return IsOwnUnit(Holder, Order.Id) && IsOnMap(Order, Radius);
    // Kind 3 has no journey, so its coordinates are ignored.
    case 3:
        return IsOwnUnit(Holder, Order.Id);
    default:
        return false;
    }
}

bool ValidateSavedOrders(const std::vector<FTavroSavedOrder>& Orders, const FTavroCampaignSession& Holder) {
    return std::all_of(Orders.begin(), Orders.end(), [&Holder](const FTavroSavedOrder& Order) {
        return ValidateSavedOrder(Order, Holder);
    });
}

bool ValidateSavedProductionQueues(const std::vector<FTavroSavedProductionQueue>& Queues,
                                   const FTavroCampaignSession& Holder) {
    const auto& Settlements = Holder.GetPresentation().settlements;
    return std::all_of(Queues.begin(), Queues.end(), [&](const FTavroSavedProductionQueue& Queue) {
        return std::any_of(Settlements.begin(), Settlements.end(), [&](const auto& Settlement) {
            return Settlement.id == Queue.Settlement && Settlement.owned != 0;
        });
    });
}

} // namespace tavro::saga
