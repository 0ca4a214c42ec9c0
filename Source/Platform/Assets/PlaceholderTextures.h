#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tavro::platform {

class AssetRegistry;
class Texture;

inline constexpr std::uint32_t kPlaceholderTextureSide = 64;

enum class GroundSet : std::uint8_t { Grass, Forest, Rock, Sand, Snow };
enum class GroundMap : std::uint8_t { Diffuse, Normal, Roughness };

// Tileable stand-ins for the ground sets and the water's ripples, made from fixed noise so that every
// start draws the same picture.
std::shared_ptr<const Texture> makeGroundTexture(GroundSet set, GroundMap map);
std::shared_ptr<const Texture> makeWaterNormalTexture();

// The fifteen ground maps and the water normal map under their paths.
void registerPlaceholderTextures(AssetRegistry& registry);

} // namespace tavro::platform
