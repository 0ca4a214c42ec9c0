/*
 * Moves planned projects from ProductionQueues into settlements that have none, and handles
 * cancelling and quieted prompts. CheckProductionQueues submits the front entry and removes it
 * only once accepted; otherwise the entry stays and a note holds the reason. CancelProduction
 * replaces a running project itself, because the check leaves busy settlements alone. A quieted
 * prompt remembers the mastered arts of that moment and lapses when they change.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include <algorithm>
#include <vector>

namespace tavro::saga {
namespace {

using tavro::presentation_v9::PresentationSettlement;

// Only this revision lets a settlement stand without a project.
constexpr tavro::GameplayRevision kCancellingRevision = 22;

// The result points into the session's presentation, so use it at once and do not store it. It is
// null for an id that is not listed.
const PresentationSettlement* FindSettlement(const FTavroCampaignSession& Holder,
                                             tavro::EntityId Settlement) {
    for (const PresentationSettlement& Entry : Holder.GetPresentation().settlements) {
        if (Entry.id == Settlement) {
            return &Entry;
        }
    }
    return nullptr;
}

} // namespace

void ATavroPlayerController::CheckProductionQueues() {
    if (!Session->IsCampaignRunning() || IsMatchConcluded()) {
        return;
    }
    // The ids are copied out because the loop below erases from ProductionQueues. Sorting them
    // makes the orders go out by rising id, whatever order the container has.
    std::vector<tavro::EntityId> Settlements;
    Settlements.reserve(ProductionQueues.size());
    for (const auto& [Settlement, Queue] : ProductionQueues) {
        Settlements.push_back(Settlement);
    }
    std::sort(Settlements.begin(), Settlements.end());
    for (const tavro::EntityId Settlement : Settlements) {
        const PresentationSettlement* Entry = FindSettlement(*Session, Settlement);
        // A settlement that is gone or no longer owned loses its plan and its note together.
        if (Entry == nullptr || Entry->owned == 0) {
            ProductionQueues.erase(Settlement);
            ProductionQueueNotes.erase(Settlement);
            continue;
        }
        tavro::ProductionQueue& Queue = ProductionQueues[Settlement];
        if (Entry->project != 0 || Queue.count == 0) {
            continue;
        }
        const std::uint8_t Front = Queue.entries[0];
        if (!Session->Submit(tavro::SetProjectPayload{Settlement, Front})) {
            // The refused entry stays at the front, so the next check tries it again.
            ProductionQueueNotes[Settlement] =
                "Queue waiting: " + Session->DescribeSetProjectOrder(Settlement, Front);
            continue;
        }
        // With entries 5 and 7 queued, an accepted 5 leaves 7 at the front for the next time the
        // settlement has no project.
        Queue.removeAt(0);
        ProductionQueueNotes.erase(Settlement);
        if (Queue.count == 0) {
            // Queue refers into the map, so this erase has to be its last use.
            ProductionQueues.erase(Settlement);
        }
    }
}

std::vector<std::uint8_t> ATavroPlayerController::GetProductionQueue(tavro::EntityId Settlement) const {
    const auto Queue = ProductionQueues.find(Settlement);
    if (Queue == ProductionQueues.end() || !IsOwnSettlement(Settlement)) {
        return {};
    }
    // Only the first count entries belong to the plan; with a count of 2, entries 0 and 1 are
    // copied.
    return {Queue->second.entries.begin(),
            Queue->second.entries.begin() + static_cast<std::ptrdiff_t>(Queue->second.count)};
}

std::string ATavroPlayerController::GetProductionQueueNote(tavro::EntityId Settlement) const {
    const auto Note = ProductionQueueNotes.find(Settlement);
    if (Note == ProductionQueueNotes.end() || !IsOwnSettlement(Settlement)) {
        return {};
    }
    return Note->second;
}

bool ATavroPlayerController::CanCancelProduction(tavro::EntityId Settlement) const {
    if (!Session->IsCampaignRunning()) {
        return false;
    }
    const PresentationSettlement* Entry = FindSettlement(*Session, Settlement);
    return Entry != nullptr && Entry->owned != 0 &&
           Session->GetMatchRules().gameplayRevision == kCancellingRevision && Entry->project != 0;
}

bool ATavroPlayerController::CancelProduction(tavro::EntityId Settlement) {
    if (!CanCancelProduction(Settlement)) {
        return false;
    }
    const auto Queue = ProductionQueues.find(Settlement);
    const bool bHasFront = Queue != ProductionQueues.end() && Queue->second.count > 0;
    // Cancelling goes straight to the next planned project if there is one. Without a plan, 0 is
    // submitted and leaves the settlement without a project.
    const std::uint8_t Project = bHasFront ? Queue->second.entries[0] : 0;
    if (!Session->Submit(tavro::SetProjectPayload{Settlement, Project})) {
        return false;
    }
    if (bHasFront) {
        Queue->second.removeAt(0);
        if (Queue->second.count == 0) {
            ProductionQueues.erase(Queue);
        }
    }
    ProductionQueueNotes.erase(Settlement);
    CheckProductionQueues();
    RefreshPresentation(false);
    return true;
}

bool ATavroPlayerController::SetCityPromptsQuiet(tavro::EntityId Settlement, bool bQuiet) {
    if (!bQuiet) {
        // Lifting the quiet needs no idle settlement; the result tells whether there was a record
        // to remove.
        return QuietedCityPrompts.erase(Settlement) != 0;
    }
    if (!IsIdleOwnSettlement(Settlement)) {
        return false;
    }
    QuietedCityPrompts[Settlement] = Session->GetResearchState().masteredArts;
    return true;
}

bool ATavroPlayerController::AreCityPromptsQuiet(tavro::EntityId Settlement) const {
    const auto Quiet = QuietedCityPrompts.find(Settlement);
    // The masks must match exactly: quieted at binary 0011, the prompt returns once the mask is
    // 0111.
    return Quiet != QuietedCityPrompts.end() && IsIdleOwnSettlement(Settlement) &&
           Quiet->second == Session->GetResearchState().masteredArts;
}

} // namespace tavro::saga
