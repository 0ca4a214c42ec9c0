/*
 * Packs the controller's own state into the payload bytes that travel with a save, and puts linked
 * groups and production queues back from saved data. BuildSavePayload merges paused, standing and
 * auto-explore orders by unit id, adds the research plan, queues, introductions and groups, and
 * encodes the lot. The restore methods replace the live state rather than add to it.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/TavroSaveSidecarChecks.h"

#include "Rules/MatchRulesValidation.h"

#include <algorithm>
#include <map>

namespace tavro::saga {

std::vector<std::uint8_t> ATavroPlayerController::BuildSavePayload() const {
    FTavroSaveSidecar Parts;
    std::vector<FTavroSavedOrder> Paused;
    // A payload that cannot be decoded counts as no paused orders, so the save still goes ahead.
    if (!PausedSavePayload.empty() && !saga::DecodeSavedOrders(PausedSavePayload, Paused)) {
        Paused.clear();
    }
    // An active order replaces the paused one of its unit, and auto-explore wins over a journey.
    std::map<tavro::EntityId, FTavroSavedOrder> Orders;
    for (const FTavroSavedOrder& Order : Paused) {
        Orders[Order.Id] = Order;
    }
    for (const auto& [Id, Order] : StandingOrders) {
        Orders[Id] = {Id, Order.Kind, Order.Destination.q, Order.Destination.r};
    }
    for (const tavro::EntityId Id : AutoExploring) {
        // If unit 7 has a paused journey, a standing order and auto-explore, only {7, 3, 0, 0} is
        // left. Kind 3 is exploring, and the code that describes or resumes such an order does not
        // read its destination.
        Orders[Id] = {Id, 3, 0, 0};
    }
    Parts.Orders.reserve(Orders.size());
    for (const auto& [Id, Order] : Orders) {
        if (ValidateSavedOrder(Order, *Session)) {
            Parts.Orders.push_back(Order);
        }
    }

    Parts.ResearchPlan = ResearchPlan;

    for (const auto& [Settlement, Queue] : ProductionQueues) {
        // A city lost since it was planned is left out rather than failing the save.
        if (Queue.count == 0 || !IsOwnSettlement(Settlement)) {
            continue;
        }
        Parts.ProductionQueues.push_back(
            {Settlement,
             {Queue.entries.begin(), Queue.entries.begin() + static_cast<std::ptrdiff_t>(Queue.count)}});
    }

    Parts.Introductions.bPresent = UnitIntroductions.bPresent;
    Parts.Introductions.KnownCodes = UnitIntroductions.KnownCodes;
    Parts.Introductions.Pending = UnitIntroductions.Pending;

    std::map<tavro::EntityId, std::vector<tavro::EntityId>> Groups;
    // LinkedGroups maps each member to its group, so it is turned round here. The group's key is
    // not saved, only its members.
    for (const auto& [Member, Group] : LinkedGroups) {
        Groups[Group].push_back(Member);
    }
    for (auto& [Group, Members] : Groups) {
        if (Members.size() >= kMinGroupMembers && Members.size() <= kMaxGroupMembers) {
            // Sorted so that the saved order does not depend on how LinkedGroups is iterated.
            std::sort(Members.begin(), Members.end());
            Parts.LinkedGroups.push_back(std::move(Members));
        }
    }
    return saga::WriteSaveSidecar(Parts);
}

bool ATavroPlayerController::DecodeSavedOrders(const std::vector<std::uint8_t>& Block,
                                               std::vector<FTavroSavedOrder>& OutOrders) const {
    return saga::DecodeSavedOrders(Block, OutOrders);
}

std::vector<std::uint8_t>
ATavroPlayerController::WriteSaveSidecar(const std::vector<FTavroSavedOrder>& Orders) const {
    return saga::WriteSaveSidecar(Orders);
}

void ATavroPlayerController::RestoreSavedLinkedGroups(
    const std::vector<std::vector<tavro::EntityId>>& Groups) {
    LinkedGroups.clear();
    for (const std::vector<tavro::EntityId>& Group : Groups) {
        LinkUnitsAsGroup(Group);
    }
    // Checked once, after every saved group has been linked.
    RevalidateLinkedGroups();
}

void ATavroPlayerController::RestoreSavedProductionQueues(
    const std::vector<FTavroSavedProductionQueue>& Queues) {
    std::unordered_map<tavro::EntityId, tavro::ProductionQueue> Restored;
    const tavro::MatchRules& Rules = Session->GetMatchRules();
    for (const FTavroSavedProductionQueue& Saved : Queues) {
        tavro::ProductionQueue Queue;
        for (const std::uint8_t Project : Saved.Projects) {
            // Projects the match rules do not allow are dropped and the rest close up: 3, 9, 5
            // without 9 becomes 3, 5.
            if (tavro::isUnitTypeAvailable(Project, Rules)) {
                Queue.append(Project);
            }
        }
        if (Queue.count > 0) {
            Restored[Saved.Settlement] = Queue;
        }
    }
    // The whole map is replaced, so a queue that is not in the save disappears, and the notes on
    // the old queues go with it.
    ProductionQueues = std::move(Restored);
    ProductionQueueNotes.clear();
}

} // namespace tavro::saga
