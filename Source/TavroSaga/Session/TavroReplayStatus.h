#pragma once

#include "Session/SessionRecords.h"

#include <string>

namespace tavro::saga {

// The replay line of a verification: where it diverged, or how much it replayed.
std::string FormatReplayStatus(const tavro::SessionReplayCheck& Check);

} // namespace tavro::saga
