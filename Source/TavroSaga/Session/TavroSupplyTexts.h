#pragma once

#include "TavroSaga/Session/TavroFoundRecord.h"

#include "Session/SettlementQueryRecords.h"
#include "Session/UnitQueryRecords.h"
#include "State/SupplyRecords.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

// Below this stock a forward camp feeds formations only from what was already delivered.
inline constexpr std::uint16_t kLowCampReserve = 4;

// Whether a caravan runs to a forward camp: the core clears a caravan's source and camp together.
bool HasForwardCamp(const tavro::SupplyCaravanStatus& Status);

// The caravan inspector's text while the player picks the forward camp, with the verdict on the hovered hex
// when there is one. The cancel key comes by its long name from the key table: "Escape".
std::string DescribeSupplyCampTargeting(std::string_view RoutePreview, std::string_view CancelKey);
// The caravan inspector's text of one caravan: its phase, loads, camp and reserves.
std::string FormatSupplyCaravanStatus(const tavro::SupplyCaravanStatus& Status);
// The city dashboard's occupation block; empty for a city that is not occupied.
std::string FormatOccupationStatus(const FTavroFoundRecord<tavro::SettlementOccupation>& Occupation);
// The unit inspector's supply line from the unit's rest forecast; empty unless the forecast is there under
// the supply rules. The city is the one supplying the unit (empty for none known).
std::string FormatUnitSupplyStatus(const FTavroFoundRecord<tavro::RestForecast>& Forecast,
                                   std::string_view SourceCityName);

} // namespace tavro::saga
