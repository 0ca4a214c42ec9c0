#pragma once

#include <cstdint>
#include <memory>

namespace tavro::platform {

class AssetRegistry;
class Texture;

inline constexpr std::uint32_t kYieldIconSide = 64;

enum class YieldIcon : std::uint8_t { Food, Gold, Science };

// Stand-in icons of the three yields on a transparent ground: an ear of grain, a coin, a scroll.
std::shared_ptr<const Texture> makeYieldIcon(YieldIcon icon);
// The three icons under their paths.
void registerYieldIcons(AssetRegistry& registry);

} // namespace tavro::platform
