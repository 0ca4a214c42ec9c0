/*
 * Keeps the shell's small pieces of state: the selected and inspected city, the diplomacy notices,
 * the hover hint and the flags around menu and Atlas. An entity id of 0 means no city. Panel
 * changes are recorded in the shell first and then reported to the player controller, which may be
 * null, so the methods test it before use. Button handlers answer handled even when there was
 * nothing to do.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include "TavroSaga/Controller/TavroPlayerController.h"

#include "Rules/Arts.h"
#include "State/StateEnums.h"

#include <algorithm>
#include <cstdint>

namespace tavro::saga {
namespace {

// The stepper keeps a planned retreat between these hit points.
constexpr std::int64_t kLowestRetreatThreshold = 1;
constexpr std::int64_t kHighestRetreatThreshold = 99;

} // namespace

// The stored id is checked against the running campaign on each call, so a city that is gone or no
// longer owned gives null although SelectedCity still holds its id. The result points into the
// presentation's settlements: use it at once and do not store it.
const presentation_v9::PresentationSettlement* STavroGameShell::FindSelectedCity() const {
    if (OwnerController == nullptr || SelectedCity == 0) {
        return nullptr;
    }
    const FTavroCampaignSession& Holder = *OwnerController->GetCampaignSession();
    if (!Holder.IsCampaignRunning()) {
        return nullptr;
    }
    const auto& Settlements = Holder.GetPresentation().settlements;
    const auto Found = std::find_if(Settlements.begin(), Settlements.end(), [this](const auto& Each) {
        return Each.id == SelectedCity && Each.owned != 0;
    });
    return Found != Settlements.end() ? &*Found : nullptr;
}

// Derived from the lookup instead of a flag, so losing the city closes the dashboard without a
// call to CloseCityPanel.
bool STavroGameShell::IsCityDashboardOpen() const {
    return FindSelectedCity() != nullptr;
}

// Unlike the selected city, an inspected one is not looked up or tested for ownership here.
bool STavroGameShell::HasInspectedCity() const {
    return InspectedCity != 0 && OwnerController != nullptr;
}

// The id is stored before it is checked because FindSelectedCity reads the member. A refused id
// therefore also drops the earlier selection, and the controller is not told of an opened panel.
void STavroGameShell::SelectCity(tavro::EntityId Settlement) {
    SelectedCity = Settlement;
    if (FindSelectedCity() == nullptr) {
        SelectedCity = 0;
        return;
    }
    // The controller needs no test here: FindSelectedCity has just answered non-null, which it
    // cannot do without one.
    OwnerController->OnShellPanelOpened();
}

void STavroGameShell::SetInspectedCity(tavro::EntityId Settlement) {
    InspectedCity = Settlement;
    if (OwnerController != nullptr) {
        OwnerController->OnShellPanelOpened();
    }
}

void STavroGameShell::ClearInspectedCity() {
    InspectedCity = 0;
    if (OwnerController != nullptr) {
        OwnerController->OnShellPanelClosed();
    }
}

void STavroGameShell::CloseCityPanel() {
    SelectedCity = 0;
    if (OwnerController != nullptr) {
        OwnerController->OnShellPanelClosed();
    }
}

// At most one notice is pending: with both arguments true, the war declaration wins and the
// greeting is dropped.
void STavroGameShell::SetDiplomacyNotices(bool bFirstContact, bool bWarDeclared) {
    bWarDeclarationPending = bWarDeclared;
    bRivalGreetingPending = bFirstContact && !bWarDeclared;
}

void STavroGameShell::ClearDiplomacyNotices() {
    bRivalGreetingPending = false;
    bWarDeclarationPending = false;
}

platform::Reply STavroGameShell::ToggleResearchScreen() {
    if (OwnerController != nullptr) {
        OwnerController->ToggleResearchScreen();
    }
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::ToggleDiplomacy() {
    if (OwnerController != nullptr) {
        OwnerController->ToggleDiplomacy();
    }
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::ToggleTreasury() {
    if (OwnerController != nullptr) {
        OwnerController->ToggleTreasury();
    }
    return platform::Reply::handled();
}

// Moves the threshold by Step and clamps it to 1 to 99: 95 with a step of 10 gives 105 and is
// stored as 99, while 3 with a step of -5 gives -2 and is stored as 1.
platform::Reply STavroGameShell::StepRetreatThreshold(std::int32_t Step) {
    if (OwnerController != nullptr) {
        // Wide and signed, so that a step below zero cannot wrap the unsigned member.
        const std::int64_t Stepped = std::min<std::int64_t>(
            std::int64_t{OwnerController->RetreatThresholdHp} + Step, kHighestRetreatThreshold);
        OwnerController->RetreatThresholdHp =
            static_cast<std::uint32_t>(std::max(Stepped, kLowestRetreatThreshold));
    }
    return platform::Reply::handled();
}

bool STavroGameShell::IsAssaultPlannerOpen() const {
    return IsAssaultPlannerShown();
}

// The input mode is updated last, once both the assault plan and the targeting have been cleared.
void CancelAssaultAndClearTargeting(STavroGameShell& Shell) {
    ATavroPlayerController* OwnerController = Shell.GetOwnerController();
    if (OwnerController == nullptr) {
        return;
    }
    Shell.CancelAssaultPlanning();
    OwnerController->ClearTargeting();
    OwnerController->UpdateInputMode();
}

void STavroGameShell::CloseIntroductionCard() {
    if (OwnerController != nullptr) {
        OwnerController->bIntroductionCardOpen = false;
    }
    StopIntroductionCardNarration();
}

// Clears what an earlier campaign left in the shell. The city ids are zeroed directly, not through
// ClearInspectedCity or CloseCityPanel, so the controller gets no panel-closed call from here.
void STavroGameShell::ResetForCampaign() {
    CancelAssaultPlanning();
    CloseIntroductionCard();
    StopAtlasNarration();
    bAtlasFocusReleased = false;
    bCampaignRunning = true;
    InspectedCity = 0;
    SelectedCity = 0;
    ClearDiplomacyNotices();
    bAtlasOpenedFromMenu = false;
    ResetMasteryCard();
    bHoverHintVisible = false;
}

void STavroGameShell::ClearAtlasSearchFocusRequest() {
    bAtlasFocusReleased = false;
}

// The focus flag is set before the input mode is updated, and that update is made only while the
// Atlas is open.
platform::Reply STavroGameShell::ShowEvidencePanel() {
    StopAtlasNarration();
    bAtlasFocusReleased = true;
    if (OwnerController != nullptr && OwnerController->IsAtlasOpen()) {
        OwnerController->UpdateInputMode();
    }
    return platform::Reply::handled();
}

// An empty text hides the hint and leaves the last text and position in place. The viewport size
// is kept with the cursor position because placing the hint needs both: at x 960 in a viewport
// 1920 wide, a shell 1280 wide puts the cursor at 640 before offsets.
void STavroGameShell::ShowHoverHint(const std::string& Text, platform::Vector2 ScreenPosition,
                                    platform::Vector2 ViewportSize) {
    if (Text.empty()) {
        bHoverHintVisible = false;
        return;
    }
    HoverHintText = Text;
    HoverHintPosition = ScreenPosition;
    HoverHintViewportSize = ViewportSize;
    bHoverHintVisible = true;
}

void STavroGameShell::HideHoverHint() {
    bHoverHintVisible = false;
}

// Without a running campaign the menu stays up, as there is nothing behind it to return to.
platform::Reply STavroGameShell::ReturnToCampaign() {
    if (bCampaignRunning) {
        bMenuVisible = false;
        if (OwnerController != nullptr) {
            OwnerController->UpdateInputMode();
        }
    }
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::ResumeSavedOrders() {
    if (OwnerController != nullptr) {
        OwnerController->ResumeSavedJourneys();
    }
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::DiscardSavedOrders() {
    if (OwnerController != nullptr) {
        OwnerController->PausedSavePayload.clear();
        OwnerController->StatusText = "Saved orders discarded. All units remain under manual control.";
    }
    return platform::Reply::handled();
}

} // namespace tavro::saga
