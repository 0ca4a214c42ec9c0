#include "TavroSaga/Map/TavroSupplyNotices.h"

namespace tavro::saga {

// Pending: the map's supply presentation fills these three with its notice and line texts.
std::vector<FTavroSupplyNotice> BuildSupplyLossNotices(const tavro::CaravanOverview&,
                                                       const tavro::CaravanOverview&,
                                                       const std::unordered_set<tavro::EntityId>&) {
    return {};
}

std::string FormatSupplyEventLine(const tavro::WarfareDetail&, std::uint64_t) {
    return {};
}

std::vector<FTavroSupplyNotice> BuildSupplyLossFeed(const tavro::WarfareFeedback&) {
    return {};
}

} // namespace tavro::saga
