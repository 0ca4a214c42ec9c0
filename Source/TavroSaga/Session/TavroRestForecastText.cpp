/*
 * Words a rest forecast for the player, testing the cases in order: rules without supply give no
 * text, and a cut-off unit gets advice instead of amounts. Otherwise the forecast's health and
 * ammunition figures go into the line.
 */
#include "TavroSaga/Session/TavroRestForecastText.h"

#include "State/SupplyRecords.h"
#include "TavroSaga/Text/FormattedLine.h"

namespace tavro::saga {

std::string DescribeRestForecast(const tavro::RestForecast& Forecast) {
    if (Forecast.supplyRules == 0) {
        return {};
    }
    if (Forecast.supplyStatus == static_cast<std::uint8_t>(tavro::SupplyStatus::CutOff)) {
        return "Rest holds position but cannot restore health or ammunition here. Return within reach of a "
               "friendly city.";
    }
    return FormatLine(
        "Rest: +%d health and +%u ammunition next Upkeep at this location.",
        {static_cast<std::int32_t>(Forecast.healWhenResting), std::uint32_t{Forecast.ammunitionRestored}});
}

} // namespace tavro::saga
