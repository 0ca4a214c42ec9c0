#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroInputRouting.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroStudioIntro.h"
#include "TavroSaga/Menus/TavroFrontEndPageKeys.h"
#include "TavroSaga/Menus/TavroSettingsPage.h"
#include "TavroSaga/Realm/TavroCityDashboardScreen.h"
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"

namespace tavro::saga {
namespace {

using platform::Key;

bool IsFocusNavigationKey(Key Pressed) {
    return Pressed == Key::Tab || Pressed == Key::Up || Pressed == Key::Down || Pressed == Key::Left ||
           Pressed == Key::Right;
}

// A row of the controller's orders, run through the controller as its own binding runs it.
void RunOrderRow(ATavroPlayerController* Controller, const FTavroKeyBinding& Row, bool bRepeat) {
    const FTavroOrderRoute* Route = FindOrderRoute(Row.Action);
    // A held key acts again only where its row says so.
    if (Route != nullptr && Controller != nullptr &&
        (!bRepeat || Row.Repeat == ETavroKeyRepeat::WithRepeats)) {
        Route->OnPressed(*Controller);
    }
}

} // namespace

platform::Reply STavroGameShell::OnPreviewKeyDown(const platform::KeyEvent& Event) {
    if (Event.repeat && LastIntroKey != Key::None && LastIntroKey == Event.key)
        return platform::Reply::handled();
    if (IsStudioIntroShowing()) {
        LastIntroKey = Event.key;
        if (!Event.repeat)
            StudioIntro->HandleSkipKey(Event.key);
        return platform::Reply::handled();
    }
    if (!Event.repeat)
        LastIntroKey = Key::None;
    // The planner's own key handler takes the key.
    if (IsAssaultPlannerOpen()) {
        return platform::Reply::unhandled();
    }
    if (IsUnitIntroductionShown()) {
        return HandleIntroductionCardPreviewKey(Event);
    }
    if (platform::Reply AtlasReply = HandleAtlasPreviewKey(Event); AtlasReply.isHandled()) {
        return AtlasReply;
    }
    // The assault chord acts only on the free map, so it may wait behind the card and the Atlas.
    if (HandleCampaignChord(Event)) {
        return platform::Reply::handled();
    }
    // The table acts once per press; a held key must not rebuild the layout or rewrite settings.
    if (!Event.repeat &&
        HandleShortcutKey(platform::KeyInput{Event.key, platform::KeyEventType::Pressed, Event.modifiers})) {
        return platform::Reply::handled();
    }
    const FTavroKeyBinding* MapRow = FindKeyBinding(ETavroKeyScope::Map, {Event.key, Event.modifiers});
    if (MapRow != nullptr && MapRow->Action == ETavroKeyAction::CancelContext && OwnerController != nullptr &&
        OwnerController->CancelContext()) {
        return platform::Reply::handled();
    }
    if (MapRow != nullptr && MapRow->Action == ETavroKeyAction::EndTurn && OwnerController != nullptr &&
        OwnerController->GetCampaignSession()->IsCampaignRunning()) {
        if (!OwnerController->IsMapInputBlockedByScreen()) {
            RunOrderRow(OwnerController, *MapRow, Event.repeat);
            return platform::Reply::handled();
        }
        // Over the game's screens the turn key presses no focused button; the pages keep theirs.
        if (!bMenuVisible) {
            return platform::Reply::handled();
        }
    }
    return platform::Reply::unhandled();
}

bool STavroGameShell::HandleCampaignChord(const platform::KeyEvent& Event) {
    const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::Campaign, {Event.key, Event.modifiers});
    if (Row == nullptr || OwnerController == nullptr) {
        return false;
    }
    switch (Row->Action) {
    case ETavroKeyAction::PlanAssault:
        if (!OwnerController->CanPlanAssaultWithSelectedUnit()) {
            return false;
        }
        break;
    case ETavroKeyAction::SaveCampaign:
        // Before any campaign the S goes on to the pages.
        if (!OwnerController->bCampaignStarted || OwnerController->HasPendingLoad()) {
            return false;
        }
        break;
    default:
        return false;
    }
    RunOrderRow(OwnerController, *Row, Event.repeat);
    return true;
}

platform::Reply STavroGameShell::HandleIntroductionCardPreviewKey(const platform::KeyEvent& Event) {
    if (Event.repeat) {
        return platform::Reply::handled();
    }
    // Enter belongs to a focused button of the card.
    const bool bAllowEnter = Event.key != Key::Enter || !IsKeyboardFocusInside(*UnitIntroductionCard);
    if (UnitIntroductionCard->HandleKey(Event, bAllowEnter)) {
        return platform::Reply::handled();
    }
    return IsFocusNavigationKey(Event.key) ? platform::Reply::unhandled() : platform::Reply::handled();
}

void STavroGameShell::SetKeyboardFocusQuery(std::function<bool(const platform::Widget&)> Query) {
    KeyboardFocusQuery = std::move(Query);
}

bool STavroGameShell::IsKeyboardFocusInside(const platform::Widget& Ancestor) const {
    return KeyboardFocusQuery && KeyboardFocusQuery(Ancestor);
}

bool STavroGameShell::HandleShortcutKey(const platform::KeyInput& Key) {
    if (Key.type != platform::KeyEventType::Pressed) {
        return false;
    }
    if (IsStudioIntroShowing()) {
        LastIntroKey = Key.key;
        return StudioIntro->HandleSkipKey(Key.key);
    }
    LastIntroKey = platform::Key::None;
    if (IsAssaultPlannerOpen()) {
        return HandleScopeKey(ETavroKeyScope::AssaultPlanner, Key);
    }
    if (IsUnitIntroductionShown()) {
        UnitIntroductionCard->HandleKey(platform::KeyEvent{Key.key, Key.modifiers, false}, true);
        return true;
    }
    if (bMenuVisible) {
        return HandleMenuPageKey(Key);
    }
    if (OwnerController != nullptr && OwnerController->IsMatchResultPending()) {
        return HandleScopeKey(ETavroKeyScope::MatchResult, Key);
    }
    if (HasInspectedCity()) {
        return HandleCityShortcutKey(Key);
    }
    if (IsCityDashboardOpen()) {
        return CityDashboard != nullptr && CityDashboard->HandleKey(Key);
    }
    return HandleMapLevelKey(Key);
}

bool STavroGameShell::HandleMenuPageKey(const platform::KeyInput& Key) {
    // Escape and the campaign pages' own keys first.
    if (HandleCampaignPageKey(Key)) {
        return true;
    }
    if (IsCampaignMenuPage(Page)) {
        return false;
    }
    const platform::Key Pressed = Key.key;
    switch (Page) {
    case ETavroShellPage::TitleMenu:
        return saga::HandleTitleMenuKey(Pressed, GetFrontEndHost());
    case ETavroShellPage::GameMenu:
        return saga::HandleGameMenuKey(Pressed, GetFrontEndHost());
    case ETavroShellPage::Settings:
        return saga::HandleSettingsPageKey(Pressed, GetFrontEndHost(),
                                           {[this](bool bDark) { ApplyDarkMode(bDark); }});
    case ETavroShellPage::CampaignSetup:
    case ETavroShellPage::MatchRules:
        return saga::HandleSetupPageKey(Pressed, GetFrontEndHost());
    default:
        // The Sound page shows no setup keys: they would edit a setup out of sight.
        return false;
    }
}

bool STavroGameShell::HandleMapLevelKey(const platform::KeyInput& Key) {
    if (OwnerController == nullptr || OwnerController->IsAtlasOpen() ||
        OwnerController->IsMatchResultPending()) {
        return false;
    }
    if (OwnerController->IsResearchScreenOpen() && HandleResearchScreenKey(Key)) {
        return true;
    }
    if (OwnerController->IsDiplomacyOpen() && HandleDiplomacyScreenKey(Key)) {
        return true;
    }
    return HandleScopeKey(ETavroKeyScope::Map, Key);
}

bool STavroGameShell::HandleScopeKey(ETavroKeyScope Scope, const platform::KeyInput& Key) {
    const FTavroKeyBinding* Row = FindKeyBinding(Scope, platform::KeyChord{Key.key, Key.modifiers});
    return Row != nullptr && RunKeyAction(Row->Action);
}

bool STavroGameShell::RunKeyAction(ETavroKeyAction Action) {
    switch (Action) {
    case ETavroKeyAction::PlayAgain:
        PlayAgainWithSameRules();
        return true;
    case ETavroKeyAction::ChangeRules:
        ChangeRulesFromResult();
        return true;
    case ETavroKeyAction::OpenTitleMenu:
        OpenTitleMenu();
        return true;
    case ETavroKeyAction::CycleYields:
        // The yields show on the plain map only, with no screen over it.
        if (OwnerController == nullptr ||
            OwnerController->GetMapMode() != static_cast<std::uint8_t>(ETavroMapMode::Normal) ||
            OwnerController->IsResearchScreenOpen() || OwnerController->IsDiplomacyOpen() ||
            OwnerController->IsTreasuryOpen()) {
            return false;
        }
        CycleYieldDisplayMode();
        return true;
    case ETavroKeyAction::ToggleResearch:
        ToggleResearchScreen();
        return true;
    case ETavroKeyAction::ToggleDiplomacy:
        ToggleDiplomacy();
        return true;
    case ETavroKeyAction::ToggleTreasury:
        ToggleTreasury();
        return true;
    case ETavroKeyAction::OpenCityDecisions:
        OpenSettlementDecisions();
        return true;
    case ETavroKeyAction::CancelAssault:
        if (OwnerController != nullptr) {
            OwnerController->CloseMenusAndFocusMap();
        }
        return true;
    case ETavroKeyAction::ConfirmAssault:
        return HandleAssaultPlannerKey(Key::Enter, false);
    case ETavroKeyAction::HoldTurnKey:
        return HandleAssaultPlannerKey(Key::Space, false);
    default:
        return false;
    }
    return false;
}

} // namespace tavro::saga
