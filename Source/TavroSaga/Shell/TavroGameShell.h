#pragma once

#include "TavroSaga/Controller/Services/TavroShellServices.h"
#include "TavroSaga/Interface/TavroInterfaceIconKind.h"
#include "TavroSaga/Interface/TavroInterfaceTexturePaths.h"
#include "TavroSaga/Research/TavroArtHistoricalContext.h"

#include "Presentation/PresentationSnapshotV9.h"

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/ProgressBar.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/ToolTip.h"
#include "Platform/UI/Widget.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavro::saga {

class STavroStudioIntro;
class STavroTechTreeScreen;
class STavroDiplomacyScreen;
class STavroAssaultPlanner;
class STavroMasteryCard;
class STavroAtlasWorkspace;
class STavroUnitIntroductionCard;
class FTavroAtlasIndex;
class ITavroMapServices;
class STavroTileYieldOverlay;
class STavroUnitSupplyOverlay;
class STavroMinimap;

// A text look that takes its colour from the foreground its parent hands down.
struct FTavroTextStyle {
    platform::FontSetting Font;
    platform::WidgetColour Color = platform::WidgetColour::foreground();
};

// The one widget of the front end, laid over the map: it keeps its owner, loads the interface settings,
// shows the studio intro above everything when asked, and builds its layout from one style set.
class STavroGameShell : public platform::Widget, public ITavroShellServices {
public:
    struct FArguments {
        FArguments& OwnerController(ATavroPlayerController* Value) {
            OwnerController_ = Value;
            return *this;
        }
        FArguments& bShowMenu(bool Value) {
            bShowMenu_ = Value;
            return *this;
        }
        FArguments& bPlayStudioIntro(bool Value) {
            bPlayStudioIntro_ = Value;
            return *this;
        }
        FArguments& StudioLogo(std::shared_ptr<const platform::UiImage> Value) {
            StudioLogo_ = std::move(Value);
            return *this;
        }
        ATavroPlayerController* OwnerController_ = nullptr;
        bool bShowMenu_ = true;
        bool bPlayStudioIntro_ = false;
        std::shared_ptr<const platform::UiImage> StudioLogo_;
    };
    using Arguments = FArguments;

    // The shell's own logo when the controller passes none.
    static constexpr std::string_view kStudioLogoPath = kStudioLogoTexturePath;

    explicit STavroGameShell(FArguments Arguments);
    // The shell the controller asks for (its CreateShell service).
    static std::shared_ptr<STavroGameShell> Create(const FTavroGameShellArguments& Arguments);
    static std::shared_ptr<STavroGameShell> Create(FArguments Arguments);

    // Builds the whole tree again from the current palette (after a theme switch too).
    void BuildLayout();
    void InitializeStyles();
    // Writes the campaign setup's defaults; the pending campaign action stays.
    void ResetCampaignSetup();
    // How the shell takes the keyboard: its host's focus call, which the viewport hands it.
    void SetKeyboardFocusHandler(std::function<void(std::shared_ptr<platform::Widget>)> Handler);

    bool IsStudioIntroShowing() const override;
    ATavroPlayerController* GetOwnerController() const { return OwnerController; }
    const std::shared_ptr<STavroStudioIntro>& GetStudioIntro() const { return StudioIntro; }
    const std::shared_ptr<platform::Overlay>& GetRootOverlay() const { return RootOverlay; }

    // A square command button: a 50 x 50 box around a parchment button holding a cream icon, with a
    // titled tooltip; the button is also handed to OutButton when given.
    std::shared_ptr<platform::Widget>
    MakeIconButton(ETavroInterfaceIconKind Kind, platform::Attribute<std::string> ToolTipTitle,
                   platform::Attribute<std::string> ToolTipBody, platform::Attribute<bool> bEnabled,
                   std::function<void()> OnClicked,
                   platform::Attribute<platform::Visibility> ButtonVisibility,
                   std::shared_ptr<platform::Button>* OutButton = nullptr);
    // The supply caravan's source menu. The command card's source button toggles it; each of the player's
    // cities in it starts the pick of the forward camp. Every answer is handled.
    platform::Reply ToggleSupplyCaravanMenu();
    std::shared_ptr<platform::Widget> BuildSupplyCaravanMenu();
    platform::Reply OnSupplySourceChosen(tavro::EntityId Settlement);
    bool IsSupplyRouteMenuOpen() const { return bSupplyRouteMenuOpen; }
    // A city's display name through the holder; "City" without one.
    std::string GetCityName(tavro::EntityId Settlement) const;

    // The city handlers that the city screens' buttons and the keys call; each answers handled.
    platform::Reply SetInspectedCityFocus(std::uint8_t Focus);
    platform::Reply QueueProductionShortcut(std::uint8_t Project);
    platform::Reply OpenSettlementDecisions();
    // Whether the city decisions screen offers a project, and a focus row of the inspected city.
    platform::Visibility GetProductionChoiceVisibility(std::uint8_t Project) const;
    platform::Visibility GetCityProjectRowVisibility(std::uint8_t Focus) const;
    // The city keys: the focus digits and project letters while a city is inspected, F5 otherwise.
    bool HandleCityShortcutKey(const platform::KeyInput& Key);
    // The research screen's keys while it is open; the mastery card's come first while it shows.
    bool HandleResearchScreenKey(const platform::KeyInput& Key);
    // The research screen's plan request: the art's number goes to the controller's plan, and on success
    // the card resets and the screen takes the research state again.
    bool PlanResearchFromScreen(const std::string& ArtId);
    // The planner's keys: Escape closes it and tells, the space bar is swallowed, Enter confirms (not on a
    // repeat). False while it is closed.
    bool HandleAssaultPlannerKey(platform::Key Key, bool bRepeat);
    // The shortcut table's planner branch: Escape focuses the map, Enter and the space bar go to the planner.
    bool HandleAssaultPlannerShortcut(const platform::KeyInput& Key);
    // The mastery card's keys over the research screen: Enter continues, Escape passes, the rest stay.
    bool HandleMasteryCardKey(const platform::KeyInput& Key);
    // Whether the controller shows a unit introduction on the shell's card.
    bool IsUnitIntroductionShown() const;
    // Opens the Atlas, when it is closed, on a unit's page; false when it cannot.
    bool OpenAtlasForUnit(std::uint16_t UnitCode) override;
    // The workspace sees the keys first while the Atlas shows it.
    bool HandleAtlasPreviewKey(const platform::KeyEvent& Event);
    // The council's keys while it is open.
    bool HandleDiplomacyScreenKey(const platform::KeyInput& Key);

    // A bold title over a body, on the shell's parchment.
    std::shared_ptr<platform::ToolTip> MakeToolTip(platform::Attribute<std::string> Title,
                                                   platform::Attribute<std::string> Body) const;

    // While the intro plays it sees every key that is not a repeat first, and the auto-repeats of the
    // key last given to it are swallowed, so that holding a skip key does not leak into the game.
    platform::Reply OnPreviewKeyDown(const platform::KeyEvent& Event);
    platform::Key GetLastIntroKey() const { return LastIntroKey; }

    // What the controller asks of the shell.
    bool HandleShortcutKey(const platform::KeyInput& Key) override;
    bool IsMenuVisible() const override { return bMenuVisible; }
    bool IsAssaultPlannerOpen() const override;
    bool HasInspectedCity() const override;
    bool IsCityDashboardOpen() const override;
    bool IsMasteryCardOpen() const override;
    std::uint8_t GetPage() const override;
    bool HasSavePageFocusWidget() const override;
    void SetMenuVisible(bool bVisible) override { bMenuVisible = bVisible; }
    void SetPage(std::uint8_t Page, bool bFromPlay) override;
    void OpenTitleMenu() override;
    void RefreshSaveList() override;
    void BuildCampaignMenuScreens() override;
    void ConfirmSaveDialog() override;
    void ResetForCampaign() override;
    bool HasAtlasWorkspace() const override;
    void ToggleAtlas() override;
    void StopAtlasNarration() override;
    void ClearAtlasSearchFocusRequest() override;
    void RefreshTechTree(std::uint8_t FocusArt) override;
    void ResetMasteryCard() override;
    void RefreshDiplomacyScreen() override;
    void ClearDiplomacyNotices() override;
    void SetDiplomacyNotices(bool bFirstContact, bool bWarDeclared) override;
    void ShowMasteredArt(std::uint8_t Art) override;
    void SelectCity(tavro::EntityId Settlement) override;
    void SetInspectedCity(tavro::EntityId Settlement) override;
    void CancelAssaultPlanning() override;
    bool OpenAssaultPlanner(FTavroCampaignSession& Holder, tavro::HexCoord Target,
                            tavro::EntityId FirstUnit) override;
    void CloseAssaultPlanner() override;
    void CloseSupplyCaravanMenu() override;
    void ClearInspectedCity() override;
    void CloseCityPanel() override;
    void StopIntroductionCardNarration() override;
    void PresentUnitIntroduction(const FTavroUnitIntroduction& Introduction, std::int32_t Queued,
                                 bool bCanShowOnMap, bool bFirstTime) override;
    void ShowHoverHint(const std::string& Text, platform::Vector2 ScreenPosition,
                       platform::Vector2 ViewportSize) override;
    void HideHoverHint() override;
    void FocusKeyboard(ETavroShellFocus Target) override;

    bool supportsKeyboardFocus() const override { return true; }
    platform::Reply onPreviewKeyDown(const platform::WidgetGeometry& geometry,
                                     const platform::KeyEvent& event) override;
    void arrangeChildren(const platform::LayoutContext& context, const platform::WidgetGeometry& geometry,
                         std::vector<platform::ArrangedChild>& out) const override;
    bool takesPointer() const override { return false; }

    // The shell's state: the cities it shows, the campaign behind the menu and the diplomacy screen's
    // reasons for opening by itself (never both).
    tavro::EntityId GetSelectedCity() const { return SelectedCity; }
    tavro::EntityId GetInspectedCity() const { return InspectedCity; }
    bool IsCampaignRunning() const { return bCampaignRunning; }
    bool IsAtlasFocusReleased() const { return bAtlasFocusReleased; }
    bool IsRivalGreetingPending() const { return bRivalGreetingPending; }
    bool IsWarDeclarationPending() const { return bWarDeclarationPending; }
    bool IsRetreatStepperShown() const { return bRetreatStepperShown; }
    void SetRetreatStepperShown(bool bShown) { bRetreatStepperShown = bShown; }
    // The own city of the snapshot the shell has selected; null when there is none.
    const presentation_v9::PresentationSettlement* FindSelectedCity() const;
    std::string GetStatusLineText() const;
    // "VICTORY" or "DEFEAT" once the match is decided, empty before.
    std::string GetMatchOutcomeLabel() const;
    bool ShouldShowResearchStatus() const;
    std::uint8_t GetGameplayRevision() const;
    std::uint8_t GetPlayerCivilizationAttribute() const;

    // The buttons' operations; each answers handled, with or without a controller.
    platform::Reply ToggleResearchScreen();
    platform::Reply ToggleDiplomacy();
    platform::Reply ToggleTreasury();
    platform::Reply StepRetreatThreshold(std::int32_t Step);
    void CancelAssaultAndClearTargeting();
    platform::Reply ReturnToCampaign();
    platform::Reply ShowEvidenceInspector();
    platform::Reply DiscardSavedOrders();
    platform::Reply ResumeSavedOrders();
    platform::Reply OnCloseButtonClicked();

    // The layout's bindings, each answering its fallback without a controller.
    platform::Visibility GetModalOverlayVisibility() const;
    platform::Visibility GetSavedOrdersBannerVisibility() const;
    std::string GetSavedOrdersBannerText() const;
    platform::Visibility GetAtlasWorkspaceVisibility() const;
    platform::Visibility GetResearchScreenVisibility() const;
    platform::Visibility GetMasteryCardVisibility() const;
    platform::Visibility GetUnitIntroductionVisibility() const;
    platform::Visibility GetTreasuryScreenVisibility() const;
    platform::Visibility GetDiplomacyScreenVisibility() const;
    platform::UiMargin GetHoverHintOffset() const;
    platform::Visibility GetHoverHintVisibility() const;
    const std::string& GetHoverHintText() const { return HoverHintText; }
    bool IsHoverHintVisible() const { return bHoverHintVisible; }

    // Handles into the current tree, replaced by every build.
    const std::shared_ptr<platform::Box>& GetCommandCardBox() const { return CommandCardBox; }
    const std::shared_ptr<platform::Box>& GetSupplyRouteMenuBox() const { return SupplyRouteMenuBox; }
    const std::shared_ptr<platform::Box>& GetAtlasWorkspaceHost() const { return AtlasWorkspaceHost; }
    const std::shared_ptr<STavroAtlasWorkspace>& GetAtlasWorkspace() const { return AtlasWorkspace; }
    const std::shared_ptr<STavroTechTreeScreen>& GetTechTreeScreen() const { return TechTreeScreen; }
    const std::shared_ptr<STavroDiplomacyScreen>& GetDiplomacyScreen() const { return DiplomacyScreen; }
    const std::shared_ptr<STavroMasteryCard>& GetMasteryCard() const { return MasteryCard; }
    const std::shared_ptr<STavroUnitIntroductionCard>& GetUnitIntroductionCard() const {
        return UnitIntroductionCard;
    }
    const std::shared_ptr<STavroAssaultPlanner>& GetAssaultPlanner() const { return AssaultPlanner; }
    const std::shared_ptr<platform::Button>& GetCloseButton() const { return CloseButton; }
    const std::shared_ptr<platform::TextBlock>& GetHoverHintTextBlock() const { return HoverHintTextBlock; }
    const std::shared_ptr<platform::Widget>& GetSavedOrdersBanner() const { return SavedOrdersBanner; }
    FTavroAtlasIndex* GetAtlasIndex() const { return AtlasIndex; }

    // The map's overlays and minimap: the tile yields and the supply marks drawn over the map, bound to the
    // owner's map and view, and the minimap for the map panel. Each build makes a new widget and keeps it.
    std::shared_ptr<STavroTileYieldOverlay> BuildTileYieldOverlay();
    std::shared_ptr<STavroUnitSupplyOverlay> BuildUnitSupplyOverlay();
    std::shared_ptr<STavroMinimap> MakeMinimap();
    const std::shared_ptr<STavroTileYieldOverlay>& GetTileYieldOverlay() const { return TileYieldOverlay; }
    const std::shared_ptr<STavroUnitSupplyOverlay>& GetSupplyOverlay() const { return SupplyOverlay; }
    const std::shared_ptr<STavroMinimap>& GetMinimap() const { return Minimap; }

    // A bold section title in ink, wrapping to its width.
    std::shared_ptr<platform::Widget> MakeSectionHeader(std::string Text) const;

    // The style set, rebuilt with the layout.
    platform::Brush ParchmentScrollBrush;
    platform::Brush DarkFramedPanelBrush;
    platform::Brush PanelBrush;
    platform::Brush DarkDividerBrush;
    platform::Brush DimmingBrush;
    platform::Brush VictoryBackdropBrush;
    platform::Brush DefeatBackdropBrush;
    platform::Brush SkirmishStartBackdropBrush;
    platform::Brush MainMenuBackdropBrush;
    platform::ButtonStyle ParchmentButtonStyle;
    platform::ButtonStyle PageButtonStyle;
    platform::ButtonStyle ConfirmButtonStyle;
    FTavroTextStyle ButtonTextStyle;
    platform::TextBoxStyle TextBoxStyle;
    platform::ProgressBarStyle ProgressBarStyle;

protected:
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext& context,
                                        float widthLimit) const override;

private:
    // The layout's pieces, in the overlay's order.
    void AddMapLayers();
    void AddHudLayers();
    void AddModalLayers();
    std::shared_ptr<platform::Widget> BuildResearchScreen();
    std::shared_ptr<platform::Widget> BuildAtlasWorkspace();
    std::shared_ptr<platform::Widget> BuildMasteryCard();
    std::shared_ptr<platform::Widget> BuildUnitIntroductionCard();
    // The research screens' view of the Atlas: the controller's index, looked up when asked.
    FTavroResearchAtlasLookup MakeResearchAtlasLookup() const;
    std::shared_ptr<platform::Widget> BuildDiplomacyScreen();
    std::shared_ptr<platform::Widget> BuildAssaultPlanner();
    std::shared_ptr<platform::Widget> BuildSavedOrdersBanner();
    std::shared_ptr<platform::Widget> BuildCloseButton();
    std::shared_ptr<platform::Widget> BuildHoverHint();
    // A layer whose content a later share of the shell fills; it takes no room until then.
    std::shared_ptr<platform::Box> MakeEmptyRegion() const;
    // A modal screen's box, shown by its getter; an absent screen leaves it empty.
    std::shared_ptr<platform::Box> MakeScreenBox(platform::Visibility (STavroGameShell::*Getter)() const);
    void AddLayer(std::shared_ptr<platform::Widget> Content, platform::HorizontalAlignment Horizontal,
                  platform::VerticalAlignment Vertical, platform::Attribute<platform::UiMargin> Padding = {});
    void CloseIntroductionCard();
    // Whether the pointer rests on a panel the hover hint must not cover.
    bool IsPointerOverHintFreePanel() const;
    // How many orders the paused saved orders hold once decoded.
    std::size_t CountPausedSavedOrders() const;
    bool IsAtlasNarrationReading() const;
    bool IsAssaultPlannerShown() const;

    ATavroPlayerController* OwnerController = nullptr;
    std::function<void(bool bForce, const char* CallSite)> ExitCallback;
    std::function<void(std::shared_ptr<platform::Widget>)> KeyboardFocusHandler;
    bool bMenuVisible = true;
    bool bCampaignRunning = false;
    bool bSupplyRouteMenuOpen = false;
    bool bRetreatStepperShown = false;
    bool bAtlasFocusReleased = false;
    bool bAtlasOpenedFromMenu = false;
    bool bRivalGreetingPending = false;
    bool bWarDeclarationPending = false;
    tavro::EntityId SelectedCity = 0;
    tavro::EntityId InspectedCity = 0;
    std::string HoverHintText;
    platform::Vector2 HoverHintPosition;
    platform::Vector2 HoverHintViewportSize;
    bool bHoverHintVisible = false;
    FTavroAtlasIndex* AtlasIndex = nullptr;
    std::shared_ptr<platform::Box> CommandCardBox;
    std::shared_ptr<platform::Box> SupplyRouteMenuBox;
    std::shared_ptr<platform::Box> AtlasWorkspaceHost;
    std::shared_ptr<platform::Widget> SavedOrdersBanner;
    std::shared_ptr<platform::Button> CloseButton;
    std::shared_ptr<platform::TextBlock> HoverHintTextBlock;
    // The size the shell was last given, which places the hover hint.
    mutable platform::UiVec2 ArrangedSize;
    mutable float ArrangedCommandCardHeight = 0;
    platform::Key LastIntroKey = platform::Key::None;
    std::shared_ptr<STavroStudioIntro> StudioIntro;
    std::shared_ptr<STavroTechTreeScreen> TechTreeScreen;
    std::shared_ptr<STavroDiplomacyScreen> DiplomacyScreen;
    std::shared_ptr<STavroAtlasWorkspace> AtlasWorkspace;
    std::shared_ptr<STavroMasteryCard> MasteryCard;
    std::shared_ptr<STavroUnitIntroductionCard> UnitIntroductionCard;
    std::shared_ptr<STavroAssaultPlanner> AssaultPlanner;
    std::shared_ptr<platform::Overlay> RootOverlay;
    // The backdrops' textures, held while the shell lives.
    std::shared_ptr<const platform::UiImage> VictoryTexture;
    std::shared_ptr<const platform::UiImage> DefeatTexture;
    std::shared_ptr<const platform::UiImage> SkirmishStartTexture;
    std::shared_ptr<const platform::UiImage> MainMenuTexture;

    // The map's overlays and minimap.
    // The owner's map, none without a controller or before it spawned one.
    ITavroMapServices* GetMapServices() const;
    // The owner's viewport in pixels; zero without a controller.
    platform::Vector2 GetViewportPixels() const;
    // The minimap where the map panel stands, shown while a campaign runs under no menu.
    std::shared_ptr<platform::Widget> BuildMinimapPlace();
    std::shared_ptr<STavroTileYieldOverlay> TileYieldOverlay;
    std::shared_ptr<STavroUnitSupplyOverlay> SupplyOverlay;
    std::shared_ptr<STavroMinimap> Minimap;
};

} // namespace tavro::saga
