#pragma once

#include <cstdint>
#include <string>

namespace tavro::saga {

// The display name of an audio channel: "Music", "Ambience", "Effects", else "Interface".
std::string AudioChannelName(std::uint8_t Channel);

} // namespace tavro::saga
