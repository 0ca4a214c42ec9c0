#pragma once

#include "Session/CaravanOverviewRecords.h"
#include "Session/SessionRecords.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace tavro::saga {

struct FTavroSupplyNotice {
    std::string Title;
    std::string Body;
};

// What the supply network lost between two caravan overviews.
std::vector<FTavroSupplyNotice>
BuildSupplyLossNotices(const tavro::CaravanOverview& Previous, const tavro::CaravanOverview& Current,
                       const std::unordered_set<tavro::EntityId>& PlayerSettlements);
// One feed line for a supply detail of the last command; empty when the detail makes no line.
std::string FormatSupplyEventLine(const tavro::WarfareDetail& Detail, std::uint64_t Turn);
// The summary notices of the feedback's counters.
std::vector<FTavroSupplyNotice> BuildSupplyLossFeed(const tavro::WarfareFeedback& Feedback);

} // namespace tavro::saga
