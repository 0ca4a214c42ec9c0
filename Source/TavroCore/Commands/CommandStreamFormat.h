#pragma once

// What the command stream's reader and writer share: sizes, the supported versions and the failures.

#include "Commands/CommandStreamVersions.h"
#include "World/WorldMap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::command_stream {

// Issuer and tag: the smallest command.
inline constexpr std::uint64_t kSmallestCommandSize = 12;
inline constexpr std::uint64_t kHeaderSize = 12;
inline constexpr std::uint64_t kAuthoredTileSize = 25;
// An authored world is never larger than the largest map.
inline constexpr std::uint64_t kLargestAuthoredTileCount = WorldMap::tileCountFor(kMaxWorldRadius);

constexpr bool isSupportedVersion(std::uint32_t version) {
    return version >= kOldestCommandStreamVersion && version <= kCurrentCommandStreamVersion;
}

// "9, 10, ..., 37, and 38".
const std::string& supportedVersionList();

[[noreturn]] void fail(std::string_view message);
[[noreturn]] void failAt(std::string_view message, std::size_t commandIndex);

} // namespace tavro::command_stream
