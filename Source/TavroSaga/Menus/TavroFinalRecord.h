#pragma once

#include "TavroSaga/Session/TavroCivilizationEntry.h"

#include "Session/RosterAndMatchRecords.h"

#include <string>

namespace tavro::saga {

class FTavroCampaignSession;

// The finished match in words: who won, how and when, the final score, then three numbered lines: the
// deciding victory's own line when it has one and the comparisons in which the two sides differed most.
std::string FormatFinalRecord(const tavro::MatchSummary& Summary, const FTavroCivilizationIdentity& Player,
                              const FTavroCivilizationIdentity& Rival);
// The holder's finished match; empty without a holder.
std::string FinalRecordText(const FTavroCampaignSession* Holder);

} // namespace tavro::saga
