#pragma once

#include "Commands/Command.h"
#include "Commands/CommandStreamVersions.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavro {

struct DecodedCommandStream {
    std::uint32_t version = 0;
    std::vector<Command> commands;
};

// Reads any version 9 to 38 and refuses content that the stream's version cannot express; the command count
// is checked against the remaining bytes before anything is reserved. Throws SerializationError on every
// fault. A caller that knows how many commands to expect (a save states its own count) passes it as the
// largest accepted count, so a hostile count is refused before anything is reserved.
DecodedCommandStream decodeCommandStream(std::span<const std::uint8_t> bytes,
                                         std::optional<std::uint64_t> largestCommandCount = std::nullopt);
// The same, for callers that need the commands alone.
std::vector<Command> decodeCommandList(std::span<const std::uint8_t> bytes,
                                       std::optional<std::uint64_t> largestCommandCount = std::nullopt);

// The command count a stream declares, read from its header alone, without a command decoded.
std::uint64_t commandStreamCount(std::span<const std::uint8_t> bytes);

// Writes the target version; refuses commands that the version cannot express.
std::vector<std::uint8_t> encodeCommandStream(std::span<const Command> commands,
                                              std::uint32_t targetVersion = kCurrentCommandStreamVersion);

} // namespace tavro
