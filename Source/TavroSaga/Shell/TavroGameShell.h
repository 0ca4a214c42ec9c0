#pragma once

#include "TavroSaga/Controller/Services/TavroShellServices.h"
#include "TavroSaga/Interface/TavroInterfaceTexturePaths.h"
#include "TavroSaga/Menus/TavroFrontEndHost.h"
#include "TavroSaga/Session/TavroSaveFolderListing.h"
#include "TavroSaga/Session/TavroSaveListing.h"
#include "TavroSaga/Shell/TavroLedgerGenerationWatch.h"
#include "TavroSaga/Shell/TavroShellFrontEndState.h"
#include "TavroSaga/Shell/TavroShellPlayState.h"
#include "TavroSaga/Shell/TavroShellStyles.h"
#include "TavroSaga/Shell/TavroShellTree.h"

#include "Presentation/PresentationSnapshotV9.h"

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/Widget.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavro::saga {

class FTavroAtlasIndex;
class FTavroEvidenceBrowser;
class STavroTileYieldOverlay;
class STavroUnitSupplyOverlay;
class STavroMinimap;
class STavroCityDashboardScreen;
class STavroCityDecisionsScreen;
class STavroCampaignMenuPanel;
enum class ETavroKeyScope : std::uint8_t;
enum class ETavroKeyAction : std::uint8_t;

// The one widget of the front end, laid over the map: it keeps its owner, loads the interface settings,
// shows the studio intro above everything when asked, and builds its layout from one style set.
class STavroGameShell : public platform::Widget,
                        public ITavroShellServices,
                        public FTavroShellStyles,
                        public FTavroShellPlayState,
                        public FTavroShellFrontEndState,
                        public FTavroShellTree {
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
        // Where the save folder is listed; none for the process's pool.
        FArguments& SaveListExecutor(platform::TaskExecutor* Value) {
            SaveListExecutor_ = Value;
            return *this;
        }
        ATavroPlayerController* OwnerController_ = nullptr;
        platform::TaskExecutor* SaveListExecutor_ = nullptr;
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
    // Writes the campaign setup's defaults; the pending campaign action stays.
    void ResetCampaignSetup();
    // How the shell takes the keyboard: its host's focus call, which the viewport hands it.
    void SetKeyboardFocusHandler(std::function<void(std::shared_ptr<platform::Widget>)> Handler);

    bool IsStudioIntroShowing() const override;
    ATavroPlayerController* GetOwnerController() const { return OwnerController; }

    // The supply caravan's source menu. The command card's source button toggles it; each of the player's
    // cities in it starts the pick of the forward camp. Every answer is handled.
    platform::Reply ToggleSupplyCaravanMenu();
    std::shared_ptr<platform::Widget> BuildSupplyCaravanMenu();
    platform::Reply OnSupplySourceChosen(tavro::EntityId Settlement);

    // The city handlers that the city screens' buttons and the keys call; each answers handled.
    platform::Reply SetInspectedCityFocus(std::uint8_t Focus);
    platform::Reply QueueProductionShortcut(std::uint8_t Project);
    platform::Reply OpenSettlementDecisions();
    // Whether the city decisions screen offers a project, and a focus row of the inspected city.
    platform::Visibility GetProductionChoiceVisibility(std::uint8_t Project) const;
    platform::Visibility GetCityProjectRowVisibility(std::uint8_t Focus) const;
    // The city decisions keys: the focus digits and project letters while a city is inspected.
    bool HandleCityShortcutKey(const platform::KeyInput& Key);
    // The research screen's keys while it is open; the mastery card's come first while it shows.
    bool HandleResearchScreenKey(const platform::KeyInput& Key);
    // The planner's keys: Escape closes it and tells, the space bar is swallowed, Enter confirms (not on a
    // repeat). False while it is closed.
    bool HandleAssaultPlannerKey(platform::Key Key, bool bRepeat);
    // The mastery card's keys over the research screen: Enter continues, Escape passes, the rest stay.
    bool HandleMasteryCardKey(const platform::KeyInput& Key);
    // Whether the controller shows a unit introduction on the shell's card.
    bool IsUnitIntroductionShown() const;
    // Closes the unit introduction card and stops its narration.
    void CloseIntroductionCard();
    // Opens the Atlas, when it is closed, on a unit's page; false when it cannot.
    bool OpenAtlasForUnit(std::uint16_t UnitCode) override;
    // The open Atlas's keys: the row of the Atlas's scope, or of its search box's while that has the focus,
    // run through the workspace; its focus move (to the search box and back) is in the reply.
    platform::Reply HandleAtlasPreviewKey(const platform::KeyEvent& Event);
    // The council's keys while it is open.
    bool HandleDiplomacyScreenKey(const platform::KeyInput& Key);

    // The one door of the keys, from the shell's focus and from the game viewport alike: it walks the open
    // scopes' rows and runs the first that takes the key, the map's orders last. While the intro plays it
    // sees every key first, and the auto-repeats of the key last given to it are swallowed, so that holding
    // a skip key does not leak into the game.
    platform::Reply OnPreviewKeyDown(const platform::KeyEvent& Event) override;
    bool HoldsKeyboardFocus() const override;
    platform::Key GetLastIntroKey() const { return LastIntroKey; }

    // ---- Key routing: the shell's door and the one shortcut table, branch by branch.
    // How the shell asks whether the keyboard focus lies on a widget inside another: its host's answer.
    void SetKeyboardFocusQuery(std::function<bool(const platform::Widget&)> Query);
    bool IsKeyboardFocusInside(const platform::Widget& Ancestor) const;

    // The open screen's or page's rows, branch by branch, as the door asks them; an auto-repeat reaches only
    // the rows that repeat.
    bool HandleShortcutKey(const platform::KeyInput& Key);

    // What the controller asks of the shell.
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
    // Lists the save folder again off the frame; the rows replace the old ones when they land (at once
    // where the listing runs on the caller's thread).
    void RefreshSaveList() override;
    // Holds the caller until the rows asked for have landed; never over an executor this thread must drain.
    void WaitForSaveList();
    // Whether rows asked for have not landed yet.
    bool IsListingSaves() const { return SaveFolderListing.IsPending(); }
    void BuildCampaignMenuScreens() override;
    void ConfirmSaveDialog() override;
    void FinishNamedSave(bool bSaved) override;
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
    // Takes the save folder's rows when they land.
    void tick(const platform::WidgetGeometry& geometry, float deltaSeconds) override;

    // The own city of the snapshot the shell has selected; null when there is none.
    const presentation_v9::PresentationSettlement* FindSelectedCity() const;

    // The buttons' operations; each answers handled, with or without a controller.
    platform::Reply ToggleResearchScreen();
    platform::Reply ToggleDiplomacy();
    platform::Reply ToggleTreasury();
    platform::Reply StepRetreatThreshold(std::int32_t Step);
    platform::Reply ReturnToCampaign();
    platform::Reply ShowEvidencePanel();
    platform::Reply DiscardSavedOrders();
    platform::Reply ResumeSavedOrders();
    platform::Reply OnCloseButtonClicked();

    // The layout's bindings, each answering its fallback without a controller.
    platform::Visibility GetModalOverlayVisibility() const;
    platform::Visibility GetSavedOrdersBannerVisibility() const;
    platform::Visibility GetAtlasWorkspaceVisibility() const;
    platform::Visibility GetResearchScreenVisibility() const;
    platform::Visibility GetMasteryCardVisibility() const;
    platform::Visibility GetUnitIntroductionVisibility() const;
    platform::Visibility GetTreasuryScreenVisibility() const;
    platform::Visibility GetDiplomacyScreenVisibility() const;
    // Whether the council asks to confirm a declaration of war.
    bool IsWarConfirmationOpen() const;
    platform::UiMargin GetHoverHintOffset() const;
    platform::Visibility GetHoverHintVisibility() const;

    // ---- The play HUD's visibility rules and handlers; its texts are free functions beside its widgets.
    // Every rule answers its fallback without a controller; every handler answers handled.
    platform::Visibility GetGameMenuButtonVisibility() const;
    platform::Reply OnAtlasButtonClicked();

    platform::Visibility GetNoticesPanelVisibility() const;
    platform::Reply DismissNotice(std::int32_t Row);
    platform::Reply DismissAllNotices();
    platform::Reply OnTurnButtonClicked();

    platform::Reply ToggleLeftPanel();
    platform::Reply ToggleRightPanel();
    platform::Reply OnVerifyReplayClicked();

    platform::Visibility GetMapPanelVisibility() const;
    platform::Reply OpenMapLayerAtlasGuide();
    platform::Reply CycleYieldDisplayMode();

    const std::shared_ptr<platform::Box>& GetMinimapSlot() const { return MinimapSlot; }

    // Handles into the current tree, replaced by every build.
    std::shared_ptr<platform::Box> GetSupplyRouteMenuBox() const;
    std::shared_ptr<platform::Button> GetAttackButton() const;
    const std::shared_ptr<STavroCityDashboardScreen>& GetCityDashboard() const { return CityDashboard; }
    const std::shared_ptr<STavroCityDecisionsScreen>& GetCityDecisionsScreen() const {
        return CityDecisionsScreen;
    }
    FTavroAtlasIndex* GetAtlasIndex() const { return AtlasIndex; }

    // ---- The front end's pages and the campaign pages (saved games, save, prompt, loading).
    // Makes the page current: the title, saved-games and game menus list the saves again, the save page
    // takes its default name (not for a replacement), the campaign panel is rebuilt and the controller
    // takes its input mode. Handled.
    platform::Reply SetPage(ETavroShellPage NewPage);
    // Back: cancels a running load, else leaves the page for the one it came from.
    platform::Reply GoBack();
    ETavroShellPage GetBackPage() const;
    // Forgets the pending action and the chosen save, then shows the back page.
    platform::Reply CloseCampaignMenu();
    // The prompt's first button: a pending replacement goes ahead, anything else asks for a name first.
    platform::Reply OpenSaveDialog();
    // Continue: the latest autosave, asking first when progress would be lost.
    platform::Reply RequestLoadChosenSave();
    // Carries out the pending campaign action the player confirmed.
    platform::Reply ResolvePendingCampaignAction();
    // Asks the host program to end; nothing in an unattended run.
    platform::Reply QuitGame(bool bUnattended);
    // The keys of the campaign pages while the menu shows one of them; true when the key was used.
    bool HandleCampaignPageKey(const platform::KeyInput& Key);
    // A save chosen for loading: the prompt first when progress would be lost, else the load at once.
    platform::Reply ChooseSaveToLoad(const std::string& SaveId);
    // ---- Orders and cities: the command card's slot, the city dashboard with its production queue, and the
    // city decisions screen. Every binding answers its fallback without a controller.
    // The command card's slot shows over a running campaign with a selection, under no Atlas or city screen.
    platform::Visibility GetCommandCardVisibility() const;
    // SELECT PRODUCTION: the selected city goes to the city decisions screen.
    platform::Reply SelectProductionFromCard();

    // The dashboard shows the selected own city while no screen or menu takes over.
    platform::Visibility GetCityDashboardVisibility() const;
    // CHANGE CITY ORDERS: the selected city moves to the city decisions screen.
    platform::Reply InspectSelectedCity();

    platform::Visibility GetCityDecisionsVisibility() const;
    // Quieting closes the screen; resuming keeps it open.
    platform::Reply ToggleCityPrompts();
    // A named save chosen for replacing (from the full save page or a list row): the prompt confirms it.
    platform::Reply ChooseSaveToReplace(const FTavroSaveListEntry& Entry, bool bKeepTypedName);
    std::shared_ptr<platform::EditableText> GetSaveNameBox() const;
    // The current campaign page's button of that caption; null when it has none.
    std::shared_ptr<platform::Button> FindCampaignMenuButton(std::string_view Caption) const;
    // The front-end pages' view of this shell, made on first use, and the pages built over it.
    ITavroFrontEndHost& GetFrontEndHost();

    // ---- The front end's host, the title and game menus, the setup and rules pages and the match result.
    bool CanBeginCampaign() const;
    // BEGIN CAMPAIGN: the prompt first over unsaved progress not yet answered for. Handled.
    platform::Reply BeginCampaign();
    // The title menu over a running campaign: the campaign keeps running behind it. Handled.
    platform::Reply ExitToTitleMenu();
    // Quits at once, or asks first over unsaved progress. Handled.
    platform::Reply RequestQuit();
    // The setup with the first-era preset's rules. Handled.
    platform::Reply ApplyFirstEraPreset();
    // The match result's ways on: the finished campaign's choices on the setup page, or begun again.
    platform::Reply ChangeRulesFromResult();
    platform::Reply PlayAgainWithSameRules();
    const std::shared_ptr<STavroTileYieldOverlay>& GetTileYieldOverlay() const { return TileYieldOverlay; }
    const std::shared_ptr<STavroUnitSupplyOverlay>& GetSupplyOverlay() const { return SupplyOverlay; }
    const std::shared_ptr<STavroMinimap>& GetMinimap() const { return Minimap; }

    // ---- The evidence panel.
    // Opens the Atlas on one record in the evidence panel (the READ buttons and the map layer guide);
    // an id the Atlas does not hold changes nothing, unless the pack did not load: then the panel shows why.
    void OpenEvidenceEntry(std::string_view EntryId);
    // The workspace's ADVANCED SOURCES: the panel as it stands, over the Atlas.
    platform::Reply ShowEvidenceInspector();
    // The Atlas's request to show an art: the Atlas closes and the research screen opens on the art.
    void OpenResearchArtFromAtlas(std::string_view ArtId);
    // TOPIC ATLAS: the workspace under the inspector becomes the view again.
    platform::Reply ShowTopicAtlas();
    platform::Visibility GetEvidencePanelVisibility() const;
    // Where the keyboard goes while the Atlas is open: the workspace, or the inspector's search box.
    std::shared_ptr<platform::Widget> GetAtlasKeyboardFocusTarget() const;
    FTavroEvidenceBrowser& GetEvidenceBrowser() const { return *EvidenceBrowser; }

    // ---- The settings page's theme choice: it takes effect and is saved at once, and the whole layout is
    // built again in the new palette, leaving the player on the page. Handled.
    platform::Reply ApplyDarkMode(bool bDark);
    // What the treasury ledger has shown, kept over the rebuilds of the layout.
    FTavroLedgerGenerationWatch& GetTreasuryLedgerWatch() { return TreasuryLedgerWatch; }

protected:
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext& context,
                                        float widthLimit) const override;

private:
    // The fixed panel of the four campaign pages, bound to this shell's front-end state.
    std::shared_ptr<platform::Widget> MakeCampaignMenuPanel();
    // The layout's pieces, in the overlay's order.
    void AddMapLayers();
    void AddHudLayers();
    void AddModalLayers();
    void AddLayer(std::shared_ptr<platform::Widget> Content, platform::HorizontalAlignment Horizontal,
                  platform::VerticalAlignment Vertical, platform::Attribute<platform::UiMargin> Padding = {});
    bool IsAssaultPlannerShown() const;

    ATavroPlayerController* OwnerController = nullptr;
    std::function<void(bool bForce, const char* CallSite)> ExitCallback;
    std::function<void(std::shared_ptr<platform::Widget>)> KeyboardFocusHandler;
    FTavroAtlasIndex* AtlasIndex = nullptr;
    // The play HUD's handles into the current tree.
    std::shared_ptr<platform::Box> MinimapSlot;
    // The size the shell was last given, which places the hover hint.
    mutable platform::UiVec2 ArrangedSize;
    mutable float ArrangedCommandCardHeight = 0;
    platform::Key LastIntroKey = platform::Key::None;
    // ---- Key routing: the table's branches, each answering alone once entered.
    platform::Reply HandleIntroductionCardPreviewKey(const platform::KeyEvent& Event);
    bool HandleMenuPageKey(const platform::KeyInput& Key);
    bool HandleMapLevelKey(const platform::KeyInput& Key);
    // A scope's rows of the key table; true when a row ran and used the key.
    bool HandleScopeKey(ETavroKeyScope Scope, const platform::KeyInput& Key);
    bool RunKeyAction(ETavroKeyAction Action);
    // The campaign scope's chords through the shell's door: true when the chord acted (repeats included).
    bool HandleCampaignChord(const platform::KeyEvent& Event);
    std::function<bool(const platform::Widget&)> KeyboardFocusQuery;
    // Orders and cities: handles into the current tree.
    std::shared_ptr<STavroCityDashboardScreen> CityDashboard;
    std::shared_ptr<STavroCityDecisionsScreen> CityDecisionsScreen;
    friend class FShellCampaignActionHost;
    // A named save through the controller; false when it was refused (its sentence is in the status line).
    bool SaveCampaignToSlot(const std::string& SaveName, const std::string& SaveId, bool bAllowOverwrite);
    // The front end's state and the campaign pages' own.
    std::shared_ptr<STavroCampaignMenuPanel> CampaignMenuPanel;
    FTavroSaveFolderListing SaveFolderListing;
    std::unique_ptr<ITavroFrontEndHost> FrontEndHost;
    // The landed rows become the lists; the page that shows them is built again when asked.
    void LandSaveList(bool bRebuildPage);

    // What the inspector browses outlives the layout, which a theme switch rebuilds.
    std::shared_ptr<FTavroEvidenceBrowser> EvidenceBrowser;
    // The map's overlays, and the minimap where the map panel stands, shown while a campaign runs under no
    // menu.
    std::shared_ptr<STavroTileYieldOverlay> TileYieldOverlay;
    std::shared_ptr<STavroUnitSupplyOverlay> SupplyOverlay;
    std::shared_ptr<STavroMinimap> Minimap;
    FTavroLedgerGenerationWatch TreasuryLedgerWatch;
};

} // namespace tavro::saga
