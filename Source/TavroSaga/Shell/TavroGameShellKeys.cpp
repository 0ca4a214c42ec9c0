#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroStudioIntro.h"
#include "TavroSaga/Menus/TavroMatchRuleTexts.h"
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"

#include <array>

namespace tavro::saga {
namespace {

using platform::Key;

// The victory keys of the setup and rules pages, bit 0 to 3 of the victory set.
constexpr std::array<Key, 4> kVictoryKeys{Key::F6, Key::F7, Key::F8, Key::F9};
// The rule rows' keys: turn limit, research pace, starting era, mastery era.
constexpr std::array<Key, 4> kRuleRowKeys{Key::L, Key::R, Key::S, Key::F};

struct FTavroDifficultyKey {
    Key DifficultyKey;
    std::uint8_t Difficulty;
};
// 0 is Chill, the gentlest, kept beside the three graded levels.
constexpr std::array<FTavroDifficultyKey, 4> kDifficultyKeys{{
    {Key::Digit0, 4},
    {Key::Digit1, 1},
    {Key::Digit2, 2},
    {Key::Digit3, 3},
}};

bool IsFocusNavigationKey(Key Pressed) {
    return Pressed == Key::Tab || Pressed == Key::Up || Pressed == Key::Down || Pressed == Key::Left ||
           Pressed == Key::Right;
}

bool IsSaveChord(const platform::KeyEvent& Event) {
    return Event.key == Key::S && (Event.modifiers.hasCtrl() || Event.modifiers.hasCmd());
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
    if (Event.key == Key::X && Event.modifiers.hasShift() && OwnerController != nullptr &&
        OwnerController->CanPlanAssaultWithSelectedUnit()) {
        if (!Event.repeat) {
            OwnerController->BeginAssaultPlanning();
        }
        return platform::Reply::handled();
    }
    if (IsUnitIntroductionShown()) {
        return HandleIntroductionCardPreviewKey(Event);
    }
    if (HandleAtlasPreviewKey(Event)) {
        return platform::Reply::handled();
    }
    if (IsSaveChord(Event) && OwnerController != nullptr && OwnerController->bCampaignStarted &&
        !OwnerController->HasPendingLoad()) {
        OwnerController->HandleSaveShortcut();
        return platform::Reply::handled();
    }
    // The table acts once per press; a held key must not rebuild the layout or rewrite settings.
    if (!Event.repeat &&
        HandleShortcutKey(platform::KeyInput{Event.key, platform::KeyEventType::Pressed, Event.modifiers})) {
        return platform::Reply::handled();
    }
    // The released flag outlives a close, so Tab alone must not reach a closed Atlas.
    if (OwnerController != nullptr && OwnerController->IsAtlasOpen() &&
        (Event.key == Key::Escape || (Event.key == Key::Tab && bAtlasFocusReleased))) {
        ToggleAtlas();
        return platform::Reply::handled();
    }
    if (Event.key == Key::Escape && OwnerController != nullptr && OwnerController->CancelContext()) {
        return platform::Reply::handled();
    }
    if (Event.key == Key::Space && OwnerController != nullptr && !OwnerController->IsMapInputBlocked() &&
        OwnerController->GetCampaignSession()->IsCampaignRunning()) {
        // A held space bar ends one turn, as the map's own binding does, not one per key repeat.
        if (!Event.repeat) {
            OwnerController->OnEndTurn();
        }
        return platform::Reply::handled();
    }
    return platform::Reply::unhandled();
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
        return HandleAssaultPlannerShortcut(Key);
    }
    if (IsUnitIntroductionShown()) {
        UnitIntroductionCard->HandleKey(platform::KeyEvent{Key.key, Key.modifiers, false}, true);
        return true;
    }
    if (bMenuVisible) {
        return HandleMenuPageKey(Key);
    }
    if (OwnerController != nullptr && OwnerController->IsMatchResultPending()) {
        return HandleMatchResultKey(Key);
    }
    if (HasInspectedCity()) {
        return HandleCityShortcutKey(Key);
    }
    if (IsCityDashboardOpen()) {
        return HandleCityDashboardKey(Key);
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
        return HandleTitleMenuKey(Pressed);
    case ETavroShellPage::GameMenu:
        return HandleGameMenuKey(Pressed);
    case ETavroShellPage::Settings:
        return HandleSettingsPageKey(Pressed);
    case ETavroShellPage::CampaignSetup:
    case ETavroShellPage::MatchRules:
        return HandleSetupPageKey(Pressed);
    default:
        // The Sound page shows no setup keys: they would edit a setup out of sight.
        return false;
    }
}

bool STavroGameShell::HandleTitleMenuKey(platform::Key Pressed) {
    switch (Pressed) {
    case Key::D:
        ApplyFirstEraPreset();
        return true;
    case Key::C:
        RequestLoadChosenSave();
        return true;
    case Key::L:
        RefreshSaveList();
        ShowPageDirectly(ETavroShellPage::SavedGames);
        return true;
    case Key::S:
        if (!bCampaignRunning) {
            return false;
        }
        SetPage(ETavroShellPage::SaveGame);
        return true;
    case Key::Enter:
    case Key::N:
        SetPage(ETavroShellPage::CampaignSetup);
        return true;
    case Key::O:
        SetPage(ETavroShellPage::Settings);
        return true;
    case Key::Q:
        RequestQuit();
        return true;
    case Key::R:
        ReturnToCampaign();
        return true;
    case Key::G:
    case Key::P:
        SetPage(ETavroShellPage::CampaignSetup);
        return HandleSetupPageKey(Pressed);
    default:
        return false;
    }
}

bool STavroGameShell::HandleGameMenuKey(platform::Key Pressed) {
    switch (Pressed) {
    case Key::C:
    case Key::R:
    case Key::Enter:
        ReturnToCampaign();
        return true;
    case Key::S:
        SetPage(ETavroShellPage::SaveGame);
        return true;
    case Key::L:
        if (!HasSavedGames()) {
            return false;
        }
        SetPage(ETavroShellPage::SavedGames);
        return true;
    case Key::O:
        SetPage(ETavroShellPage::Settings);
        return true;
    case Key::M:
        ExitToTitleMenu();
        return true;
    case Key::Q:
        RequestQuit();
        return true;
    default:
        return false;
    }
}

bool STavroGameShell::HandleSettingsPageKey(platform::Key Pressed) {
    switch (Pressed) {
    case Key::R:
        // The intro's motion cannot change once a campaign has been entered.
        if (bMenuFromPlay) {
            return false;
        }
        ToggleReducedIntroMotion();
        return true;
    case Key::N:
        ToggleNarration();
        return true;
    case Key::U:
        ShowPageDirectly(ETavroShellPage::Sound);
        return true;
    case Key::D:
    case Key::L:
        ApplyDarkMode(Pressed == Key::D);
        return true;
    case Key::A:
    case Key::S:
        ApplyAnimatedTravel(Pressed == Key::A);
        return true;
    default:
        return false;
    }
}

bool STavroGameShell::HandleSetupPageKey(platform::Key Pressed) {
    for (std::size_t Bit = 0; Bit < kVictoryKeys.size(); ++Bit) {
        if (Pressed == kVictoryKeys[Bit]) {
            ShowPageDirectly(ETavroShellPage::MatchRules);
            ToggleVictoryCondition(CampaignSetup, static_cast<std::uint8_t>(1u << Bit));
            return true;
        }
    }
    for (std::size_t Row = 0; Row < kRuleRowKeys.size(); ++Row) {
        if (Pressed == kRuleRowKeys[Row]) {
            ShowPageDirectly(ETavroShellPage::MatchRules);
            CycleMatchRule(CampaignSetup, static_cast<std::int32_t>(Row));
            return true;
        }
    }
    for (const FTavroDifficultyKey& Row : kDifficultyKeys) {
        if (Pressed == Row.DifficultyKey) {
            SetDifficultyChoice(CampaignSetup, Row.Difficulty);
            return true;
        }
    }
    switch (Pressed) {
    case Key::V:
        ShowPageDirectly(ETavroShellPage::MatchRules);
        return true;
    case Key::G:
    case Key::P:
        SetCivilizationChoice(CampaignSetup, Pressed == Key::G ? 1 : 2);
        return true;
    case Key::Q:
        SetWorldChoice(CampaignSetup, CampaignSetup.World == 1 ? 2 : 1);
        return true;
    case Key::Enter:
        if (Page == ETavroShellPage::MatchRules) {
            GoBack();
        } else {
            BeginCampaign();
        }
        return true;
    default:
        return false;
    }
}

bool STavroGameShell::HandleMatchResultKey(const platform::KeyInput& Key) {
    switch (Key.key) {
    case Key::Enter:
        PlayAgainWithSameRules();
        return true;
    case Key::R:
        ChangeRulesFromResult();
        return true;
    case Key::M:
        OpenTitleMenu();
        return true;
    default:
        return false;
    }
}

bool STavroGameShell::HandleCityDashboardKey(const platform::KeyInput& Key) {
    if (Key.key == Key::O) {
        InspectSelectedCity();
        return true;
    }
    if (Key.key == Key::B) {
        ProcureSelectedCityProject();
        return true;
    }
    return false;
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
    switch (Key.key) {
    case Key::Y:
        if (OwnerController->GetMapMode() != static_cast<std::uint8_t>(ETavroMapMode::Normal) ||
            OwnerController->IsResearchScreenOpen() || OwnerController->IsDiplomacyOpen() ||
            OwnerController->IsTreasuryOpen()) {
            return false;
        }
        CycleYieldDisplayMode();
        return true;
    case Key::F2:
        ToggleResearchScreen();
        return true;
    case Key::F3:
        ToggleDiplomacy();
        return true;
    case Key::F4:
        ToggleTreasury();
        return true;
    case Key::F5:
        OpenSettlementDecisions();
        return true;
    default:
        return false;
    }
}

void STavroGameShell::ShowPageDirectly(ETavroShellPage NewPage) {
    Page = NewPage;
    BuildCampaignMenuScreens();
    if (OwnerController != nullptr) {
        OwnerController->UpdateInputMode();
    }
}

} // namespace tavro::saga
