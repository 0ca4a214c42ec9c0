#pragma once

#include <cstdint>
#include <string_view>

namespace tavro::saga {

// The Atlas record that explains a map layer: the hydrology for freshwater, the climate for temperature
// and rainfall, and the generated map for the normal layer and anything else.
constexpr std::string_view MapLayerAtlasGuideRecord(std::uint8_t MapMode) {
    switch (MapMode) {
    case 1:
        return "world.hydrology";
    case 2:
    case 3:
        return "world.climate";
    default:
        return "world.generated_map";
    }
}

} // namespace tavro::saga
