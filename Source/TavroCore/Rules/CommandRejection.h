#pragma once

#include <cstdint>
#include <string>

namespace tavro {

// Why a command may not be applied now. The reason code is an interface (the session hands on
// reason + 1); the message is the sentence shown to the player.
struct CommandRejection {
    std::uint32_t reason = 0; // 0..70
    std::string message;

    friend bool operator==(const CommandRejection&, const CommandRejection&) = default;
};

} // namespace tavro
