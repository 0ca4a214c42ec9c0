#pragma once

#include "TavroSaga/Realm/TavroAssaultPlanner.h"
#include "TavroSaga/Realm/TavroDiplomacyState.h"

#include <functional>

namespace tavro::saga {

class FTavroCampaignSession;

// What the council's refresh copies from the holder, with the shell's two opening flags.
FTavroDiplomacyRefresh MakeDiplomacyRefresh(const FTavroCampaignSession& Session, bool bFirstContact,
                                            bool bRivalDeclaredWar);

// The planner's view of the campaign. Each answer asks for the holder afresh, since a verified load replaces
// it; without one the answers are those of no campaign.
FTavroAssaultPlannerSource MakeAssaultPlannerSource(std::function<FTavroCampaignSession*()> Holder);

} // namespace tavro::saga
