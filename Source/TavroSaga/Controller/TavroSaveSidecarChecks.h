#pragma once

#include "TavroSaga/Controller/TavroSaveSidecar.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

#include <vector>

namespace tavro::saga {

// Every order belongs to one of the player's units or settler parties, and every journey ends on the map.
bool ValidateSavedOrder(const FTavroSavedOrder& Order, const FTavroCampaignSession& Holder);
bool ValidateSavedOrders(const std::vector<FTavroSavedOrder>& Orders, const FTavroCampaignSession& Holder);

// Every queue belongs to one of the player's settlements.
bool ValidateSavedProductionQueues(const std::vector<FTavroSavedProductionQueue>& Queues,
                                   const FTavroCampaignSession& Holder);

} // namespace tavro::saga
