#pragma once

#include "World/HexCoord.h"

#include <cstdint>
#include <vector>

namespace tavro {

// One tile of the authored map: the raw bits of its Fixed values, as the command stream carries them.
struct AuthoredTile {
    std::uint64_t elevationRawBits = 0;
    std::uint8_t terrainClass = 0;
    std::uint64_t temperatureRawBits = 0;
    std::uint64_t rainfallRawBits = 0;

    friend bool operator==(const AuthoredTile&, const AuthoredTile&) = default;
};

inline constexpr std::uint8_t kAuthoredWorldMapKind = 2;
inline constexpr std::uint32_t kAuthoredWorldAssetVersion = 1;

// The authored world as one self-contained value with its own checksum; it travels whole inside the
// load-authored-world command.
struct AuthoredWorld {
    std::uint8_t mapKind = kAuthoredWorldMapKind;
    std::int32_t radius = 0;
    std::uint32_t assetVersion = 0;
    std::uint64_t checksum = 0;
    HexCoord greeceStart;
    HexCoord persiaStart;
    std::vector<AuthoredTile> tiles;

    // FNV-1a 64 over the domain prefix and every field but the stored checksum.
    static std::uint64_t checksumOf(const AuthoredWorld& world);
    std::uint64_t computeChecksum() const { return checksumOf(*this); }

    friend bool operator==(const AuthoredWorld&, const AuthoredWorld&) = default;
};

// The built-in Eastern Mediterranean map, checksum set.
AuthoredWorld buildAuthoredWorld();

} // namespace tavro
