/*
 * Picks a land tile's resource from the low four bits of a hash over its position, surface and
 * climate. Nothing is stored, so a change to the hash, its constants or the input order would move
 * resources on existing maps.
 */
#include "World/TileFeature.h"

#include "World/LandformClass.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tavro {

namespace {

// Each step can be undone, so different inputs never give the same output.
constexpr std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Consecutive words of the fraction of pi: a start value with nothing up its sleeve, then one salt per input.
constexpr std::uint64_t kHashStart = 0x243F6A8885A308D3ULL;
constexpr std::array<std::uint64_t, 9> kInputSalts{
    0x13198A2E03707344ULL, 0xA4093822299F31D0ULL, 0x082EFA98EC4E6C89ULL,
    0x452821E638D01377ULL, 0xBE5466CF34E90C6CULL, 0xC0AC29B7C97C50DDULL,
    0x3F84D5B5B5470917ULL, 0x9216D5D98979FB1BULL, 0xD1310BA698DFB5ACULL,
};

std::uint64_t tileHash(HexCoord hex, const SurfaceTile& surface, const ClimateTile& climate) {
    // Coordinates pass through 32 unsigned bits, so q = -1 enters as 0xFFFFFFFF and not as a
    // sign-extended 64-bit value.
    const std::array<std::uint64_t, 9> inputs{
        static_cast<std::uint32_t>(hex.q),
        static_cast<std::uint32_t>(hex.r),
        surface.terrainClass,
        static_cast<std::uint64_t>(surface.elevation.raw()),
        static_cast<std::uint64_t>(climate.temperature.raw()),
        static_cast<std::uint64_t>(climate.rainfall.raw()),
        climate.accumulatedRunoff,
        climate.drainageDirection,
        climate.freshwaterClass,
    };
    std::uint64_t h = kHashStart;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // The salt makes the same value count differently in each position, and chaining through h
        // makes the result depend on the order.
        h = std::rotl(h ^ mix(inputs[i] ^ kInputSalts[i]), 27) * 5 + 0x52DCE729ULL;
    }
    return mix(h);
}

} // namespace

ResourceKind tileFeature(HexCoord hex, const SurfaceTile& surface, const ClimateTile& climate,
                         bool researchLandscape) {
    if (surface.terrainClass != kTerrainLand) {
        return ResourceKind::None;
    }
    switch (tileHash(hex, surface, climate) & 15) {
    case 0:
        return ResourceKind::Rivergrain;
    case 1:
        return ResourceKind::Sunstone;
    case 2:
        return ResourceKind::Skyglass;
    // Values 3 and 4 raise Skyglass from one in sixteen to three in sixteen, and only here is the
    // landform needed.
    case 3:
    case 4:
        return researchLandscape && landformClass(surface, climate) != LandformClass::Mountains
                   ? ResourceKind::Skyglass
                   : ResourceKind::None;
    default:
        return ResourceKind::None;
    }
}

} // namespace tavro
