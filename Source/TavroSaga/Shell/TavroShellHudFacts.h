#pragma once

#include "TavroSaga/Realm/TavroScreenTabTexts.h"
#include "TavroSaga/Realm/TavroSidePanelTexts.h"
#include "TavroSaga/Realm/TavroTopBarTexts.h"

#include "Foundation/EntityId.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavro::saga {

class ATavroPlayerController;
class FTavroCampaignSession;
class STavroGameShell;

// What the shell's bindings read of the owner controller; without one each record holds its defaults and
// each text its fallback.
const FTavroCampaignSession* HolderOf(const ATavroPlayerController* Owner);
FTavroTurnButtonFacts ReadTurnButtonFacts(const ATavroPlayerController* Owner);
FTavroGameMenuButtonFacts ReadGameMenuButtonFacts(const ATavroPlayerController* Owner);
FTavroSidePanelFacts ReadSidePanelFacts(const ATavroPlayerController* Owner);
// The inspector's SELECTED HEX text and the explorer's route, each with its line for no controller.
std::string SelectedTileText(const ATavroPlayerController* Owner);
std::string RoutePreviewLine(const ATavroPlayerController* Owner);
// The map panel's guide button: the controller's map layer, "NORMAL" without one.
std::string MapLayerCaption(const ATavroPlayerController* Owner);
// The controller's status line; empty without one.
std::string StatusLineText(const ATavroPlayerController* Owner);
// Whether the mastery card says that research goes on: always without a controller, never once the match
// is over, else while an art is under research or one of the campaign's scope is left.
bool ShouldShowResearchStatus(const ATavroPlayerController* Owner);
// The running rules' gameplay revision; 1 without a controller.
std::uint8_t GameplayRevision(const ATavroPlayerController* Owner);
// The player's civilization while a campaign runs, else 0.
std::uint8_t PlayerCivilizationAttribute(const ATavroPlayerController* Owner);
// The evidence panel's Atlas status line, and the same line only while the base pack did not load.
std::string EvidenceAtlasStatusText(const ATavroPlayerController* Owner);
std::string AtlasPackFailureText(const ATavroPlayerController* Owner);
// The tabs read the shell too: they show only over the uncovered map.
FTavroScreenTabFacts ReadScreenTabFacts(const STavroGameShell& Shell);

// How many orders the paused saved orders hold once decoded, and the banner's line of them; none without
// a controller.
std::size_t CountPausedSavedOrders(const ATavroPlayerController* Owner);
std::string SavedOrdersBannerText(const ATavroPlayerController* Owner);
// A city's display name through the holder; "City" without a controller.
std::string CityName(const ATavroPlayerController* Owner, tavro::EntityId Settlement);
// The command card's title and text for the selected unit, party or city, each with its fallback.
std::string CommandCardTitle(const ATavroPlayerController* Owner);
std::string SelectionDescription(const ATavroPlayerController* Owner);

} // namespace tavro::saga
