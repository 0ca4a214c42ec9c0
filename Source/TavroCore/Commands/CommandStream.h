#pragma once

#include "Commands/Command.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavro {

inline constexpr std::uint32_t kOldestCommandStreamVersion = 9;
inline constexpr std::uint32_t kCurrentCommandStreamVersion = 38;

struct DecodedCommandStream {
    std::uint32_t version = 0;
    std::vector<Command> commands;
};

// Reads any version 9 to 38 and refuses content that the stream's version cannot express. A caller that
// knows how many commands to expect passes that as the largest count to accept; the count is checked
// before anything is reserved. Throws SerializationError on every fault.
DecodedCommandStream
decodeCommandStreamWithVersion(std::span<const std::uint8_t> bytes,
                               std::optional<std::uint64_t> largestCommandCount = std::nullopt);
std::vector<Command> decodeCommandStream(std::span<const std::uint8_t> bytes,
                                         std::optional<std::uint64_t> largestCommandCount = std::nullopt);

// Writes the target version; refuses, before writing, commands that the version cannot express.
std::vector<std::uint8_t> encodeCommandStream(std::span<const Command> commands,
                                              std::uint32_t targetVersion = kCurrentCommandStreamVersion);

} // namespace tavro
