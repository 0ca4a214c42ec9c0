#pragma once

#include "Session/SessionRecords.h"

#include <string>

namespace tavro::saga {

// The replay line of a verification: where it diverged, or how much it replayed.
std::string FormatReplayStatus(const tavro::SessionReplayCheck& Check);

// The status line when the core could not replay the campaign at all.
inline constexpr const char* kReplayUnverifiableText = "The session replay could not be verified.";

} // namespace tavro::saga
