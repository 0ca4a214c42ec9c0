#pragma once

#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

namespace tavro::saga::test {

// The campaign the game starts with: seed 909, radius 14, two peoples, Greece, Standard.
inline void CreateStartupCampaign(FTavroCampaignSession& Holder, std::uint8_t WorldKind = 1,
                                  std::uint8_t Civilization = 1) {
    Holder.CreateCampaign(909, 14, 2, Civilization, 2, WorldKind, kDefaultCampaignRules);
}

inline const FTavroCampaignState& RecordOf(const FTavroCampaignSession& Holder) {
    return *Holder.GetCampaignState();
}

} // namespace tavro::saga::test
