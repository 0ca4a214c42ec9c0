#pragma once

#include "Rules/MatchRules.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavro {

// The player-facing sentence of the first check the rules fail; empty when they are valid.
std::optional<std::string> validateMatchRules(const MatchRules& rules);

// The art that unlocks a project kind: a unit project's row art, 10 for civilian training, 32 for the
// Market; 0 for every other byte.
std::uint8_t unlockingArtOfUnitType(std::uint8_t project);

// Whether the campaign's final era admits the project kind. Only revisions 16..22 limit projects.
bool isUnitTypeAvailable(std::uint8_t project, const MatchRules& rules);

} // namespace tavro
