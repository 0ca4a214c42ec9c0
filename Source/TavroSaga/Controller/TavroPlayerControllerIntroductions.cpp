/*
 * Queues introductions for new units and supply caravans and carries out the player's choice on
 * the card that shows one. The front of UnitIntroductions.Pending is the entry the card stands
 * for, so the card actions do nothing while the card is closed or the queue is empty. An entry is
 * tied back to the map by its code and its list of ids, from which the first piece still present
 * is found and, if the player asks, selected on dismissal.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/Services/TavroUnitCatalogCode.h"
#include "TavroSaga/Research/TavroUnitCatalogRow.h"

#include <algorithm>
#include <unordered_set>

namespace tavro::saga {
namespace {

// Ids must be sorted in ascending order, because a binary search can miss an id in an unsorted
// list.
bool Contains(const std::vector<tavro::EntityId>& Ids, tavro::EntityId Id) {
    return std::binary_search(Ids.begin(), Ids.end(), Id);
}

} // namespace

void ATavroPlayerController::RefreshUnitIntroductionCodes() {
    UnitIntroductions.RefreshCodes(Session->GetPresentation());
}

void ATavroPlayerController::NoteNewUnits(std::uint8_t Kind) {
    UnitIntroductions.NoteNewUnits(Session->GetPresentation(), Session->GetTurn(), Kind);
}

// With bMarkOnly the caravans present now are recorded without queuing a card, as after a load.
// Otherwise each id not yet in KnownCaravans is queued.
void ATavroPlayerController::NoteNewSupplyCaravans(std::uint8_t Kind, bool bMarkOnly) {
    std::unordered_set<tavro::EntityId> Present;
    for (const tavro::SupplyCaravanStatus& Status : Session->GetCaravanOverview().caravans) {
        const tavro::EntityId Id = Status.caravan.caravan;
        Present.insert(Id);
        if (bMarkOnly) {
            UnitIntroductions.MarkKnown(kSupplyCaravanUnitCode);
        } else if (!KnownCaravans.contains(Id)) {
            UnitIntroductions.Queue(kSupplyCaravanUnitCode, Id, Session->GetTurn(), Kind);
        }
    }
    // Replaces the set instead of adding to it, so the ids of caravans that are gone are
    // forgotten.
    KnownCaravans = std::move(Present);
}

tavro::EntityId
ATavroPlayerController::FindIntroducedEntityOf(const FTavroUnitIntroduction& Introduction) const {
    if (!Session->IsCampaignRunning()) {
        return 0;
    }
    if (Introduction.Code == kSupplyCaravanUnitCode) {
        for (const tavro::SupplyCaravanStatus& Status : Session->GetCaravanOverview().caravans) {
            if (Contains(Introduction.Ids, Status.caravan.caravan)) {
                return Status.caravan.caravan;
            }
        }
    }
    for (const auto& Unit : Session->GetPresentation().units) {
        // The id alone is not enough: a unit that is no longer owned, or whose kind gives another
        // catalog code, is passed over.
        if (Unit.owned != 0 && Contains(Introduction.Ids, Unit.id) &&
            GetUnitCatalogCode(Unit.kind) == Introduction.Code) {
            return Unit.id;
        }
    }
    return 0;
}

tavro::EntityId ATavroPlayerController::FindIntroducedEntity() const {
    if (UnitIntroductions.Pending.empty()) {
        return 0;
    }
    return FindIntroducedEntityOf(UnitIntroductions.Pending.front());
}

bool ATavroPlayerController::CanShowIntroducedUnits(const FTavroUnitIntroduction& Introduction) const {
    return FindIntroducedEntityOf(Introduction) != 0;
}

void ATavroPlayerController::DismissUnitIntroduction() {
    DismissUnitIntroduction(false);
}

void ATavroPlayerController::DismissUnitIntroduction(bool bSelect) {
    if (!bIntroductionCardOpen || UnitIntroductions.Pending.empty()) {
        return;
    }
    // Looked up before the erase below, since this and the caravan test read the front entry that
    // is about to go. Zero means that nothing gets selected afterwards.
    const tavro::EntityId Found = bSelect ? FindIntroducedEntity() : 0;
    const bool bCaravan =
        UnitIntroductions.Pending.front().Code == kSupplyCaravanUnitCode && Session->IsSupplyCaravan(Found);
    CloseIntroductionCard();
    UnitIntroductions.Pending.erase(UnitIntroductions.Pending.begin());
    Autosave();
    UpdateInputMode();
    if (Found == 0) {
        return;
    }
    if (bCaravan) {
        SelectParty(Found, true);
    } else {
        SelectUnit(Found, true);
    }
    bAwaitSelectedUnit = true;
}

void ATavroPlayerController::CloseIntroductionCard() {
    bIntroductionCardOpen = false;
    if (Shell != nullptr) {
        Shell->StopIntroductionCardNarration();
    }
}

void ATavroPlayerController::OpenAtlasForIntroducedUnit() {
    if (!bIntroductionCardOpen || UnitIntroductions.Pending.empty()) {
        return;
    }
    // The entry stays queued: the card comes back once the Atlas closes.
    const std::uint16_t Code = UnitIntroductions.Pending.front().Code;
    CloseIntroductionCard();
    UpdateInputMode();
    if (Shell != nullptr) {
        Shell->OpenAtlasForUnit(Code);
    }
}

} // namespace tavro::saga
