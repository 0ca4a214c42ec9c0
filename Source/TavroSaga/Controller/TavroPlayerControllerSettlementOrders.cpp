/*
 * Checks and carries out the player's settlement orders: founding, changing focus and procuring a
 * project. The const queries let the interface enable or explain a command, but each order repeats
 * its own checks before it submits a payload to the session. Sounds, selection changes and saves
 * that belong to an order wait until the session accepts it. RefreshPresentation then brings the
 * view up to date.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

// Founding a settlement with a settler party, and the settlement's own commands.

namespace tavro::saga {

// A nonzero outcome blocks founding only until the player acknowledges the victory; afterwards
// founding is open again.
bool ATavroPlayerController::IsMatchOverForFounding() const {
    return Session->GetPresentation().matchOutcome != 0 && !Session->IsVictoryAcknowledged();
}

// Asks only whether the selection is a party that could found at all. CanFoundSettlementHere adds
// the end of the match and the session's own check for that party.
bool ATavroPlayerController::CanFoundSettlement() const {
    return !IsMapInputBlocked() && SelectedUnit == 0 && Session->IsCampaignRunning() &&
           FindOwnExplorer(SelectedParty) != nullptr && !Session->IsSupplyCaravan(SelectedParty);
}

bool ATavroPlayerController::CanFoundSettlementHere() const {
    return !IsMapInputBlocked() && Session->IsCampaignRunning() && !IsMatchOverForFounding() &&
           FindOwnExplorer(SelectedParty) != nullptr && Session->CanFoundSettlement(SelectedParty);
}

// The reasons are tested from the broadest to the narrowest, so the first text that applies is
// returned and the session is asked only about an existing own party.
std::string ATavroPlayerController::DescribeFoundSettlement() const {
    if (!Session->IsCampaignRunning()) {
        return "Start a skirmish before founding a settlement.";
    }
    if (IsMatchOverForFounding()) {
        return "The skirmish has ended.";
    }
    if (FindOwnExplorer(SelectedParty) == nullptr) {
        return "You need a settler party to found a settlement.";
    }
    return Session->DescribeFoundSettlementOrder(SelectedParty);
}

void ATavroPlayerController::FoundSettlement() {
    if (IsMapInputBlocked() || !Session->IsCampaignRunning() || IsMatchOverForFounding() ||
        FindOwnExplorer(SelectedParty) == nullptr || !Session->CanFoundSettlement(SelectedParty)) {
        return;
    }
    const tavro::EntityId Party = SelectedParty;
    // The standing order goes before the submission and is not restored if the session refuses.
    CancelStandingOrder(Party, {});
    // The hex is read while the party still exists, because the payload needs it and the move
    // preview after founding uses it again.
    const tavro::HexCoord Hex = Session->GetSettlerPartyHex(Party);
    if (Session->Submit(tavro::FoundSettlementPayload{Hex})) {
        PlayUiCue("city_founded");
        SelectedParty = 0;
        if (Shell != nullptr) {
            Shell->SetInspectedCity(Session->GetLastFoundedSettlementId());
        }
        Session->PreviewFirstPartyMove(Hex);
    }
    // Runs after a refusal too, since the cancelled standing order may already have changed what
    // is shown.
    RefreshPresentation(false);
}

bool ATavroPlayerController::CanUseSettlementCommands() const {
    return !IsMapInputBlocked() && GetSelectedSettlement() != 0;
}

void ATavroPlayerController::OpenSettlementDecisions() {
    if (IsMapInputBlocked()) {
        return;
    }
    if (const tavro::EntityId Settlement = GetSelectedSettlement(); Settlement != 0 && Shell != nullptr) {
        Shell->SelectCity(Settlement);
    }
}

// Returns true only when the session took the new focus. The introduction card and the atlas are
// tested directly here, not through IsMapInputBlocked.
bool ATavroPlayerController::ChangeSettlementFocus(tavro::EntityId Settlement, std::uint8_t Focus) {
    if (bIntroductionCardOpen || bAtlasOpen || Settlement == 0 || !Session->IsCampaignRunning()) {
        return false;
    }
    if (!Session->Submit(tavro::SetFocusPayload{Settlement, Focus})) {
        return false;
    }
    RefreshPresentation(false);
    return true;
}

bool ATavroPlayerController::CanProcureProject(tavro::EntityId Settlement) const {
    if (bIntroductionCardOpen || bAtlasOpen || Settlement == 0) {
        return false;
    }
    return Session->CanProcureProject(Settlement);
}

std::string ATavroPlayerController::PreviewProcurement(tavro::EntityId Settlement) const {
    if (!Session->IsCampaignRunning()) {
        return "The session is unavailable.";
    }
    return Session->DescribeProcurement(Settlement);
}

bool ATavroPlayerController::ProcureProject(tavro::EntityId Settlement) {
    if (bIntroductionCardOpen || bAtlasOpen || Settlement == 0 || !Session->IsCampaignRunning()) {
        return false;
    }
    // The introduction codes are requested before the purchase, ahead of the NoteNewUnits call
    // that follows it.
    if (!UnitIntroductions.bPresent) {
        RefreshUnitIntroductionCodes();
    }
    // A refusal leaves here, so no coin sound, unit notice or autosave follows an order that was
    // not accepted.
    if (!Session->Submit(tavro::ProcureProjectPayload{Settlement})) {
        return false;
    }
    constexpr std::uint8_t BoughtReason = 2;
    PlayUiCue("ui_coins_spend");
    NoteNewUnits(BoughtReason);
    NoteNewSupplyCaravans(BoughtReason, false);
    CheckProductionQueues();
    // Saving comes after the queue check, so anything that check changes in the session is part of
    // the same save.
    Autosave();
    RefreshPresentation(false);
    return true;
}

} // namespace tavro::saga
