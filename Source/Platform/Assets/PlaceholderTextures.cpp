/*
 * Computes small square textures in code and registers them: three maps for each of five ground
 * looks, plus one normal map of ripples. Ground maps share a height field of layered noise, which
 * becomes a colour shift, a slope or a roughness; the water sums sine waves instead. Both height
 * fields repeat after one side, and the slope calculation relies on that at the edges. The noise
 * is a pure hash of position and seed, so results repeat exactly.
 */
#include "Platform/Assets/PlaceholderTextures.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>
#include <vector>

namespace tavro::platform {
namespace {

constexpr std::string_view kGroundFolder = "/Game/TavroSaga/WorldArt/Textures/Ground";
constexpr std::string_view kWaterNormalFolder = "/Game/Licensed/ToonFarmPack/Textures";
constexpr std::string_view kWaterNormalName = "TFP_Water_N_1";
// Signed copy of the unsigned side, so that coordinates such as -1 stay negative in the arithmetic
// below.
constexpr int kSide = static_cast<int>(kPlaceholderTextureSide);

struct GroundSetLook {
    std::string_view name;
    std::array<double, 3> color; // sRGB, 0..255
    double grain;                // how far the noise moves the colour
    double relief;               // how steep the normal map's bumps are
    double roughness;            // 0..1
};

// Indexed by the value of GroundSet, so the rows must keep the order of that enum.
constexpr GroundSetLook kGroundSets[] = {
    {"Grass", {168, 160, 112}, 26, 1.5, 0.82}, {"Forest", {120, 124, 86}, 30, 2.0, 0.86},
    {"Rock", {150, 142, 128}, 34, 3.0, 0.74},  {"Sand", {214, 190, 142}, 18, 1.0, 0.9},
    {"Snow", {236, 236, 240}, 10, 0.8, 0.6},
};
constexpr std::string_view kGroundMapSuffix[] = {"D", "N", "R"};

// The casts to unsigned let the products wrap instead of overflowing a signed int; the shifts mix
// high bits into the low 16 that tiledNoise keeps.
std::uint32_t hashCell(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ seed;
    h ^= h >> 13;
    h *= 1274126177u;
    return h ^ (h >> 16);
}

// Value noise on a lattice of `cells` per side that wraps, so the texture tiles; 0..1.
double tiledNoise(int x, int y, int cells, std::uint32_t seed) {
    const double fx = static_cast<double>(x) * cells / kSide;
    const double fy = static_cast<double>(y) * cells / kSide;
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const double tx = fx - x0;
    const double ty = fy - y0;
    // The remainder joins the far edge to the near one: with 4 cells, x = 63 gives fx = 3.94, so
    // the right-hand corner is column 4 and reads column 0.
    auto at = [&](int cx, int cy) { return (hashCell(cx % cells, cy % cells, seed) & 0xFFFF) / 65535.0; };
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double top = std::lerp(at(x0, y0), at(x0 + 1, y0), smooth(tx));
    const double bottom = std::lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), smooth(tx));
    return std::lerp(top, bottom, smooth(ty));
}

// The weights add up to 1, which keeps the sum in 0..1. Since % keeps the sign, the side is added
// before a second remainder: -1 becomes 63.
double groundHeight(int x, int y, std::uint32_t seed) {
    const int wx = (x % kSide + kSide) % kSide;
    const int wy = (y % kSide + kSide) % kSide;
    return 0.6 * tiledNoise(wx, wy, 4, seed) + 0.3 * tiledNoise(wx, wy, 8, seed + 1) +
           0.1 * tiledNoise(wx, wy, 32, seed + 2);
}

std::uint8_t toByte(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

using HeightField = std::function<double(int, int)>;

// Takes the slope from the neighbours on both sides, so height is also asked at -1 and kSide and
// must repeat there. Flat ground gives the normal (0, 0, 1), stored as 128, 128, 255.
std::vector<std::uint8_t> normalMap(const HeightField& height, double relief) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double dx = (height(x + 1, y) - height(x - 1, y)) * relief;
            const double dy = (height(x, y + 1) - height(x, y - 1)) * relief;
            const double length = std::sqrt(dx * dx + dy * dy + 1);
            pixels.insert(pixels.end(),
                          {toByte((-dx / length * 0.5 + 0.5) * 255), toByte((-dy / length * 0.5 + 0.5) * 255),
                           toByte((1 / length * 0.5 + 0.5) * 255), 255});
        }
    }
    return pixels;
}

std::string groundTextureName(GroundSet set, GroundMap map) {
    std::string name("T_TavroGround");
    name.append(kGroundSets[static_cast<int>(set)].name)
        .append("_")
        .append(kGroundMapSuffix[static_cast<int>(map)]);
    return name;
}

} // namespace

std::shared_ptr<const Texture> makeGroundTexture(GroundSet set, GroundMap map) {
    const GroundSetLook& look = kGroundSets[static_cast<int>(set)];
    // One seed per set, shared by its three maps, so that bumps, tint and roughness line up. The
    // step of 7919 keeps sets apart although groundHeight also uses seed + 1 and seed + 2.
    const auto seed = static_cast<std::uint32_t>(set) * 7919u + 17u;
    const HeightField height = [seed](int x, int y) { return groundHeight(x, y, seed); };
    std::vector<std::uint8_t> pixels;
    if (map == GroundMap::Normal) {
        // Neighbouring heights differ less as the side grows, so the factor grows with it; at 64,
        // Grass gets 1.5 * 64 / 16 = 6.
        pixels = normalMap(height, look.relief * kSide / 16.0);
    } else {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const double shade = height(x, y) - 0.5;
                if (map == GroundMap::Diffuse) {
                    // Shade lies in -0.5..0.5, so red and green move by at most the grain: Grass
                    // red stays within 142..194.
                    pixels.insert(pixels.end(), {toByte(look.color[0] + shade * look.grain * 2),
                                                 toByte(look.color[1] + shade * look.grain * 2),
                                                 toByte(look.color[2] + shade * look.grain * 1.6), 255});
                } else {
                    const std::uint8_t rough = toByte((look.roughness - shade * 0.2) * 255);
                    pixels.insert(pixels.end(), {rough, rough, rough, 255});
                }
            }
        }
    }
    return std::make_shared<const Texture>(groundTextureName(set, map), kPlaceholderTextureSide,
                                           kPlaceholderTextureSide, std::move(pixels));
}

std::shared_ptr<const Texture> makeWaterNormalTexture() {
    // Three crossing swells of whole wavelengths per side, so the ripples tile.
    const HeightField height = [](int x, int y) {
        // Whole multiples of u and v bring each sine back to its start after one side, so no
        // wrapping of x and y is needed.
        const double u = 2 * std::numbers::pi * x / kSide;
        const double v = 2 * std::numbers::pi * y / kSide;
        return 0.5 * std::sin(2 * u + v) + 0.3 * std::sin(3 * v - u) + 0.2 * std::sin(5 * u + 4 * v);
    };
    return std::make_shared<const Texture>(std::string(kWaterNormalName), kPlaceholderTextureSide,
                                           kPlaceholderTextureSide, normalMap(height, 0.35));
}

void registerPlaceholderTextures(AssetRegistry& registry) {
    for (GroundSet set :
         {GroundSet::Grass, GroundSet::Forest, GroundSet::Rock, GroundSet::Sand, GroundSet::Snow}) {
        for (GroundMap map : {GroundMap::Diffuse, GroundMap::Normal, GroundMap::Roughness}) {
            std::shared_ptr<const Texture> texture = makeGroundTexture(set, map);
            registry.add(assetPath(kGroundFolder, texture->name()), texture);
        }
    }
    registry.add(assetPath(kWaterNormalFolder, kWaterNormalName), makeWaterNormalTexture());
}

} // namespace tavro::platform
