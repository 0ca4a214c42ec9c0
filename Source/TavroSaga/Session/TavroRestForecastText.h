#pragma once

#include "Session/UnitQueryRecords.h"

#include <string>

namespace tavro::saga {

// What resting would restore to a unit where it stands; empty when the rules do not tie rest to supply.
std::string DescribeRestForecast(const tavro::RestForecast& Forecast);

} // namespace tavro::saga
