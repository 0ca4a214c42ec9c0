#pragma once

#include "Foundation/EntityId.h"
#include "Session/RosterAndMatchRecords.h"

#include <string>

namespace tavro::saga {

class FTavroCampaignSession;

// The HUD's line of how the match stands for each victory condition in force, from the current standings:
// the player's against the rival's (the last other standing). Empty when either standing is missing.
std::string FormatMatchProgress(const tavro::MatchSummary& Summary, tavro::EntityId PlayerPolity);
// The holder's line; empty without a running campaign.
std::string MatchProgressLine(const FTavroCampaignSession* Holder);

} // namespace tavro::saga
