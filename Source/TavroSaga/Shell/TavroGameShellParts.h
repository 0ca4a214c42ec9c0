#pragma once

#include "TavroSaga/Atlas/TavroAtlasKeyHints.h"
#include "TavroSaga/Research/TavroArtHistoricalContext.h"
#include "TavroSaga/Research/TavroMasteryCardTexts.h"
#include "TavroSaga/Research/TavroTechTreeBindings.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Widget.h"

#include <functional>
#include <memory>
#include <string>

// The parts of the shell's tree that only the shell's own files build; no other room includes this.
namespace tavro::saga {

class STavroMapPanel;
class STavroScreenTabs;
class STavroTreasuryLedgerScreen;

// A bold section title in ink, wrapping to its width.
std::shared_ptr<platform::Widget> MakeSectionHeader(std::string Text);

// The play HUD's builders and helpers.
std::shared_ptr<platform::Widget> BuildTopBar(STavroGameShell& Shell);
// The notice strip in its box; the strip itself is handed to OutStrip.
std::shared_ptr<platform::Widget> BuildNoticeStack(STavroGameShell& Shell,
                                                   std::shared_ptr<platform::Widget>& OutStrip);
std::shared_ptr<platform::Widget> BuildInspectorPanel(STavroGameShell& Shell);
// The chronicle in its box; the chronicle's border is handed to OutBorder.
std::shared_ptr<platform::Widget> BuildChroniclePanel(STavroGameShell& Shell,
                                                      std::shared_ptr<platform::Widget>& OutBorder);
std::shared_ptr<platform::Widget> BuildPanelEdgeButton(STavroGameShell& Shell, bool bLeft);
// The map panel around the minimap it is given.
std::shared_ptr<STavroMapPanel> BuildMapPanel(STavroGameShell& Shell,
                                              std::shared_ptr<platform::Widget> Minimap);
std::shared_ptr<platform::Button> MakeHudTextButton(const FTavroShellStyles& Styles,
                                                    platform::Attribute<std::string> Caption,
                                                    platform::UiMargin ContentPadding,
                                                    std::function<void()> OnClicked);
// Whether the pointer rests on the notice strip or the chronicle while they show.
bool IsPointerOverHudPanel(const STavroGameShell& Shell);
std::shared_ptr<STavroScreenTabs> BuildScreenTabs(STavroGameShell& Shell);

// The map's overlays and minimap: the tile yields and the supply marks drawn over the map, bound to the
// owner's map and view, and the minimap for the map panel. Each build makes a new widget.
std::shared_ptr<STavroTileYieldOverlay> BuildTileYieldOverlay(ATavroPlayerController* Owner);
std::shared_ptr<STavroUnitSupplyOverlay> BuildUnitSupplyOverlay(ATavroPlayerController* Owner);
std::shared_ptr<STavroMinimap> MakeMinimap(ATavroPlayerController* Owner);

// The hosted screens' builders, each bound to the shell.
std::shared_ptr<STavroTechTreeScreen> BuildResearchScreen(STavroGameShell& Shell);
// The keys the research screen's hint line and the mastery card's buttons name, from the key table.
FTavroTechTreeKeyHints MakeTechTreeKeyHints();
FTavroMasteryKeyHints MakeMasteryKeyHints();
std::shared_ptr<STavroAtlasWorkspace> BuildAtlasWorkspace(STavroGameShell& Shell);
// The keys the Atlas's captions name, from the Atlas's rows of the key table.
FTavroAtlasKeyHints MakeAtlasKeyHints();
// The key the evidence panel's close button names, the first of the inspector's close rows: "Tab".
std::string EvidenceCloseKey();
std::shared_ptr<STavroMasteryCard> BuildMasteryCard(STavroGameShell& Shell);
std::shared_ptr<STavroUnitIntroductionCard> BuildUnitIntroductionCard(STavroGameShell& Shell);
std::shared_ptr<STavroDiplomacyScreen> BuildDiplomacyScreen(STavroGameShell& Shell);
std::shared_ptr<STavroAssaultPlanner> BuildAssaultPlanner(STavroGameShell& Shell);
// The order status once a supply route's source is chosen, naming the map's cancel key by its long name.
std::string SupplyRouteTargetingStatus();
// The planner's way out: the planning ends and the map's targeting with it.
void CancelAssaultAndClearTargeting(STavroGameShell& Shell);
// The command card bound to the owner's selection.
std::shared_ptr<STavroCommandCard> BuildCommandCard(STavroGameShell& Shell);
// The city screens: the dashboard of the selected city and the decisions of the inspected one.
std::shared_ptr<STavroCityDashboardScreen> BuildCityDashboard(STavroGameShell& Shell);
std::shared_ptr<STavroCityDecisionsScreen> BuildCityDecisionsScreen(STavroGameShell& Shell);
// The page host with every front-end page around the campaign pages' panel, and the match result screen;
// both built with the layout.
std::shared_ptr<STavroFrontEndPages> BuildFrontEndPages(STavroGameShell& Shell,
                                                        std::shared_ptr<platform::Widget> CampaignMenuPanel);
std::shared_ptr<STavroMatchResultScreen> BuildMatchResultScreen(STavroGameShell& Shell);
// The evidence inspector over the shell's browser, which the layout makes before it.
std::shared_ptr<STavroEvidencePanel> BuildEvidencePanel(STavroGameShell& Shell);
// The research screens' view of the Atlas: the controller's index, looked up when asked.
FTavroResearchAtlasLookup MakeResearchAtlasLookup(const STavroGameShell& Shell);

// The treasury ledger: it reads the running campaign's totals and lines.
std::shared_ptr<STavroTreasuryLedgerScreen> BuildTreasuryLedger(STavroGameShell& Shell);

} // namespace tavro::saga
