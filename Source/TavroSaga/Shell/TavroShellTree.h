/*
 * Holds the shared handles through which other code reaches the widgets of the layout that
 * currently stands. The class creates and fills nothing: its members are protected, so a derived
 * class assigns them, and outside code gets them read-only through the getters. Until its first
 * assignment a handle is null, so a caller that may come early must test it. Each handle is also
 * an owner, so a widget lives on while its member points to it, even after it has left the tree.
 */
#pragma once

#include "Platform/UI/Box.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/Widget.h"

#include <memory>

namespace tavro::saga {

// Forward declarations are enough, since a shared_ptr can be held, copied and destroyed while its
// type is incomplete. Code that calls into one of these screens has to include that screen's own
// header.
class STavroAssaultPlanner;
class STavroAtlasWorkspace;
class STavroCommandCard;
class STavroDiplomacyScreen;
class STavroEvidencePanel;
class STavroFrontEndPages;
class STavroMasteryCard;
class STavroMatchResultScreen;
class STavroStudioIntro;
class STavroTechTreeScreen;
class STavroTreasuryLedgerScreen;
class STavroUnitIntroductionCard;

// The shell's handles into its current tree: the root, the hosted screens and the parts its bindings and
// tests reach. Every build of the layout replaces them.
class FTavroShellTree {
public:
    // The getters return a reference to the member itself, not a copy. A reference kept across a
    // rebuild therefore turns to the new widget, while a copied shared_ptr keeps the old widget
    // alive. The const covers only the handle: the widget behind it can still be changed.
    const std::shared_ptr<STavroStudioIntro>& GetStudioIntro() const { return StudioIntro; }
    const std::shared_ptr<platform::Overlay>& GetRootOverlay() const { return RootOverlay; }
    const std::shared_ptr<platform::Widget>& GetNotificationsBorder() const { return NotificationsBorder; }
    const std::shared_ptr<platform::Widget>& GetChronicleBorder() const { return ChronicleBorder; }
    const std::shared_ptr<platform::HorizontalBox>& GetMapLayerBar() const { return MapLayerBar; }
    const std::shared_ptr<platform::Button>& GetYieldDisplayButton() const { return YieldDisplayButton; }
    // The box and the card are separate handles with nothing here to keep them in step, so a build
    // must assign both.
    const std::shared_ptr<platform::Box>& GetCommandCardBox() const { return CommandCardBox; }
    const std::shared_ptr<STavroCommandCard>& GetCommandCard() const { return CommandCard; }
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
    const std::shared_ptr<STavroFrontEndPages>& GetFrontEndPages() const { return FrontEndPages; }
    const std::shared_ptr<STavroMatchResultScreen>& GetMatchResultScreen() const { return MatchResultScreen; }
    const std::shared_ptr<platform::Widget>& GetScreenTabsPanel() const { return ScreenTabsPanel; }
    const std::shared_ptr<STavroEvidencePanel>& GetEvidencePanel() const { return EvidencePanel; }
    const std::shared_ptr<STavroTreasuryLedgerScreen>& GetTreasuryLedger() const { return TreasuryLedger; }

protected:
    // A handle that a build leaves unassigned keeps its former widget, so a new member here needs
    // an assignment or a reset in every build.
    std::shared_ptr<STavroStudioIntro> StudioIntro;
    std::shared_ptr<platform::Overlay> RootOverlay;
    std::shared_ptr<platform::Widget> NotificationsBorder;
    std::shared_ptr<platform::Widget> ChronicleBorder;
    std::shared_ptr<platform::HorizontalBox> MapLayerBar;
    std::shared_ptr<platform::Button> YieldDisplayButton;
    std::shared_ptr<platform::Box> CommandCardBox;
    std::shared_ptr<STavroCommandCard> CommandCard;
    std::shared_ptr<platform::Box> AtlasWorkspaceHost;
    std::shared_ptr<STavroAtlasWorkspace> AtlasWorkspace;
    std::shared_ptr<STavroTechTreeScreen> TechTreeScreen;
    std::shared_ptr<STavroDiplomacyScreen> DiplomacyScreen;
    std::shared_ptr<STavroMasteryCard> MasteryCard;
    std::shared_ptr<STavroUnitIntroductionCard> UnitIntroductionCard;
    std::shared_ptr<STavroAssaultPlanner> AssaultPlanner;
    std::shared_ptr<platform::Button> CloseButton;
    std::shared_ptr<platform::TextBlock> HoverHintTextBlock;
    std::shared_ptr<platform::Widget> SavedOrdersBanner;
    std::shared_ptr<STavroFrontEndPages> FrontEndPages;
    std::shared_ptr<STavroMatchResultScreen> MatchResultScreen;
    std::shared_ptr<platform::Widget> ScreenTabsPanel;
    std::shared_ptr<STavroEvidencePanel> EvidencePanel;
    std::shared_ptr<STavroTreasuryLedgerScreen> TreasuryLedger;
};

} // namespace tavro::saga
