#pragma once

namespace tavro::saga {

// The console variable that paces the living units' animation for review; the campaign never reads it.
inline constexpr const char* UnitAnimationRateName = "Tavro.UnitAnimationRate";
inline constexpr float UnitAnimationRateDefault = 1.0f;
inline constexpr const char* UnitAnimationRateHelp =
    "Cosmetic animation review rate. Does not change simulation or movement budgets.";

// The process's rate, held to 0.05..4; the default while the variable is not registered.
float CurrentUnitAnimationRate();

} // namespace tavro::saga
