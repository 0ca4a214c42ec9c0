/*
 * Turns a map mode and a snapshot into overlay pieces sorted by class, and derives marker and
 * badge colours from a civilization's colour. BuildClimateOverlay takes river segments for
 * freshwater and explored tiles for temperature and rainfall, whose values ClassifyClimateValue
 * sorts into classes. The class is the index both of the instance list and of the palette from
 * GetOverlayPalette, so both calls must be given the same mode. The functions hold no state.
 */
#include "TavroSaga/Map/MapModes.h"

#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Map/RiverSegments.h"

#include <algorithm>

namespace tavro::saga {
namespace {

using platform::LinearRgba;

// The last three entries are equal, so a river of size class 3 or 4 would look like one of class
// 2.
constexpr FTavroOverlayPalette kFreshwaterPalette = {{{0.18f, 0.76f, 0.96f, 1.0f},
                                                      {0.05f, 0.49f, 0.92f, 1.0f},
                                                      {0.025f, 0.22f, 0.72f, 1.0f},
                                                      {0.025f, 0.22f, 0.72f, 1.0f},
                                                      {0.025f, 0.22f, 0.72f, 1.0f}}};
constexpr FTavroOverlayPalette kTemperaturePalette = {{{0.10f, 0.29f, 0.78f, 1.0f},
                                                       {0.10f, 0.65f, 0.82f, 1.0f},
                                                       {0.86f, 0.73f, 0.25f, 1.0f},
                                                       {0.94f, 0.37f, 0.12f, 1.0f},
                                                       {0.68f, 0.045f, 0.055f, 1.0f}}};
constexpr FTavroOverlayPalette kRainfallPalette = {{{0.48f, 0.29f, 0.12f, 1.0f},
                                                    {0.72f, 0.50f, 0.18f, 1.0f},
                                                    {0.31f, 0.58f, 0.22f, 1.0f},
                                                    {0.08f, 0.58f, 0.47f, 1.0f},
                                                    {0.055f, 0.32f, 0.74f, 1.0f}}};

constexpr double kRiverOverlayRise = 1.2999992370605469;
constexpr double kRiverOverlayWidening = 1.3799999952316284;
constexpr double kOverlayThickness = 2.0;
constexpr float kTileOverlayRise = 19.3f;
constexpr double kTileOverlaySize = 82.0;
constexpr float kRememberedBorderShade = 0.42f;
constexpr float kBrightScale = 1.35f;
constexpr float kBrightLift = 0.1f;
constexpr float kLightColourLuminance = 0.45f;
constexpr platform::ByteColor kCreamHalo{255, 248, 226, 255};
constexpr platform::ByteColor kDarkHalo{16, 12, 6, 255};

// Clamping comes first because converting a float outside the byte's range is undefined. Adding
// 0.5 rounds to nearest: 0.5 becomes 128, and 1.0 stays 255.
std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

const FTavroOverlayPalette& GetOverlayPalette(std::uint8_t mapMode) {
    switch (static_cast<ETavroMapMode>(mapMode)) {
    case ETavroMapMode::Freshwater:
        return kFreshwaterPalette;
    case ETavroMapMode::Temperature:
        return kTemperaturePalette;
    default:
        return kRainfallPalette;
    }
}

// Five equal steps between zero and one, with values outside put in the end classes. One half is
// 2^31 raw, and 5 * 2^31 shifted right by 32 gives class 2. The last raw value of class 0 is
// 858993459, as five times that is 2^32 - 1.
std::uint8_t ClassifyClimateValue(std::int64_t raw) {
    if (raw <= 0) {
        return 0;
    }
    // One itself would come out as class 5, past the end of the arrays. Handling it here also
    // keeps the product below from overflowing.
    if (raw >= Fixed::kOneRaw) {
        return kClimateClassCount - 1;
    }
    return static_cast<std::uint8_t>((5 * raw) >> 32);
}

bool IsRiverOverlay(std::uint8_t mapMode) {
    return mapMode == static_cast<std::uint8_t>(ETavroMapMode::Freshwater);
}

FTavroOverlayInstances BuildClimateOverlay(const PresentedSnapshot& snapshot, std::uint8_t mapMode,
                                           const TileHeightLookup& height) {
    FTavroOverlayInstances overlay;
    const auto mode = static_cast<ETavroMapMode>(mapMode);
    if (mode == ETavroMapMode::Freshwater) {
        for (const FTavroRiverSegment& segment : BuildRiverSegments(snapshot, kMapHexSize, height)) {
            // The size class is used as an array index, so a segment outside 0..4 is left out.
            if (segment.SizeClass < 0 || segment.SizeClass >= static_cast<std::int32_t>(kClimateClassCount)) {
                continue;
            }
            // Works on a copy; the length along x stays as the segment has it, while width and
            // thickness change.
            platform::Transform piece = segment.CueTransform;
            piece.location.z += kRiverOverlayRise;
            piece.scale.y *= kRiverOverlayWidening;
            piece.scale.z = kOverlayThickness;
            overlay[static_cast<std::size_t>(segment.SizeClass)].push_back(piece);
        }
        return overlay;
    }
    // The choice in the loop treats whatever is not temperature as rainfall, so other modes must
    // leave here with empty lists.
    if (mode != ETavroMapMode::Temperature && mode != ETavroMapMode::Rainfall) {
        return overlay;
    }
    for (const PresentedTile& tile : snapshot.tiles) {
        // An unexplored tile gets no piece, so the overlay does not give away its climate.
        if (!IsKnownTile(tile)) {
            continue;
        }
        const Fixed value = mode == ETavroMapMode::Temperature ? tile.temperature : tile.rainfall;
        const MapPlaneVector centre = HexCentreOnPlane(tile.hex);
        overlay[ClassifyClimateValue(value.raw())].push_back(
            platform::Transform::at({centre.x, centre.y, height(tile.hex) + kTileOverlayRise}, {},
                                    {kTileOverlaySize, kTileOverlaySize, kOverlayThickness}));
    }
    return overlay;
}

// The lift keeps dark colours visible: a channel of 0 becomes 0.1 and 0.5 becomes 0.775. From
// about 0.67 upwards a channel is capped at 1. The own alpha is ignored.
LinearRgba BrightCivilizationColor(const LinearRgba& own) {
    auto bright = [](float channel) { return std::min(kBrightScale * channel + kBrightLift, 1.0f); };
    return {bright(own.r), bright(own.g), bright(own.b), 1.0f};
}

// One factor for all three channels keeps the hue; the result is opaque whatever alpha came in.
LinearRgba RememberedBorderColor(const LinearRgba& color) {
    return {color.r * kRememberedBorderShade, color.g * kRememberedBorderShade,
            color.b * kRememberedBorderShade, 1.0f};
}

// Channels are scaled straight to bytes with no gamma curve, and the own alpha is kept.
platform::ByteColor BadgeTextColor(const LinearRgba& own) {
    return {toByte(own.r), toByte(own.g), toByte(own.b), toByte(own.a)};
}

// Weighs the channels by how bright they look. Pure green reaches 0.587 and gets the dark halo;
// pure red reaches only 0.299 and gets the cream one. Exactly 0.45 counts as light.
platform::ByteColor BadgeHaloColor(const LinearRgba& own) {
    const float luminance = 0.299f * own.r + 0.587f * own.g + 0.114f * own.b;
    return luminance >= kLightColourLuminance ? kDarkHalo : kCreamHalo;
}

} // namespace tavro::saga
