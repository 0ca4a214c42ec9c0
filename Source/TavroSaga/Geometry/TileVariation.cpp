/*
 * Derives a tile's biome from its climate values, and places scenery from fixed hashes of hex
 * coordinates. No state is kept, so the same arguments give the same placement again. A tile's
 * transform cuts one hash into bytes for offset, width and height; an edge's transform mixes the
 * hashes of both hexes.
 */
#include "TavroSaga/Geometry/TileVariation.h"

#include "TavroSaga/Geometry/MapHashes.h"
#include "TavroSaga/Geometry/PresentedTileKinds.h"

#include "World/BiomeClass.h"

#include <algorithm>

namespace tavro::saga {
namespace {

constexpr std::uint8_t kWoods = static_cast<std::uint8_t>(BiomeClass::Woods);
constexpr std::uint8_t kJungle = static_cast<std::uint8_t>(BiomeClass::Jungle);
constexpr std::uint8_t kSwamp = static_cast<std::uint8_t>(BiomeClass::Swamp);
constexpr std::uint8_t kDesert = static_cast<std::uint8_t>(BiomeClass::Desert);
constexpr std::uint8_t kTundra = static_cast<std::uint8_t>(BiomeClass::FrozenTundra);
constexpr std::uint8_t kSnow = static_cast<std::uint8_t>(BiomeClass::SnowAndIce);

// From this many alike neighbours a tile stands inside a thick patch.
constexpr int kThickPatch = 4;

bool isForest(std::uint8_t biome) {
    return biome == kWoods || biome == kJungle;
}

Fixed clampUnit(Fixed value) {
    // Limits the value to 0 through 1: -0.3 becomes 0 and 1.2 becomes 1.
    return Fixed::fromRaw(std::clamp<std::int64_t>(value.raw(), 0, Fixed::kOneRaw));
}

} // namespace

std::uint8_t ClassifyTileBiome(const presentation_v9::PresentationTile& tile) {
    if (!IsKnownTile(tile)) {
        return 0;
    }
    const SurfaceTile surface{clampUnit(tile.elevation), tile.terrainClass};
    ClimateTile climate;
    climate.temperature = clampUnit(tile.temperature);
    climate.rainfall = clampUnit(tile.rainfall);
    // Runoff and drainage are fixed, so they cannot make two tiles differ in biome.
    climate.accumulatedRunoff = 0;
    climate.drainageDirection = kDrainageTerminal;
    climate.freshwaterClass = tile.freshwaterClass;
    return static_cast<std::uint8_t>(biomeClass(surface, climate));
}

bool IsTileScatterSite(HexCoord hex, std::uint8_t biome) {
    const std::uint32_t hash = TileVariationHash(hex.q, hex.r);
    if (biome == kSnow) {
        // Keeps hashes whose low two bits are zero, about one snow tile in four.
        return (hash & 3u) == 0;
    }
    if (biome == kTundra) {
        // Drops multiples of three, leaving about two tundra tiles in three.
        return hash % 3u != 0;
    }
    // Any other byte passes, including the 0 of an unknown tile.
    return true;
}

bool AreScatterBiomesCompatible(std::uint8_t a, std::uint8_t b) {
    // Woods and jungle mix freely, swamp joins only swamp, and two desert tiles do not match.
    return (isForest(a) && isForest(b)) || (a == kSwamp && b == kSwamp);
}

platform::Transform MakeTileScatterTransform(HexCoord hex, std::uint8_t biome, int likeNeighbours,
                                             const platform::Vector3& basePosition, double size) {
    const std::uint32_t g = TileVariationHash(hex.q, hex.r);
    const double b0 = g & 255u;
    const double b1 = (g >> 8) & 255u;
    const double b2 = (g >> 16) & 255u;
    const double spread = std::max(size, 0.0);
    // Size 100 gives a factor of 1; a negative size counts as 0 and collapses the scale.
    const double k = spread * 0.01;
    const bool thick = likeNeighbours >= kThickPatch;

    double base = 0.8832;
    double slope = 0.00028862746;
    if (isForest(biome) && thick) {
        base = 1.0752;
        slope = 0.00035137255;
    } else if (biome == kDesert && thick) {
        base = 0.9408;
        slope = 0.000307451;
    }
    const auto jitter = [thick](double byte) {
        // Bytes 0 to 255 map to about -0.06 to 0.06 of the size in a thick patch, else -0.015 to
        // 0.015. At size 100 that is 6 or 1.5 units either way.
        return thick ? 0.000470588275 * byte - 0.06 : 0.000117647069 * byte - 0.015;
    };
    // Dunes share one wind.
    const double yaw = biome == kDesert ? (b2 / 255.0 - 0.5) * 14.0 + 25.0 : static_cast<double>(g % 360u);
    // Forest height runs from 0.83 to about 1.23, the rest from 0.91 to about 1.04.
    const double height = isForest(biome) ? b0 * 0.0015686275 + 0.83 : b0 * 0.00050980394 + 0.91;

    const platform::Vector3 location{basePosition.x + jitter(b0) * spread,
                                     basePosition.y + jitter(b1) * spread, basePosition.z};
    const platform::Vector3 scale{k * (b1 * slope + base), k * (b2 * slope + base), k * height};
    return platform::Transform::at(location, platform::Orientation{0.0, yaw, 0.0}, scale);
}

platform::Transform MakeEdgeScatterTransform(HexCoord a, HexCoord b, const platform::Vector3& position,
                                             double size) {
    // Sorting the pair makes (a, b) and (b, a) give one transform; the mix below treats its two
    // hashes differently, so it needs this order.
    const HexCoord lower = std::min(a, b);
    const HexCoord higher = std::max(a, b);
    const std::uint32_t h =
        TileVariationHash(lower.q, lower.r) ^ (TileVariationHash(higher.q, higher.r) * 0x9E3779B1u);
    const double k = std::max(size, 0.0) * 0.01;
    // At size 100 the width is 0.39 to about 0.46 and the height 0.63 to about 0.76, smaller than
    // a tile's own scenery.
    const double across = k * ((h & 255u) * 0.000274509832 + 0.39);
    const double up = k * (((h >> 8) & 255u) * 0.00050980394 + 0.63);
    return platform::Transform::at(position, platform::Orientation{0.0, static_cast<double>(h % 360u), 0.0},
                                   {across, across, up});
}

} // namespace tavro::saga
