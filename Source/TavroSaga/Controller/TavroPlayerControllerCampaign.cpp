/*
 * Handles replay checking, project previews and reordering of a city's production queue. The first
 * two pass straight to the session once their guards are met, while reordering edits the
 * controller's own ProductionQueues and then brings the dependent prompts and notes up to date.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include <algorithm>

namespace tavro::saga {

bool ATavroPlayerController::VerifyReplay() {
    if (IsMapInputBlocked()) {
        // Blocked input also yields true, so true does not prove that a check ran.
        return true;
    }
    return Session->VerifyReplay();
}

std::string ATavroPlayerController::PreviewSettlementProject(tavro::EntityId Settlement,
                                                             std::uint8_t Project) {
    if (Session == nullptr) {
        return "The session is unavailable.";
    }
    return Session->DescribeSetProjectOrder(Settlement, Project);
}

bool ATavroPlayerController::MoveProductionQueueEntry(tavro::EntityId Settlement, std::int32_t FromIndex,
                                                      std::int32_t ToIndex) {
    // Negative indexes must be refused before the casts below: -1 would become a huge unsigned
    // position.
    if (!Session->IsCampaignRunning() || Settlement == 0 || FromIndex < 0 || ToIndex < 0) {
        return false;
    }
    const presentation_v9::PresentationSnapshot& Snapshot = Session->GetPresentation();
    const bool bOwnCity =
        std::any_of(Snapshot.settlements.begin(), Snapshot.settlements.end(), [&](const auto& City) {
            return City.id == Settlement && City.owner == Snapshot.playerPolity;
        });
    const auto Queue = ProductionQueues.find(Settlement);
    // The tests short-circuit, so the queue is touched only for an own city that has one, and a
    // refused move leaves prompts and notes alone.
    if (!bOwnCity || Queue == ProductionQueues.end() ||
        !Queue->second.move(static_cast<std::uint64_t>(FromIndex), static_cast<std::uint64_t>(ToIndex))) {
        return false;
    }
    // A changed plan is a new plan: its quieted reminder and its waiting note no longer hold.
    QuietedCityPrompts.erase(Settlement);
    ProductionQueueNotes.erase(Settlement);
    CheckProductionQueues();
    RefreshPresentation(false);
    return true;
}

} // namespace tavro::saga
