#pragma once

#include "TavroSaga/Realm/TavroScreenTabTexts.h"
#include "TavroSaga/Realm/TavroSidePanelTexts.h"
#include "TavroSaga/Realm/TavroTopBarTexts.h"

namespace tavro::saga {

class ATavroPlayerController;
class FTavroCampaignSession;
class STavroGameShell;

// What the play HUD's widgets read of the owner controller; no controller gives each record's defaults.
const FTavroCampaignSession* HolderOf(const ATavroPlayerController* Owner);
FTavroTurnButtonFacts ReadTurnButtonFacts(const ATavroPlayerController* Owner);
FTavroGameMenuButtonFacts ReadGameMenuButtonFacts(const ATavroPlayerController* Owner);
FTavroSidePanelFacts ReadSidePanelFacts(const ATavroPlayerController* Owner);
// The inspector's SELECTED HEX text and the explorer's route, each with its line for no controller.
std::string SelectedTileText(const ATavroPlayerController* Owner);
std::string RoutePreviewLine(const ATavroPlayerController* Owner);
// The map panel's guide button: the controller's map layer, "NORMAL" without one.
std::string MapLayerCaption(const ATavroPlayerController* Owner);
// The tabs read the shell too: they show only over the uncovered map.
FTavroScreenTabFacts ReadScreenTabFacts(const STavroGameShell& Shell);

} // namespace tavro::saga
