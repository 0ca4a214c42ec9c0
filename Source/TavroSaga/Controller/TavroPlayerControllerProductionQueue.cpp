/*
 * Adds and removes planned projects in a settlement's production queue and explains refused
 * additions. A successful edit drops the quieted prompt and the old note, then runs
 * CheckProductionQueues before refreshing. That check can submit the front entry at once, so the
 * queue may be shorter on return than right after the edit.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "Rules/MatchRulesValidation.h"

namespace tavro::saga {
namespace {

constexpr const char* kNotOwnCity = "Choose a city you control before planning production.";
constexpr const char* kBeyondFinalEra = "That project is beyond this campaign's final era.";
constexpr const char* kQueueFull = "The production queue already has 10 planned entries. Remove one first.";
constexpr const char* kNotSupported = "That production project is not supported.";

} // namespace

bool ATavroPlayerController::EditProductionQueue(tavro::EntityId Settlement, std::uint8_t Project,
                                                 std::string* OutMessage) {
    const bool bOwnCity = Settlement != 0 && IsOwnSettlement(Settlement);
    const auto Refuse = [&](const char* Message) {
        if (OutMessage != nullptr) {
            *OutMessage = Message;
        }
        // The city decisions screen shows the reason under the queue of an own city.
        if (bOwnCity) {
            ProductionQueueNotes[Settlement] = Message;
        }
        return false;
    };
    if (!bOwnCity) {
        return Refuse(kNotOwnCity);
    }
    if (!tavro::isUnitTypeAvailable(Project, Session->GetMatchRules())) {
        return Refuse(kBeyondFinalEra);
    }
    const auto Found = ProductionQueues.find(Settlement);
    // A copy is edited and stored only once append has succeeded, so a refused project changes no
    // stored queue.
    tavro::ProductionQueue Queue = Found != ProductionQueues.end() ? Found->second : tavro::ProductionQueue{};
    // Tested before append so that a full queue gets its own message; a later failure of append is
    // reported as an unsupported project.
    if (Queue.count >= tavro::ProductionQueue::kCapacity) {
        return Refuse(kQueueFull);
    }
    if (!Queue.append(Project)) {
        return Refuse(kNotSupported);
    }
    ProductionQueues[Settlement] = Queue;
    // A changed plan is a new plan: its quieted reminder and its waiting note no longer hold.
    QuietedCityPrompts.erase(Settlement);
    ProductionQueueNotes.erase(Settlement);
    // Must follow the erasing of the old note, since it may write a new one, which is then copied
    // to OutMessage. True can therefore come with a message: the project was queued but cannot
    // start yet.
    CheckProductionQueues();
    RefreshPresentation(false);
    if (OutMessage != nullptr) {
        const auto Note = ProductionQueueNotes.find(Settlement);
        *OutMessage = Note != ProductionQueueNotes.end() ? Note->second : std::string();
    }
    return true;
}

bool ATavroPlayerController::RemoveProductionQueueEntry(tavro::EntityId Settlement, std::int32_t Position) {
    // A negative position has to be refused before the unsigned cast below, which would turn -1
    // into a huge index.
    if (Settlement == 0 || Position < 0 || !IsOwnSettlement(Settlement)) {
        return false;
    }
    const auto Found = ProductionQueues.find(Settlement);
    if (Found == ProductionQueues.end() || !Found->second.removeAt(static_cast<std::uint64_t>(Position))) {
        return false;
    }
    QuietedCityPrompts.erase(Settlement);
    // An emptied queue is removed from the map. Found is invalid after the erase and must not be
    // used again.
    if (Found->second.count == 0) {
        ProductionQueues.erase(Found);
    }
    ProductionQueueNotes.erase(Settlement);
    CheckProductionQueues();
    RefreshPresentation(false);
    return true;
}

} // namespace tavro::saga
