#pragma once

#include "Session/ReplayRecord.h"

#include <cstdint>
#include <span>

namespace tavro {

// Whether a save's history opens on its own saved campaign: the world its first command makes (radius,
// seed, kind) and the rules of its first match setup are the saved state's. Judged before a command is
// replayed, so that a small file cannot make the replay build a world far larger than the one it holds. A
// state block that does not decode is left for the replay to refuse.
bool historyOpensOnSavedCampaign(const ReplayRecord& record, std::span<const std::uint8_t> stateBlock);

} // namespace tavro
