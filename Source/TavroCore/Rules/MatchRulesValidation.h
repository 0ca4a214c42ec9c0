#pragma once

#include "Rules/MatchRules.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavro {

// The player-facing sentence of the first check the rules fail; empty when they are valid.
std::optional<std::string> validateMatchRules(const MatchRules& rules);

// The message of the oldest rule feature of the revision that a state of this version cannot carry;
// empty when the version can carry the revision.
std::optional<std::string> gameplayRevisionStateVersionGate(GameplayRevision revision,
                                                            std::uint32_t stateVersion);

} // namespace tavro
