#pragma once

#include "TavroSaga/Controller/Services/TavroControllerModes.h"
#include "TavroSaga/Map/TerrainTiles.h"
#include "TavroSaga/Map/TileHeightLookup.h"

#include "Platform/Scene/SceneColors.h"
#include "Platform/World/LinearRgba.h"
#include "Platform/World/Transform.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tavro::saga {

inline constexpr std::size_t kClimateClassCount = 5;
using FTavroOverlayPalette = std::array<platform::LinearRgba, kClimateClassCount>;
using FTavroOverlayInstances = std::array<std::vector<platform::Transform>, kClimateClassCount>;

// The colour of each class in a map mode: freshwater, temperature, and rainfall for any other mode.
const FTavroOverlayPalette& GetOverlayPalette(std::uint8_t mapMode);
// The class 0..4 of a climate value given as its raw 32.32 integer.
std::uint8_t ClassifyClimateValue(std::int64_t raw);
// Whether the mode's overlay draws river pieces (classes 0..2 by river size) instead of tiles.
bool IsRiverOverlay(std::uint8_t mapMode);
// The overlay instances of a mode, by class: river pieces for freshwater, explored tiles for temperature and
// rainfall, none otherwise.
FTavroOverlayInstances BuildClimateOverlay(const PresentedSnapshot& snapshot, std::uint8_t mapMode,
                                           const TileHeightLookup& height);

// The paths, destinations and town focus of the player: the own colour brightened.
platform::LinearRgba BrightCivilizationColor(const platform::LinearRgba& own);
// Remembered borders: the colour darkened.
platform::LinearRgba RememberedBorderColor(const platform::LinearRgba& color);
// The journey badges' text in the own colour and a halo that stands out against it.
platform::ByteColor BadgeTextColor(const platform::LinearRgba& own);
platform::ByteColor BadgeHaloColor(const platform::LinearRgba& own);
// The focus glow and its halo keep their own colours whatever the civilization.
inline constexpr platform::LinearRgba kUnitFocusGlowColor{0.95f, 0.62f, 0.06f, 1.0f};
inline constexpr platform::LinearRgba kUnitFocusHaloColor{0.4f, 0.26f, 0.03f, 1.0f};

} // namespace tavro::saga
