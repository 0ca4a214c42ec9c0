#pragma once

#include "TavroSaga/Geometry/HexKeyedMaps.h"
#include "TavroSaga/Geometry/PresentedTileKinds.h"

#include "Presentation/PresentationSnapshotV9.h"

#include "Platform/World/LinearRgba.h"
#include "Platform/World/Transform.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace tavro::platform {
class InstancedMeshComponent;
} // namespace tavro::platform

namespace tavro::saga {

using PresentedTile = presentation_v9::PresentationTile;
using PresentedSnapshot = presentation_v9::PresentationSnapshot;

// Explored tiles out of view are drawn this bright.
inline constexpr float kRememberedWeight = 0.56f;
// A tile's top stands this far above its surface height.
inline constexpr float kTileTopRise = 19.2f;
// Land at or above this elevation (0.75) carries no scenery and is never cleared.
inline constexpr std::int64_t kHighlandElevationRaw = std::int64_t{0xC0000000};

// The map's TileVisibility value of a knowledge byte: 0 unknown, 1 remembered, 2 anything else.
std::uint8_t ShownTileSight(std::uint8_t knowledge);
// 1.0 in view, otherwise the remembered weight.
float VisibilityWeight(const PresentedTile& tile, float rememberedWeight = kRememberedWeight);
// Elevation as a float (1.0 = the raw value 2^32).
float NormalisedElevation(const PresentedTile& tile);
// The shown surface height: a known tile by its elevation (the sea at 0), sunk in a river bed; 0 when
// unknown.
float TileSurfaceHeight(const PresentedTile& tile);
// How shallow a sea tile is, 0 (deep) to 1.
float WaterShallowness(const PresentedTile& tile);

// The landform of a land tile renumbered 0..4 (flatlands by rainfall 0..2, hills 3, mountains 4).
std::uint8_t GetLandformIndex(const PresentedTile& tile);
inline constexpr std::uint8_t kMountainLandformIndex = 4;
// The land column class 0..9: a biome with its own column wins over the landform.
std::uint8_t ClassifyTileMesh(std::uint8_t landformIndex, std::uint8_t biome);

// What the land shading record reads of a tile.
struct FTavroGroundSample {
    platform::LinearRgba Tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::uint8_t GroundLayer = 0;
    bool bMountain = false;
    float TopHeight = 0.0f;
};
using GroundSampleFunction = std::function<FTavroGroundSample(const PresentedTile& tile)>;
// The ground look of the tile's column class.
FTavroGroundSample SampleTileGround(const PresentedTile& tile);
// Plain white ground of layer 0, for records whose corner heights alone matter.
FTavroGroundSample SamplePlainGround(const PresentedTile& tile);

inline constexpr std::size_t kOceanRecordSize = 20;
inline constexpr std::size_t kLandRecordSize = 60;
inline constexpr std::size_t kLandTileDataCount = 54;
using FTavroOceanShading = std::array<float, kOceanRecordSize>;
using FTavroLandShading = std::array<float, kLandRecordSize>;

// Records of the known sea and land tiles; a hex listed twice gets none.
HexMap<FTavroOceanShading> BuildOceanShading(const PresentedSnapshot& snapshot, float rememberedWeight);
HexMap<FTavroLandShading> BuildLandShading(const PresentedSnapshot& snapshot,
                                           const GroundSampleFunction& sample, float rememberedWeight);
// What a sea tile without a record shows, and a land tile without one.
FTavroOceanShading DefaultOceanShading();
FTavroLandShading DefaultLandShading();
// The 54 custom floats of a land column.
std::array<float, kLandTileDataCount> LandTileCustomData(float elevation, const FTavroLandShading& record);
// Writes them to the instance; elevation is clamped to [0, 1] by the caller.
void ApplyLandTileCustomData(platform::InstancedMeshComponent& component, std::size_t instance,
                             float elevation, const FTavroLandShading& record);

// Corner c of a hex lies between the neighbours in these two directions.
inline constexpr std::array<std::array<std::uint8_t, 2>, 6> kCornerDirections = {
    {{0, 5}, {5, 4}, {4, 3}, {3, 2}, {2, 1}, {1, 0}}};
inline constexpr std::size_t kLandCornerHeightOffset = 54;
inline constexpr std::size_t kLandWeightOffset = 5;

// The hex mesh's height scale that makes a slab as thick as a tile's top rise.
inline constexpr double kTileSlabScale = 120.0;
// A land column reaches from deep below down to the map to its top; other tiles are a slab of the top.
platform::Transform TileColumnTransform(const PresentedTile& tile, float height);

} // namespace tavro::saga
