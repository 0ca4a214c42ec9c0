/*
 * Decides who receives input and opens, closes and cancels the screens over the map. The screen
 * flags held here and the shell's own panels together answer IsMapInputBlocked, and
 * UpdateInputMode turns the same state into keyboard focus, so the toggles call it after changing
 * a flag. CancelContext undoes one layer per press, from the topmost screen down to the map
 * selection. A match result is shown, hidden and shown again through bMatchResultShown.
 * SetupInputComponent binds the mouse rows, while InputKey leads keyboard presses through the
 * shell first.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/TavroInputRouting.h"

#include <string>
#include <string_view>

namespace tavro::saga {
namespace {

// The interface sees input first, the mouse is never locked to the window and the cursor always shows.
constexpr platform::InputModeSetting GameAndUiWithFreeMouse{platform::InputMode::GameAndUi,
                                                            platform::PointerConfinement::Never, false};

// The interface cues of the screens and panels.
constexpr std::string_view ScreenOpenCue = "ui_open";
constexpr std::string_view ScreenCloseCue = "ui_close";
constexpr std::string_view AtlasOpenCue = "ui_book_open";
constexpr std::string_view TreasuryOpenCue = "ui_coins";
constexpr std::string_view kCouncilClosedNoticeTitle = "DIPLOMACY";
constexpr std::string_view kCouncilClosedNotice = "No people met yet: the council opens at first contact.";

} // namespace

// A concluded match blocks the map even after its result has been hidden, until the victory is
// acknowledged.
bool ATavroPlayerController::IsMapInputBlocked() const {
    return IsMapInputBlockedByScreen() || IsMatchConcluded();
}

// Leaves the match result out, because ShowMatchResultAgain needs to know whether a screen is in
// the way while the match is already concluded.
bool ATavroPlayerController::IsMapInputBlockedByScreen() const {
    if (HasPendingLoad() || bIntroductionCardOpen || bAtlasOpen || bResearchScreenOpen || bDiplomacyOpen) {
        return true;
    }
    if (Shell != nullptr && (Shell->IsAssaultPlannerOpen() || Shell->IsStudioIntroShowing())) {
        return true;
    }
    if (bTreasuryOpen) {
        return true;
    }
    if (Shell != nullptr &&
        (Shell->HasInspectedCity() || Shell->IsCityDashboardOpen() || Shell->IsMenuVisible())) {
        return true;
    }
    return false;
}

// Gives the keyboard to the topmost open layer, so the order of the branches matters. The Atlas
// comes before the research screen because it can open on top of it. The game viewport gets the
// keys only when nothing else is open.
void ATavroPlayerController::UpdateInputMode() {
    setInputMode(GameAndUiWithFreeMouse);
    if (Shell == nullptr) {
        if (Services.GameViewport) {
            Services.GameViewport->FocusGameViewport();
        }
        return;
    }
    if (Shell->IsStudioIntroShowing() || Shell->IsAssaultPlannerOpen() || bIntroductionCardOpen) {
        Shell->FocusKeyboard(ETavroShellFocus::Shell);
    } else if (Shell->IsMenuVisible()) {
        // The save page takes focus only if its widget exists; until then the shell itself holds
        // it.
        const bool bSavePage = Shell->GetPage() == static_cast<std::uint8_t>(ETavroShellPage::SaveGame) &&
                               Shell->HasSavePageFocusWidget();
        Shell->FocusKeyboard(bSavePage ? ETavroShellFocus::SavePage : ETavroShellFocus::Shell);
    } else if (Shell->HasInspectedCity()) {
        Shell->FocusKeyboard(ETavroShellFocus::CityDecisions);
    } else if (Shell->IsCityDashboardOpen()) {
        Shell->FocusKeyboard(ETavroShellFocus::Shell);
    } else if (bAtlasOpen) {
        Shell->FocusKeyboard(ETavroShellFocus::AtlasWorkspace);
    } else if (bResearchScreenOpen || bDiplomacyOpen || bTreasuryOpen) {
        Shell->FocusKeyboard(ETavroShellFocus::Shell);
    } else if (Services.GameViewport) {
        Services.GameViewport->FocusGameViewport();
    }
}

bool ATavroPlayerController::IsCityDashboardOpen() const {
    return Shell != nullptr && Shell->IsCityDashboardOpen();
}

bool ATavroPlayerController::IsInspectingCity() const {
    return Shell != nullptr && Shell->HasInspectedCity();
}

// Called when a screen takes over, so that a press begun on the map does not carry on beneath it.
// A bDragging left set would also keep UpdateHover from showing anything.
void ATavroPlayerController::DropPresses() {
    bSelectPressed = false;
    bDragging = false;
}

// An open research screen does not stop the Atlas, which then lies over it. The other order is
// refused in ToggleResearchScreen.
void ATavroPlayerController::ToggleAtlas() {
    if (bIntroductionCardOpen || IsInspectingCity() || IsCityDashboardOpen()) {
        return;
    }
    // An Atlas with nothing to show would only hold the map's input.
    if (!bAtlasOpen && Shell != nullptr && !Shell->HasAtlasWorkspace()) {
        return;
    }
    bAtlasOpen = !bAtlasOpen;
    if (bAtlasOpen) {
        DropPresses();
        PlayUiCue(AtlasOpenCue);
    } else {
        PlayUiCue(ScreenCloseCue);
        if (Shell != nullptr) {
            Shell->StopAtlasNarration();
        }
    }
    // Cleared in both directions, so a request for the search field does not outlive the visit it
    // was made for.
    if (Shell != nullptr) {
        Shell->ClearAtlasSearchFocusRequest();
    }
    UpdateInputMode();
}

// The guards hold for closing too: with the Atlas on top this does nothing, which is why
// CancelContext closes the Atlas first.
void ATavroPlayerController::ToggleResearchScreen() {
    if (bIntroductionCardOpen || IsInspectingCity() || IsCityDashboardOpen() || bAtlasOpen ||
        bDiplomacyOpen || bTreasuryOpen) {
        return;
    }
    bResearchScreenOpen = !bResearchScreenOpen;
    if (bResearchScreenOpen) {
        DropPresses();
        PlayUiCue(ScreenOpenCue);
        if (Shell != nullptr) {
            Shell->RefreshTechTree(0);
        }
    } else {
        PlayUiCue(ScreenCloseCue);
        if (Shell != nullptr) {
            Shell->ResetMasteryCard();
        }
    }
    UpdateInputMode();
}

void ATavroPlayerController::SayCouncilNotYetOpen() {
    if (!Session->IsCampaignRunning()) {
        return;
    }
    // Once while it stands: pressing again does not stack the same notice.
    const std::string Shown =
        std::string(kCouncilClosedNoticeTitle) + "\n" + std::string(kCouncilClosedNotice);
    // The comparison relies on the session giving a notice as its title, a line break and its
    // text, so Shown is put together in that form.
    for (std::int32_t Index = 0; Index < Session->GetNoticeCount(); ++Index) {
        if (Session->GetNoticeText(Index) == Shown) {
            return;
        }
    }
    Session->AddGameNotice(std::string(kCouncilClosedNoticeTitle), std::string(kCouncilClosedNotice));
    NoteNewNotices();
}

// Only opening is held back by other screens, so an open council can always be closed once no
// introduction card is up.
void ATavroPlayerController::ToggleDiplomacy() {
    if (bIntroductionCardOpen) {
        return;
    }
    // The null check on Session has to come before CanOpenDiplomacy is asked below.
    if (!bDiplomacyOpen && (IsInspectingCity() || IsCityDashboardOpen() || bAtlasOpen ||
                            bResearchScreenOpen || bTreasuryOpen || Session == nullptr)) {
        return;
    }
    if (!bDiplomacyOpen && !Session->CanOpenDiplomacy()) {
        SayCouncilNotYetOpen();
        return;
    }
    bDiplomacyOpen = !bDiplomacyOpen;
    DropPresses();
    PlayUiCue(bDiplomacyOpen ? ScreenOpenCue : ScreenCloseCue);
    // The reasons the screen opened for are spent whichever way it turns.
    if (Shell != nullptr) {
        Shell->ClearDiplomacyNotices();
        Shell->RefreshDiplomacyScreen();
    }
    UpdateInputMode();
    // A mastered art may have been waiting behind the screen, so it is presented only after the
    // flag is down and the focus has been settled.
    if (!bDiplomacyOpen) {
        PresentPendingMasteredArt();
    }
}

void ATavroPlayerController::ToggleTreasury() {
    if (bIntroductionCardOpen) {
        return;
    }
    // As with the council, these conditions bar only the opening. A treasury that is already up
    // can be closed even when the campaign no longer runs.
    if (!bTreasuryOpen && (IsInspectingCity() || IsCityDashboardOpen() || bAtlasOpen || bResearchScreenOpen ||
                           bDiplomacyOpen || !Session->IsCampaignRunning())) {
        return;
    }
    bTreasuryOpen = !bTreasuryOpen;
    DropPresses();
    PlayUiCue(bTreasuryOpen ? TreasuryOpenCue : ScreenCloseCue);
    UpdateInputMode();
}

bool ATavroPlayerController::ToggleLeftPanel() {
    bLeftPanelShown = !bLeftPanelShown;
    return bLeftPanelShown;
}

bool ATavroPlayerController::ToggleRightPanel() {
    bRightPanelShown = !bRightPanelShown;
    return bRightPanelShown;
}

// Returns true when this press closed or cleared something, and false when there was nothing to
// cancel or a menu is showing. At most one layer goes per call: with the Atlas over the research
// screen and a unit selected, three presses close the Atlas, then the research screen, then drop
// the selection.
bool ATavroPlayerController::CancelContext() {
    if (Shell != nullptr && Shell->IsAssaultPlannerOpen()) {
        CloseMenusAndFocusMap();
        return true;
    }
    if (bIntroductionCardOpen) {
        DismissUnitIntroduction();
        return true;
    }
    // An open menu is left alone; CancelContextPressed checks for it again and so does not open a
    // second one.
    if (Shell != nullptr && Shell->IsMenuVisible()) {
        return false;
    }
    if (bTreasuryOpen) {
        bTreasuryOpen = false;
        PlayUiCue(ScreenCloseCue);
        DropPresses();
        UpdateInputMode();
        return true;
    }
    if (bDiplomacyOpen) {
        ToggleDiplomacy();
        return true;
    }
    // The Atlas over the research screen closes first: the research screen stays while it is open.
    if (bResearchScreenOpen && !bAtlasOpen) {
        ToggleResearchScreen();
        return true;
    }
    if (bAtlasOpen) {
        // With a shell present the Atlas is closed through the shell's own toggle; without one the
        // controller's flag is turned directly.
        if (Shell != nullptr) {
            Shell->ToggleAtlas();
        } else {
            ToggleAtlas();
        }
        return true;
    }
    if (IsInspectingCity()) {
        // IsInspectingCity is true only with a shell, so the pointer needs no check of its own
        // here. The same holds for the dashboard below.
        Shell->ClearInspectedCity();
        return true;
    }
    if (IsCityDashboardOpen()) {
        Shell->CloseCityPanel();
        return true;
    }
    // The result comes after all screens and before the selection, so a first press hides it and
    // the next can clear the map.
    if (IsMatchResultPending()) {
        DismissMatchResult();
        return true;
    }
    if (!TargetHexSet && SelectedUnit == 0 && SelectedParty == 0 &&
        TargetingMode == ETavroTargetingMode::None) {
        return false;
    }
    if (Shell != nullptr) {
        Shell->CloseSupplyCaravanMenu();
    }
    // From here on selection, targeting and planning are dropped together, so that no mode is left
    // pointing at a unit that is no longer selected.
    PendingFollowUp = 0;
    TargetHexSet = false;
    SelectedUnit = 0;
    SelectedParty = 0;
    TargetingMode = ETavroTargetingMode::None;
    RetreatPlanning = AssaultPlanning = SupplyRouteTargeting = false;
    SupplyRouteSource = 0;
    HideHoverInfo();
    if (Session != nullptr) {
        Session->ClearExplorerMovePreview();
        Session->ClearUnitMovePreview();
    }
    if (MapActor != nullptr) {
        MapActor->SetSelectionMarker(TargetHex, false);
    }
    ClearRoutePreview();
    // Has to follow the resets above, because it reads SelectedUnit, SelectedParty and
    // TargetHexSet to place the glow.
    RefreshSelectionFocus();
    return true;
}

// The game menu opens only when the press had nothing to cancel, so leaving a screen and calling
// the menu take separate presses.
void ATavroPlayerController::CancelContextPressed() {
    if (!CancelContext() && Shell != nullptr && bCampaignStarted && !Shell->IsMenuVisible()) {
        OpenGameMenu();
    }
}

void ATavroPlayerController::OpenGameMenu() {
    if (Shell == nullptr) {
        return;
    }
    // The title menu comes up first in either case. With a campaign running its page is then
    // exchanged for the game menu, and without one it stays.
    Shell->OpenTitleMenu();
    if (!bCampaignStarted || !Session->IsCampaignRunning()) {
        return;
    }
    Shell->SetPage(static_cast<std::uint8_t>(ETavroShellPage::GameMenu), true);
    Shell->RefreshSaveList();
    Shell->BuildCampaignMenuScreens();
    UpdateInputMode();
}

// The first press opens the save page, and a second one while that page is showing confirms the
// save. Nothing happens before a campaign has started or while a load is pending.
void ATavroPlayerController::HandleSaveShortcut() {
    if (Shell == nullptr || !bCampaignStarted || HasPendingLoad()) {
        return;
    }
    if (Shell->IsMenuVisible() && Shell->GetPage() == static_cast<std::uint8_t>(ETavroShellPage::SaveGame)) {
        Shell->ConfirmSaveDialog();
        return;
    }
    // The screens are closed by their flags, without cues; one left set would still block the map
    // after the save page is gone.
    bAtlasOpen = bResearchScreenOpen = bDiplomacyOpen = bTreasuryOpen = false;
    Shell->ResetForCampaign();
    Shell->SetMenuVisible(true);
    Shell->SetPage(static_cast<std::uint8_t>(ETavroShellPage::SaveGame), false);
}

// While the target cursor is choosing a tile, the move key acts as a click on that tile. Otherwise
// it starts choosing a target for a move.
void ATavroPlayerController::MoveOrderPressed() {
    const bool bTargeting = TargetingMode != ETavroTargetingMode::None || SupplyRouteTargeting;
    if (TargetCursorActive && bTargeting) {
        // The tile is taken and the cursor switched off before the click is handled, so that the
        // cursor is not still active while the order is carried out.
        const tavro::HexCoord Hex = TargetCursorHex;
        TargetCursorActive = false;
        if (!IsMapInputBlocked()) {
            HandleMapClick(Hex);
        }
        return;
    }
    BeginMoveTargeting();
}

// Clears presses, the Atlas and the hover marks at once, so nothing of the map stays lit under the
// panel until the next hover update.
void ATavroPlayerController::OnShellPanelOpened() {
    PlayUiCue(ScreenOpenCue);
    bSelectPressed = bDragPressed = bDragging = false;
    bAtlasOpen = false;
    HideHoverInfo();
    if (MapActor != nullptr) {
        MapActor->ClearBannerHoverMarks();
        MapActor->SetHoverHex(HoverHex, false);
    }
    UpdateInputMode();
}

void ATavroPlayerController::OnShellPanelClosed() {
    PlayUiCue(ScreenCloseCue);
    UpdateInputMode();
}

// Stays true from the moment an outcome is set until the victory is acknowledged. Whether the
// result is on screen makes no difference here.
bool ATavroPlayerController::IsMatchConcluded() const {
    return Session->IsCampaignRunning() && Session->GetPresentation().matchOutcome != 0 &&
           !Session->IsVictoryAcknowledged();
}

// True while the result should be on screen. It waits for a pending mastered art, an open mastery
// card and a refresh due after an animation, so that these are seen first.
bool ATavroPlayerController::IsMatchResultPending() const {
    if (PendingMasteredArt != 0) {
        return false;
    }
    const bool bCardOpen = Shell != nullptr && Shell->IsMasteryCardOpen();
    return !bCardOpen && !bMatchResultShown && !bRefreshAfterAnimation && IsMatchConcluded();
}

// Only hides the result. The match remains concluded, so the map stays blocked and
// ShowMatchResultAgain can bring the result back.
void ATavroPlayerController::DismissMatchResult() {
    if (!IsMatchResultPending()) {
        return;
    }
    bMatchResultShown = true;
    UpdateInputMode();
}

bool ATavroPlayerController::IsMatchResultHidden() const {
    return bMatchResultShown && IsMatchConcluded();
}

void ATavroPlayerController::ShowMatchResultAgain() {
    // Asks about screens only: the full IsMapInputBlocked is always true for a concluded match and
    // would refuse every call.
    if (!IsMatchResultHidden() || IsMapInputBlockedByScreen()) {
        return;
    }
    bMatchResultShown = false;
    UpdateInputMode();
}

void ATavroPlayerController::DismissNotice(std::int64_t Id) {
    if (Session != nullptr) {
        Session->DismissNotice(Id);
    }
}

void ATavroPlayerController::DismissAllNotices() {
    if (Session != nullptr) {
        Session->ClearNotices();
    }
}

} // namespace tavro::saga

namespace tavro::saga {

void ATavroPlayerController::SetupInputComponent(platform::InputBindings& Input) {
    platform::PlayerController::setupInputBindings(Input);
    setKeyMap(TavroCameraKeyMap());
    // The pointer's rows of the map scope, whose release ends a click or a drag; the keyboard's rows are run
    // by the shell's door.
    for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
        const FTavroOrderRoute* Route = FindOrderRoute(Row.Action);
        // Skips rows without a route, rows of other scopes and all keyboard keys. Binding the
        // keyboard here as well would run an order twice, once through the shell and once through
        // the binding.
        if (Route == nullptr || Row.Scope != ETavroKeyScope::Map || !platform::isMouseButton(Row.Chord.key)) {
            continue;
        }
        // The inner lambda copies the handler, because it is called long after this loop has
        // ended.
        const auto Bind = [&](platform::KeyEventType Event, FTavroInputHandler Handler) {
            Input.bindKey(
                Row.Chord, Event, [this, Handler] { Handler(*this); }, !Route->bLeavesKeyToCamera);
        };
        Bind(platform::KeyEventType::Pressed, Route->OnPressed);
        // A release is bound only for routes that have a handler for it.
        if (Route->OnReleased != nullptr) {
            Bind(platform::KeyEventType::Released, Route->OnReleased);
        }
    }
}

// Returning true ends the key's way here. Mouse buttons and releases skip the shell's door and go
// on to the base class, which runs the bindings made above. Repeats count as presses, since only
// Released is excluded.
bool ATavroPlayerController::InputKey(const platform::KeyInput& Key) {
    const bool bKeyboardPress =
        Key.type != platform::KeyEventType::Released && !platform::isMouseButton(Key.key);
    // A key pressed over the shell's focus has passed its door already; the game viewport's keys go there
    // now, so every key takes the one door once.
    const platform::KeyEvent Event{Key.key, Key.modifiers, Key.type == platform::KeyEventType::Repeat};
    if (bKeyboardPress && Shell != nullptr && !Shell->HoldsKeyboardFocus() &&
        Shell->OnPreviewKeyDown(Event).isHandled()) {
        return true;
    }
    // Without a shell the map's rows are all there is of the door.
    if (bKeyboardPress && Shell == nullptr && RunOrderKey(*this, Event).isHandled()) {
        return true;
    }
    // An open assault planner swallows what is left of the presses, mouse buttons included.
    // Releases still pass, so that a button held down when the planner opened can be let go.
    if (Shell != nullptr && Shell->IsAssaultPlannerOpen() && Key.type != platform::KeyEventType::Released) {
        return true;
    }
    return platform::PlayerController::inputKey(Key);
}

} // namespace tavro::saga
