#pragma once

#include <cstdint>
#include <string>

namespace tavro::saga {

// The health bar's share filled, within 0 to 1; 0 for a maximum of 0 or less.
float HealthBarFraction(std::int32_t Current, std::int32_t Maximum);
// Whether the bar is drawn healthy: above a third (33 of 100), reckoned in whole numbers.
bool IsHealthBarHealthy(std::int32_t Current, std::int32_t Maximum);
// The attack label while attack targeting is on: its key gains " · ON".
std::string MarkAttackCaptionOn(std::string Label);

} // namespace tavro::saga
