/*
 * Assembles the shell's whole widget tree in one overlay and decides when each screen, banner and
 * hint is shown. BuildLayout prepares the styles, makes a new root and adds map, HUD and modal
 * layers in that order, which fixes the order of the slots. Visibility is mostly bound to getters
 * that read the controller and the shell's flags, so opening a screen means changing state, not
 * touching widgets. Most builders need the styles, and several need widgets or data made a few
 * lines earlier, so steps should not be reordered casually.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Atlas/TavroEvidencePanel.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroStudioIntro.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Map/TavroMapPanel.h"
#include "TavroSaga/Map/TavroMinimap.h"
#include "TavroSaga/Map/TavroTileYieldOverlay.h"
#include "TavroSaga/Map/TavroUnitSupplyOverlay.h"
#include "TavroSaga/Menus/TavroFrontEndPages.h"
#include "TavroSaga/Menus/TavroMatchResultScreen.h"
#include "TavroSaga/Realm/TavroAssaultPlanner.h"
#include "TavroSaga/Realm/TavroCityDashboardScreen.h"
#include "TavroSaga/Realm/TavroCityDecisionsScreen.h"
#include "TavroSaga/Realm/TavroDiplomacyScreen.h"
#include "TavroSaga/Realm/TavroScreenTabs.h"
#include "TavroSaga/Realm/TavroTreasuryLedgerScreen.h"
#include "TavroSaga/Research/TavroMasteryCard.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"
#include "TavroSaga/Shell/TavroHoverHintPlacement.h"
#include "TavroSaga/Units/TavroCommandCard.h"
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::HorizontalAlignment;
using platform::UiMargin;
using platform::VerticalAlignment;
using platform::Visibility;

// The left HUD panel's width, which the saved-orders banner keeps clear of.
constexpr float kLeftPanelWidth = 260;
// The card sits 16 from the right edge, so it reaches 356 + 16 = 372 into the window. The notices,
// the chronicle and the saved-orders banner use a right margin of 386, which leaves a gap of 14
// beside it.
constexpr float kCommandCardWidth = 356;
// An upper limit, not a fixed width: the banner may be narrower when its slot is.
constexpr float kBannerWidth = 560;
// Also a limit; the hint's text wraps inside it, less the panel's padding of 26 on either side, so
// a line has at most 300 - 52 = 248.
constexpr float kHoverHintWidth = 300;
// The evidence inspector's room in the window, clear of the screens' close button at the top right.
constexpr UiMargin kEvidencePanelMargin{16, 16, 64, 16};

// A modal screen's box, shown by its getter; an absent screen leaves it empty.
std::shared_ptr<platform::Box> MakeScreenBox(const STavroGameShell& Shell,
                                             platform::Visibility (STavroGameShell::*Getter)() const) {
    // The getter is kept as a member pointer and called each time the visibility is read, so the
    // box follows the state with no further calls. Callers set the content afterwards.
    return platform::makeWidget<platform::Box>(
        platform::Box::Arguments(), platform::Widget::Options().visibility(platform::Attribute<Visibility>(
                                        [&Shell, Getter] { return (Shell.*Getter)(); })));
}

std::shared_ptr<platform::Widget> BuildSavedOrdersBanner(STavroGameShell& Shell) {
    // Caption and callback are taken by value and moved into the button, since both must outlive
    // this call.
    auto MakeBannerButton = [&Shell](std::string Caption, std::function<void()> OnClicked) {
        return platform::makeWidget<platform::Button>(
            platform::Button::Arguments()
                .content(MakeTextBlock(std::move(Caption), MakeUiFont(14, "Regular"), TavroUiTheme::Cream))
                .style(Shell.ParchmentButtonStyle)
                .contentPadding(UiMargin::symmetric(12, 8))
                .onClicked(std::move(OnClicked)));
    };
    auto Buttons = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(
                      MakeBannerButton("Resume saved orders", [&Shell] { Shell.ResumeSavedOrders(); }))
                      .autoSize()
                      .padding(UiMargin{0, 0, 10, 0}))
            .slot(platform::StackBox::Slot(MakeBannerButton("Discard orders", [&Shell] {
                      Shell.DiscardSavedOrders();
                  })).autoSize()));
    auto Column = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(MakeTextBlock(std::string("SAVED ORDERS ARE PAUSED"),
                                                         MakeUiFont(16, "Bold"), TavroUiTheme::Accent))
                      .autoSize())
            .slot(platform::StackBox::Slot(
                      MakeTextBlock(platform::Attribute<std::string>([&Shell] {
                                        // Bound rather than fixed, so the text follows the paused
                                        // orders without the banner being rebuilt.
                                        return SavedOrdersBannerText(Shell.GetOwnerController());
                                    }),
                                    MakeUiFont(13, "Regular"), TavroUiTheme::Ink, {.bWrap = true}))
                      .autoSize()
                      .padding(UiMargin{0, 5, 0, 10}))
            .slot(platform::StackBox::Slot(std::move(Buttons)).autoSize()));
    auto Panel = platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                            .content(std::move(Column))
                                                            .background(Shell.ParchmentScrollBrush)
                                                            .padding(UiMargin::all(16)));
    // The limit is on the outer box, so it includes the panel's padding: of 560, 560 - 32 = 528 is
    // left for the column.
    return platform::makeWidget<platform::Box>(
        platform::Box::Arguments().content(std::move(Panel)).maxWidth(kBannerWidth),
        platform::Widget::Options().visibility(
            platform::Attribute<Visibility>([&Shell] { return Shell.GetSavedOrdersBannerVisibility(); })));
}

std::shared_ptr<platform::Button> BuildCloseButton(STavroGameShell& Shell) {
    // One button serves all the screens and the menu; what it closes is worked out in
    // OnCloseButtonClicked at the moment of the press. Its visibility getter covers the same
    // cases, so it is not shown when there is nothing to close.
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeTextBlock(std::string("×"), MakeUiFont(26, "Bold"), TavroUiTheme::Cream))
            .style(Shell.ParchmentButtonStyle)
            .contentPadding(UiMargin{14, 2, 14, 6})
            .onClicked([&Shell] { Shell.OnCloseButtonClicked(); }),
        platform::Widget::Options()
            .visibility(
                platform::Attribute<Visibility>([&Shell] { return Shell.GetModalOverlayVisibility(); }))
            .toolTip(MakeParchmentToolTip(KeyCaption("Close and return to the game", ETavroKeyScope::Map,
                                                     ETavroKeyAction::CancelContext)))
            .tag("TavroCloseButton"));
}

// The hover hint in its box; its text block is handed to OutText.
std::shared_ptr<platform::Widget> BuildHoverHint(STavroGameShell& Shell,
                                                 std::shared_ptr<platform::TextBlock>& OutText) {
    // The shell keeps this pointer as well as the panel, so it can reach the text block without
    // searching the tree.
    OutText = MakeTextBlock(platform::Attribute<std::string>([&Shell] { return Shell.GetHoverHintText(); }),
                            MakeUiFont(11, "Regular"), TavroUiTheme::Ink, {.bWrap = true});
    auto Panel =
        platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                   .content(OutText)
                                                   .background(Shell.ParchmentScrollBrush)
                                                   .backgroundColour(platform::UiColour{1, 1, 1, 0.94f})
                                                   .padding(UiMargin{26, 22, 26, 22}));
    return platform::makeWidget<platform::Box>(
        platform::Box::Arguments().content(std::move(Panel)).maxWidth(kHoverHintWidth),
        platform::Widget::Options().visibility(
            platform::Attribute<Visibility>([&Shell] { return Shell.GetHoverHintVisibility(); })));
}

// Whether the pointer rests on a panel the hover hint must not cover.
bool IsPointerOverHintFreePanel(const STavroGameShell& Shell) {
    // The tabs and the card are tested for null because the hint can be asked about before they
    // are built.
    const std::shared_ptr<platform::Widget>& Tabs = Shell.GetScreenTabsPanel();
    if (Tabs && Tabs->isHovered()) {
        return true;
    }
    // The card's panel takes the pointer; its box, pure layout, never does.
    const std::shared_ptr<platform::Box>& CardBox = Shell.GetCommandCardBox();
    // Room is checked before hovering, so a collapsed card does not count even if its panel still
    // reports the pointer from before it was hidden.
    return (CardBox && platform::takesRoom(CardBox->visibility()) && CardBox->content() &&
            CardBox->content()->isHovered()) ||
           IsPointerOverHudPanel(Shell);
}

} // namespace

std::shared_ptr<platform::Widget> MakeSectionHeader(std::string Text) {
    return MakeTextBlock(std::move(Text), MakeUiFont(19, "Bold"), TavroUiTheme::Ink, {.bWrap = true});
}

void STavroGameShell::BuildLayout() {
    // The card and the narration belong to the old layout, so both are ended before its widgets
    // are replaced.
    CloseIntroductionCard();
    StopAtlasNarration();
    // Comes before any layer because the builders copy brushes, fonts and button styles from the
    // shell as they run.
    InitializeStyles();
    AtlasIndex = OwnerController != nullptr ? OwnerController->GetAtlas() : nullptr;
    // A fresh root drops the old slots, so a second call does not stack a new layout on the old
    // one.
    RootOverlay = platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments());
    AddMapLayers();
    AddHudLayers();
    AddModalLayers();
    // The intro is not built here, only added again if there is one. It goes in last, after every
    // screen and the hover hint.
    if (StudioIntro) {
        RootOverlay->addSlot(platform::Overlay::Slot(StudioIntro));
    }
    // The inspector is filled before it first shows.
    EvidencePanel->RebuildEvidenceFilterValues();
    // The panel exists only after AddHudLayers has run. The list is rebuilt after the filter
    // values, so it is made against the current filters.
    EvidencePanel->RebuildEvidenceEntryList();
}

void STavroGameShell::AddLayer(std::shared_ptr<platform::Widget> Content, HorizontalAlignment Horizontal,
                               VerticalAlignment Vertical, platform::Attribute<UiMargin> Padding) {
    // Padding is an attribute so that a layer may move after it is added, as the hover hint does;
    // fixed margins convert to it.
    RootOverlay->addSlot(platform::Overlay::Slot(std::move(Content))
                             .horizontalAlignment(Horizontal)
                             .verticalAlignment(Vertical)
                             .padding(std::move(Padding)));
}

void STavroGameShell::AddMapLayers() {
    // The overlays get the controller itself, not the shell, so a change of controller reaches
    // them only through a new BuildLayout.
    TileYieldOverlay = BuildTileYieldOverlay(OwnerController);
    AddLayer(TileYieldOverlay, HorizontalAlignment::Fill, VerticalAlignment::Fill);
    SupplyOverlay = BuildUnitSupplyOverlay(OwnerController);
    AddLayer(SupplyOverlay, HorizontalAlignment::Fill, VerticalAlignment::Fill);
}

void STavroGameShell::AddHudLayers() {
    AddLayer(BuildTopBar(*this), HorizontalAlignment::Fill, VerticalAlignment::Top);
    AddLayer(BuildInspectorPanel(*this), HorizontalAlignment::Left, VerticalAlignment::Fill,
             UiMargin{16, 100, 0, 16});
    AddLayer(BuildNoticeStack(*this, NotificationsBorder), HorizontalAlignment::Right,
             VerticalAlignment::Bottom, platform::Attribute<UiMargin>([] {
                 // The margin of 386 keeps the stack to the left of the command card, which shares
                 // the bottom right corner.
                 return UiMargin{0, 100, 386, 16};
             }));
    AddLayer(BuildChroniclePanel(*this, ChronicleBorder), HorizontalAlignment::Right, VerticalAlignment::Top,
             UiMargin{0, 200, 386, 0});
    AddLayer(BuildPanelEdgeButton(*this, true), HorizontalAlignment::Left, VerticalAlignment::Center,
             UiMargin{2, 0, 0, 0});
    AddLayer(BuildPanelEdgeButton(*this, false), HorizontalAlignment::Right, VerticalAlignment::Center,
             UiMargin{0, 0, 2, 0});
    // The minimap is made first because the map panel takes it as a part. The panel's bar, button
    // and slot are then kept by the shell, so a rebuild must refresh all of them together or they
    // would point into the old panel.
    Minimap = MakeMinimap(OwnerController);
    std::shared_ptr<STavroMapPanel> MapPanel = BuildMapPanel(*this, Minimap);
    MapLayerBar = MapPanel->GetLayerBar();
    YieldDisplayButton = MapPanel->GetYieldDisplayButton();
    MinimapSlot = MapPanel->GetMinimapSlot();
    AddLayer(MapPanel, HorizontalAlignment::Left, VerticalAlignment::Bottom, UiMargin{16, 0, 0, 16});

    // Built in steps: a chained temporary of the box's optional sizes trips a false uninitialised warning.
    platform::Box::Arguments CardArguments;
    CardArguments.width(kCommandCardWidth);
    // The box is pure layout and never takes the pointer; the card's panel inside it does.
    CommandCardBox = platform::makeWidget<platform::Box>(
        std::move(CardArguments),
        platform::Widget::Options().visibility(platform::Attribute<Visibility>([this] {
            // Only Visible is turned into SelfHitTestInvisible, which lets clicks beside the card
            // reach the map while the card still gets its own. Any other answer collapses the box.
            return GetCommandCardVisibility() == Visibility::Visible ? Visibility::SelfHitTestInvisible
                                                                     : Visibility::Collapsed;
        })));
    // CommandCardBox is made before the card and filled here; its visibility governs both.
    CommandCard = BuildCommandCard(*this);
    CommandCardBox->setContent(CommandCard);
    AddLayer(CommandCardBox, HorizontalAlignment::Right, VerticalAlignment::Bottom, UiMargin{0, 0, 16, 16});

    // The host box carries the visibility, so the workspace does not have to know when it is
    // shown.
    AtlasWorkspaceHost = MakeScreenBox(*this, &STavroGameShell::GetAtlasWorkspaceVisibility);
    AtlasWorkspace = BuildAtlasWorkspace(*this);
    AtlasWorkspaceHost->setContent(AtlasWorkspace);
    AddLayer(AtlasWorkspaceHost, HorizontalAlignment::Fill, VerticalAlignment::Fill, UiMargin::all(8));
    // The browser is kept across rebuilds, so its state is not lost with the widgets. It must
    // exist before BuildEvidencePanel, which takes its address.
    if (!EvidenceBrowser) {
        EvidenceBrowser = std::make_shared<FTavroEvidenceBrowser>();
    }
    EvidencePanel = BuildEvidencePanel(*this);
    // The inspector takes what the window gives beyond its least size.
    AddLayer(EvidencePanel, HorizontalAlignment::Fill, VerticalAlignment::Fill, kEvidencePanelMargin);
    CityDashboard = BuildCityDashboard(*this);
    AddLayer(CityDashboard, HorizontalAlignment::Fill, VerticalAlignment::Fill);
}

void STavroGameShell::AddModalLayers() {
    SavedOrdersBanner = BuildSavedOrdersBanner(*this);
    // The left margin is 260 + 30 = 290 and the right one 386. In a window 1280 wide that leaves
    // 604, so the banner can have its full 560; at 1200 only 524 is left and it must shrink.
    AddLayer(SavedOrdersBanner, HorizontalAlignment::Center, VerticalAlignment::Bottom,
             UiMargin{kLeftPanelWidth + 30, 0, 386, 72});
    // This screen, the match result and the front-end pages get no box from MakeScreenBox, so
    // nothing here controls when they show.
    CityDecisionsScreen = BuildCityDecisionsScreen(*this);
    AddLayer(CityDecisionsScreen, HorizontalAlignment::Fill, VerticalAlignment::Fill);
    MatchResultScreen = BuildMatchResultScreen(*this);
    AddLayer(MatchResultScreen, HorizontalAlignment::Fill, VerticalAlignment::Fill);
    // The title menu is built over a fresh listing of the saves.
    RefreshSaveList();
    // The campaign menu panel is built here and handed over to the pages, which own it from then
    // on.
    FrontEndPages = BuildFrontEndPages(*this, MakeCampaignMenuPanel());
    AddLayer(FrontEndPages, HorizontalAlignment::Fill, VerticalAlignment::Fill);
    // Added before the research, treasury and council screens, and after the front-end pages.
    ScreenTabsPanel = BuildScreenTabs(*this);
    AddLayer(ScreenTabsPanel, HorizontalAlignment::Left, VerticalAlignment::Top, UiMargin{16, 78, 0, 0});

    // The pattern used for the screens below: a box with a bound visibility, the screen built into
    // a member, then the box filled and added. The box needs no member of its own because the
    // overlay keeps it alive.
    std::shared_ptr<platform::Box> ResearchBox =
        MakeScreenBox(*this, &STavroGameShell::GetResearchScreenVisibility);
    TechTreeScreen = BuildResearchScreen(*this);
    ResearchBox->setContent(TechTreeScreen);
    AddLayer(ResearchBox, HorizontalAlignment::Fill, VerticalAlignment::Fill);
    // Follows the research box because the card opens over that screen, and
    // GetMasteryCardVisibility shows it only while research is open.
    std::shared_ptr<platform::Box> MasteryBox =
        MakeScreenBox(*this, &STavroGameShell::GetMasteryCardVisibility);
    MasteryCard = BuildMasteryCard(*this);
    MasteryBox->setContent(MasteryCard);
    AddLayer(MasteryBox, HorizontalAlignment::Fill, VerticalAlignment::Fill);
    // Its visibility comes from the controller's bIntroductionCardOpen, so closing the card means
    // clearing that flag, not hiding the box.
    std::shared_ptr<platform::Box> IntroductionBox =
        MakeScreenBox(*this, &STavroGameShell::GetUnitIntroductionVisibility);
    UnitIntroductionCard = BuildUnitIntroductionCard(*this);
    IntroductionBox->setContent(UnitIntroductionCard);
    AddLayer(IntroductionBox, HorizontalAlignment::Fill, VerticalAlignment::Fill);
    std::shared_ptr<platform::Box> TreasuryBox =
        MakeScreenBox(*this, &STavroGameShell::GetTreasuryScreenVisibility);
    TreasuryLedger = BuildTreasuryLedger(*this);
    TreasuryBox->setContent(TreasuryLedger);
    AddLayer(TreasuryBox, HorizontalAlignment::Fill, VerticalAlignment::Fill);
    std::shared_ptr<platform::Box> DiplomacyBox =
        MakeScreenBox(*this, &STavroGameShell::GetDiplomacyScreenVisibility);
    // The member has to be set here for RefreshDiplomacyScreen to do anything; until then it
    // returns at once.
    DiplomacyScreen = BuildDiplomacyScreen(*this);
    DiplomacyBox->setContent(DiplomacyScreen);
    AddLayer(DiplomacyBox, HorizontalAlignment::Fill, VerticalAlignment::Fill);
    // The planner keeps its own visibility.
    AssaultPlanner = BuildAssaultPlanner(*this);
    // Added without a box, because a second visibility around it could disagree with its own.
    AddLayer(AssaultPlanner, HorizontalAlignment::Fill, VerticalAlignment::Fill);

    CloseButton = BuildCloseButton(*this);
    // Placed after the screens it closes, so that they do not cover it.
    AddLayer(CloseButton, HorizontalAlignment::Right, VerticalAlignment::Top, UiMargin{0, 12, 14, 0});
    // Left and top alignment make the padding act as a position: the offset getter returns where
    // the hint's corner goes, and it is read anew as the pointer moves.
    AddLayer(BuildHoverHint(*this, HoverHintTextBlock), HorizontalAlignment::Left, VerticalAlignment::Top,
             platform::Attribute<UiMargin>([this] { return GetHoverHintOffset(); }));
}

Visibility STavroGameShell::GetModalOverlayVisibility() const {
    if (OwnerController == nullptr) {
        return Visibility::Collapsed;
    }
    const ATavroPlayerController& Owner = *OwnerController;
    // A menu with no campaign behind it gets no close button, since there is no game to return to.
    const bool bMenuOverCampaign = bMenuVisible && bCampaignRunning;
    const bool bScreenOpen = Owner.IsTreasuryOpen() || Owner.IsDiplomacyOpen() ||
                             Owner.IsResearchScreenOpen() || Owner.IsAtlasOpen() || HasInspectedCity() ||
                             IsCityDashboardOpen() || Owner.IsMatchResultPending() || IsAssaultPlannerShown();
    // The menu takes precedence over open screens. With the treasury open and no menu the button
    // shows; if the menu is raised over it, the button depends only on whether a campaign is
    // running.
    return ShownWhen(bMenuOverCampaign || (bScreenOpen && !bMenuVisible));
}

platform::Reply STavroGameShell::OnCloseButtonClicked() {
    // Tested before the screens, in line with GetModalOverlayVisibility, so a press closes the
    // menu and leaves a screen beneath it open.
    if (bMenuVisible && bCampaignRunning) {
        return ReturnToCampaign();
    }
    if (OwnerController != nullptr) {
        // The controller decides what to cancel. The button's tooltip names the key for the same
        // CancelContext action.
        OwnerController->CancelContext();
    }
    return platform::Reply::handled();
}

Visibility STavroGameShell::GetSavedOrdersBannerVisibility() const {
    // Over the map only: never over a screen that holds it, where it would hide that screen's own buttons.
    return ShownWhen(!bMenuVisible && OwnerController != nullptr &&
                     !OwnerController->IsMapInputBlockedByScreen() &&
                     CountPausedSavedOrders(OwnerController) > 0);
}

Visibility STavroGameShell::GetAtlasWorkspaceVisibility() const {
    // The counterpart of GetEvidencePanelVisibility: while the Atlas is open, the released flag
    // shows the inspector in place of the workspace.
    return ShownWhen(OwnerController != nullptr && OwnerController->IsAtlasOpen() && !bAtlasFocusReleased);
}

Visibility STavroGameShell::GetResearchScreenVisibility() const {
    return ShownWhen(OwnerController != nullptr && OwnerController->IsResearchScreenOpen());
}

Visibility STavroGameShell::GetMasteryCardVisibility() const {
    // The research screen is tested too, so a card left open does not stay up alone once that
    // screen closes.
    return ShownWhen(OwnerController != nullptr && OwnerController->IsResearchScreenOpen() &&
                     IsMasteryCardOpen());
}

Visibility STavroGameShell::GetUnitIntroductionVisibility() const {
    // Needs no test for other screens: the controller's flag alone decides.
    return ShownWhen(OwnerController != nullptr && OwnerController->bIntroductionCardOpen);
}

Visibility STavroGameShell::GetTreasuryScreenVisibility() const {
    return ShownWhen(OwnerController != nullptr && OwnerController->IsTreasuryOpen());
}

Visibility STavroGameShell::GetDiplomacyScreenVisibility() const {
    return ShownWhen(OwnerController != nullptr && OwnerController->IsDiplomacyOpen());
}

UiMargin STavroGameShell::GetHoverHintOffset() const {
    // The card height starts empty, which tells the placement that there is no card to avoid.
    FTavroHoverHintPlacement Placement{HoverHintPosition, HoverHintViewportSize, ArrangedSize, std::nullopt};
    if (CommandCardBox && platform::takesRoom(CommandCardBox->visibility())) {
        // Filled in only while the card takes room, because the last arranged height remains after
        // the card is hidden and would push the hint away from an empty corner.
        Placement.CommandCardHeight = ArrangedCommandCardHeight;
    }
    return PlaceHoverHint(Placement);
}

Visibility STavroGameShell::GetHoverHintVisibility() const {
    // Hovering one of these panels hides the hint without clearing bHoverHintVisible, so it
    // returns when the pointer leaves, if the flag is still set.
    if (IsPointerOverHintFreePanel(*this) || !bHoverHintVisible) {
        return Visibility::Collapsed;
    }
    // The hint must not take the pointer. If it did, it could come between the pointer and the map
    // that raised it, and clicks would land on the hint.
    return Visibility::HitTestInvisible;
}

} // namespace tavro::saga
