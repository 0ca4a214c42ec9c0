#pragma once

#include "Rules/MatchRules.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavro {

// The player-facing sentence of the first check the rules fail; empty when they are valid.
std::optional<std::string> validateMatchRules(const MatchRules& rules);

// The art that unlocks a project kind (projectRequiredArt); 0 for every other byte.
std::uint8_t unlockingArtOfUnitType(std::uint8_t project);

// Whether the campaign's final era admits the project kind. Only the final era limits restrict projects.
bool isUnitTypeAvailable(std::uint8_t project, const MatchRules& rules);

} // namespace tavro
