#pragma once

#include "TavroSaga/Controller/Services/TavroUnitIntroductions.h"

#include "Foundation/EntityId.h"
#include "Platform/UI/UiEvents.h"
#include "Platform/World/InputBindings.h"
#include "Platform/World/Vectors.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tavro::saga {

class ATavroPlayerController;
class FTavroCampaignSession;

// The front end's pages; exactly one is current. The four campaign pages (SavedGames to LoadingCampaign)
// share one panel.
enum class ETavroShellPage : std::uint8_t {
    TitleMenu = 0,
    CampaignSetup = 1,
    MatchRules = 2,
    Settings = 3,
    Sound = 4,
    SavedGames = 5,
    SaveGame = 6,
    UnsavedChangesPrompt = 7,
    LoadingCampaign = 8,
    GameMenu = 9,
};

// The four pages that share the campaign menu's panel.
inline bool IsCampaignMenuPage(ETavroShellPage Page) {
    return Page == ETavroShellPage::SavedGames || Page == ETavroShellPage::SaveGame ||
           Page == ETavroShellPage::UnsavedChangesPrompt || Page == ETavroShellPage::LoadingCampaign;
}

// Where the keyboard goes while the shell holds it.
enum class ETavroShellFocus : std::uint8_t { Shell, SavePage, CityDecisions, AtlasWorkspace, AssaultPlanner };

// What the controller hands the shell when it creates it.
struct FTavroGameShellArguments {
    ATavroPlayerController* OwnerController = nullptr;
    bool bShowMenu = true;
    bool bPlayStudioIntro = false;
};

// What the player controller asks of the game shell, the one widget of the front end. The shell
// implements it; the controller holds the one it created.
class ITavroShellServices {
public:
    virtual ~ITavroShellServices() = default;

    // The shell's door: every key press and auto-repeat, the screens' keys and the map's orders alike;
    // handled when a row took the key.
    virtual platform::Reply OnPreviewKeyDown(const platform::KeyEvent& Event) = 0;
    // Whether the keyboard focus lies in the shell, whose door has then seen the key already.
    virtual bool HoldsKeyboardFocus() const = 0;

    virtual bool IsMenuVisible() const = 0;
    // True while the assault planner is open.
    virtual bool IsAssaultPlannerOpen() const = 0;
    // True while the studio intro shows over everything.
    virtual bool IsStudioIntroShowing() const = 0;
    virtual bool HasInspectedCity() const = 0;
    virtual bool IsCityDashboardOpen() const = 0;
    virtual bool IsMasteryCardOpen() const = 0;
    virtual std::uint8_t GetPage() const = 0;
    virtual bool HasSavePageFocusWidget() const = 0;

    virtual void SetMenuVisible(bool bVisible) = 0;
    // Shows a page of the menu; FromPlay marks a game menu opened over a running campaign.
    virtual void SetPage(std::uint8_t Page, bool bFromPlay) = 0;
    virtual void OpenTitleMenu() = 0;
    virtual void RefreshSaveList() = 0;
    virtual void BuildCampaignMenuScreens() = 0;
    virtual void ConfirmSaveDialog() = 0;
    // A named save written off the frame has ended; the save page goes on as it would have at once.
    virtual void FinishNamedSave(bool bSaved) = 0;
    virtual void ResetForCampaign() = 0;

    // Whether the shell holds an Atlas workspace it can show; the Atlas opens only over one.
    virtual bool HasAtlasWorkspace() const = 0;
    // Opens or closes the Atlas through the controller; closing stops its narration.
    virtual void ToggleAtlas() = 0;
    virtual void StopAtlasNarration() = 0;
    virtual void ClearAtlasSearchFocusRequest() = 0;
    virtual void RefreshTechTree(std::uint8_t FocusArt) = 0;
    virtual void ResetMasteryCard() = 0;
    virtual void RefreshDiplomacyScreen() = 0;
    virtual void ClearDiplomacyNotices() = 0;
    // Why the diplomacy screen opened by itself: a first meeting, or the rival's declaration of war.
    virtual void SetDiplomacyNotices(bool bFirstContact, bool bWarDeclared) = 0;
    // The card of a newly mastered art over the research screen, which then shows that art.
    virtual void ShowMasteredArt(std::uint8_t Art) = 0;
    // The city panel of one of the player's settlements (any other clears the selected city).
    virtual void SelectCity(tavro::EntityId Settlement) = 0;
    // The inspector of a settlement, as the turn's prompts open it.
    virtual void SetInspectedCity(tavro::EntityId Settlement) = 0;
    virtual void CancelAssaultPlanning() = 0;
    // The coordinated assault planner for a target with the unit placed first; false when it cannot open.
    virtual bool OpenAssaultPlanner(FTavroCampaignSession& Holder, tavro::HexCoord Target,
                                    tavro::EntityId FirstUnit) = 0;
    virtual void CloseAssaultPlanner() = 0;
    virtual void CloseSupplyCaravanMenu() = 0;
    virtual void ClearInspectedCity() = 0;
    virtual void CloseCityPanel() = 0;
    virtual void StopIntroductionCardNarration() = 0;
    // Opens the Atlas at the entry of an introduced unit code; false when no workspace shows it.
    virtual bool OpenAtlasForUnit(std::uint16_t /*Code*/) { return false; }
    // Fills the introduction card; Queued counts the introductions still waiting behind it.
    virtual void PresentUnitIntroduction(const FTavroUnitIntroduction& Introduction, std::int32_t Queued,
                                         bool bCanShowOnMap, bool bFirstTime) = 0;

    virtual void ShowHoverHint(const std::string& Text, platform::Vector2 ScreenPosition,
                               platform::Vector2 ViewportSize) = 0;
    virtual void HideHoverHint() = 0;

    virtual void FocusKeyboard(ETavroShellFocus Target) = 0;
};

// The game's viewport, which shows the shell above the map and otherwise takes the keyboard for the map.
class ITavroGameViewport {
public:
    virtual ~ITavroGameViewport() = default;

    virtual void AddShell(std::shared_ptr<ITavroShellServices> Shell, std::int32_t ZOrder) = 0;
    virtual void RemoveShell(const std::shared_ptr<ITavroShellServices>& Shell) = 0;
    virtual void FocusGameViewport() = 0;
};

} // namespace tavro::saga
