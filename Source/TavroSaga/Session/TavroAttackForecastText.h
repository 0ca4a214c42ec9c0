#pragma once

#include "TavroSaga/Session/TavroAttackForecast.h"

#include <string>

namespace tavro::saga {

// The forecast an allowed attack order shows: verb, target, outcome and range, the damage both ways, the
// health both sides are left with, and for a city what its garrison answers.
std::string FormatAttackForecastText(const FTavroAttackForecast& Forecast);

} // namespace tavro::saga
