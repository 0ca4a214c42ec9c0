#pragma once

#include "Session/SessionRecords.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tavro::saga {

// Before a save's history is replayed: the world its first command makes (radius, seed, kind) and the
// rules of its first match setup must be the saved campaign's own. A save whose opening disagrees is
// refused with the replay's own sentence, so a small file cannot make the replay build a huge world
// first. Nothing when the opening agrees or the file is left for the replay to judge.
std::optional<tavro::SessionStatus> CheckSavedHistoryOpening(std::span<const std::uint8_t> Image);

} // namespace tavro::saga
