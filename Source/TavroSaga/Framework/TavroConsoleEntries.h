#pragma once

#include "TavroSaga/Units/TavroUnitAnimationRate.h"

#include "Platform/Base/ConsoleRegistry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tavro::saga {

// The three developer commands that take an axial hex: "TavroMoveTo Q R", "TavroSelectHex Q R",
// "TavroViewHex Q R". They do nothing in this build.
inline constexpr std::array<const char*, 3> HexCommandNames = {"TavroMoveTo", "TavroSelectHex",
                                                               "TavroViewHex"};

struct FTavroHexArguments {
    std::int32_t Q = 0;
    std::int32_t R = 0;
};

// The one reading of the hex commands' arguments: two signed 32-bit integers, nothing else.
std::optional<FTavroHexArguments> ReadHexArguments(std::span<const std::string> Arguments);

// Registers the animation rate variable and the hex commands; false when a name was already taken.
bool RegisterTavroConsoleEntries(platform::ConsoleRegistry& Registry);

} // namespace tavro::saga
