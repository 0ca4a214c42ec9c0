#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroInputRouting.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroStudioIntro.h"
#include "TavroSaga/Menus/TavroFrontEndPageKeys.h"
#include "TavroSaga/Menus/TavroSettingsPage.h"
#include "TavroSaga/Realm/TavroAssaultPlanner.h"
#include "TavroSaga/Realm/TavroCityDashboardScreen.h"
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"

namespace tavro::saga {
namespace {

// Whether the key is one the platform's focus moves on.
bool IsFocusNavigationKey(platform::KeyChord Pressed) {
    const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::FocusNavigation, Pressed);
    return Row != nullptr && Row->Action == ETavroKeyAction::MoveFocus;
}

// The intro's skip rows end it; every other key is only held.
void SkipStudioIntro(STavroStudioIntro& Intro, platform::KeyChord Pressed) {
    const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::StudioIntro, Pressed);
    if (Row != nullptr && Row->Action == ETavroKeyAction::SkipStudioIntro) {
        Intro.Finish();
    }
}

} // namespace

// The one door: every key press and auto-repeat, from the shell's focus or the game viewport, walks the open
// scopes in this order and ends in the first row that takes it.
platform::Reply STavroGameShell::OnPreviewKeyDown(const platform::KeyEvent& Event) {
    const platform::KeyChord Pressed{Event.key, Event.modifiers};
    if (Event.repeat && LastIntroKey != platform::Key::None && LastIntroKey == Event.key)
        return platform::Reply::handled();
    if (IsStudioIntroShowing()) {
        LastIntroKey = Event.key;
        if (!Event.repeat)
            SkipStudioIntro(*StudioIntro, Pressed);
        return platform::Reply::handled();
    }
    if (!Event.repeat)
        LastIntroKey = platform::Key::None;
    // The planner's rows; the focus moves among its rows, and it holds every other key.
    if (IsAssaultPlannerOpen()) {
        const bool bMovesFocus = IsFocusNavigationKey(Pressed);
        return HandleAssaultPlannerKey(Event.key, Event.repeat) || !bMovesFocus
                   ? platform::Reply::handled()
                   : platform::Reply::unhandled();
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
    const platform::KeyEventType Type =
        Event.repeat ? platform::KeyEventType::Repeat : platform::KeyEventType::Pressed;
    if (HandleShortcutKey(platform::KeyInput{Event.key, Type, Event.modifiers})) {
        return platform::Reply::handled();
    }
    if (OwnerController == nullptr) {
        return platform::Reply::unhandled();
    }
    // Over the game's screens the turn key presses no focused button; the pages keep theirs.
    const FTavroKeyBinding* MapRow = FindKeyBinding(ETavroKeyScope::Map, Pressed);
    if (MapRow != nullptr && MapRow->Action == ETavroKeyAction::EndTurn && !bMenuVisible &&
        OwnerController->IsMapInputBlockedByScreen() &&
        OwnerController->GetCampaignSession()->IsCampaignRunning()) {
        return platform::Reply::handled();
    }
    // Last the map's orders, and over the screens the focus keys go on to the platform's focus.
    return RunOrderKey(*OwnerController, Event);
}

bool STavroGameShell::HoldsKeyboardFocus() const {
    return IsKeyboardFocusInside(*this);
}

bool STavroGameShell::HandleCampaignChord(const platform::KeyEvent& Event) {
    const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::Campaign, {Event.key, Event.modifiers});
    return Row != nullptr && OwnerController != nullptr &&
           CanRunCampaignChord(*OwnerController, Row->Action) &&
           RunOrderKey(*OwnerController, Event).isHandled();
}

platform::Reply STavroGameShell::HandleIntroductionCardPreviewKey(const platform::KeyEvent& Event) {
    if (Event.repeat) {
        return platform::Reply::handled();
    }
    const platform::KeyChord Pressed{Event.key, Event.modifiers};
    const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::IntroductionCard, Pressed);
    // Enter belongs to a focused button of the card: it goes on to the button.
    if (Row != nullptr && Row->Action == ETavroKeyAction::ConfirmIntroduction &&
        IsKeyboardFocusInside(*UnitIntroductionCard)) {
        return platform::Reply::unhandled();
    }
    if (Row != nullptr && UnitIntroductionCard->RunKeyAction(Row->Action)) {
        return platform::Reply::handled();
    }
    return IsFocusNavigationKey(Pressed) ? platform::Reply::unhandled() : platform::Reply::handled();
}

void STavroGameShell::SetKeyboardFocusQuery(std::function<bool(const platform::Widget&)> Query) {
    KeyboardFocusQuery = std::move(Query);
}

bool STavroGameShell::IsKeyboardFocusInside(const platform::Widget& Ancestor) const {
    return KeyboardFocusQuery && KeyboardFocusQuery(Ancestor);
}

bool STavroGameShell::HandleShortcutKey(const platform::KeyInput& Key) {
    if (Key.type == platform::KeyEventType::Released) {
        return false;
    }
    // A held key reaches only the rows that act on every repeat.
    const bool bHeld = Key.type == platform::KeyEventType::Repeat;
    const platform::KeyChord Pressed{Key.key, Key.modifiers};
    if (IsStudioIntroShowing()) {
        LastIntroKey = Key.key;
        if (!bHeld) {
            SkipStudioIntro(*StudioIntro, Pressed);
        }
        return true;
    }
    if (!bHeld) {
        LastIntroKey = platform::Key::None;
    }
    if (IsAssaultPlannerOpen()) {
        return HandleAssaultPlannerKey(Key.key, bHeld);
    }
    if (IsUnitIntroductionShown()) {
        const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::IntroductionCard, Pressed);
        if (!bHeld && Row != nullptr) {
            UnitIntroductionCard->RunKeyAction(Row->Action);
        }
        return true;
    }
    if (bMenuVisible) {
        return !bHeld && HandleMenuPageKey(Key);
    }
    if (OwnerController != nullptr && OwnerController->IsMatchResultPending()) {
        return !bHeld && HandleScopeKey(ETavroKeyScope::MatchResult, Key);
    }
    if (HasInspectedCity()) {
        return !bHeld && HandleCityShortcutKey(Key);
    }
    if (IsCityDashboardOpen()) {
        return !bHeld && CityDashboard != nullptr && CityDashboard->HandleKey(Key);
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
    if (Key.type == platform::KeyEventType::Repeat) {
        return false;
    }
    if (OwnerController->IsDiplomacyOpen() && HandleDiplomacyScreenKey(Key)) {
        return true;
    }
    return HandleScopeKey(ETavroKeyScope::Map, Key);
}

bool STavroGameShell::HandleAssaultPlannerKey(platform::Key Pressed, bool bRepeat) {
    if (!IsAssaultPlannerOpen()) {
        return false;
    }
    const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::AssaultPlanner, {Pressed, {}});
    if (Row == nullptr) {
        return false;
    }
    // A held key is the planner's, but acts again only where its row says so.
    return (bRepeat && Row->Repeat == ETavroKeyRepeat::OncePerPress) || RunKeyAction(Row->Action);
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
        // Refused or asked again, the press is the planner's.
        if (AssaultPlanner != nullptr) {
            AssaultPlanner->ConfirmAssault();
        }
        return true;
    case ETavroKeyAction::HoldTurnKey:
        return true;
    default:
        return false;
    }
    return false;
}

} // namespace tavro::saga
