#pragma once

#include "TavroSaga/Realm/TavroTopBarTexts.h"

namespace tavro::saga {

class ATavroPlayerController;
class FTavroCampaignSession;

// What the play HUD's widgets read of the owner controller; no controller gives each record's defaults.
const FTavroCampaignSession* HolderOf(const ATavroPlayerController* Owner);
FTavroTurnButtonFacts ReadTurnButtonFacts(const ATavroPlayerController* Owner);
FTavroGameMenuButtonFacts ReadGameMenuButtonFacts(const ATavroPlayerController* Owner);

} // namespace tavro::saga
