/*
 * Turns presented tiles into the figures the map is drawn with: surface heights, column classes,
 * shading records by hex, and the transform and custom floats of a column. The record builders
 * first index the known tiles, then blend each corner of a hex from the tile itself and the two
 * neighbours that meet there. Tiles around a corner thus draw on the same three hexes, which lets
 * their edges match. Land records are later packed into the shorter float list of an instance, so
 * the index layout in the builders, the defaults and the packing must change together.
 */
#include "TavroSaga/Map/TerrainTiles.h"

#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Geometry/TileVariation.h"
#include "TavroSaga/Map/TavroGroundLook.h"

#include "Platform/Scene/InstancedMeshComponent.h"

#include "World/BiomeClass.h"
#include "World/LandformClass.h"
#include "World/WorldMap.h"

#include <algorithm>

namespace tavro::saga {
namespace {

// This is 80 divided by 2^32, applied to the raw elevation: raw 0xC0000000, or 0.75, becomes a
// height of 60.
constexpr float kElevationToHeight = 1.862645149230957e-8f; // 80 world units per 1.0 of elevation
// Indexed by river size. Size 0 sinks nothing, and a size past the end of the table leaves the
// height as it is.
constexpr std::array<float, 4> kRiverBedDepth = {0.0f, 5.0f, 9.0f, 14.0f};
constexpr std::uint8_t kRiverFreshwater = 1;
constexpr float kColumnFloor = -128.0f;
// The inverse of 0.16, so a wanted height times this factor is the scale that gives exactly that
// height.
constexpr float kHexMeshHeightScale = 6.25f; // the hex mesh is 0.16 high

// The known tiles by hex; hexes listed more than once are marked so they get no record.
struct KnownTiles {
    // The pointers lead into the snapshot's tile list, so the index must not outlive the snapshot
    // or a change to that list.
    HexMap<const PresentedTile*> byHex;
    // A repeated hex stays in byHex with its first known tile. It gets no record of its own but
    // still counts as a neighbour for the hexes around it.
    HexSet repeated;

    explicit KnownTiles(const PresentedSnapshot& snapshot) {
        byHex.reserve(snapshot.tiles.size());
        HexSet listed;
        listed.reserve(snapshot.tiles.size());
        for (const PresentedTile& tile : snapshot.tiles) {
            // Unknown tiles are listed too, so a hex given once as unknown and once as known is
            // also marked as repeated.
            if (!listed.insert(tile.hex).second) {
                repeated.insert(tile.hex);
            }
            if (IsKnownTile(tile)) {
                byHex.emplace(tile.hex, &tile);
            }
        }
    }

    const PresentedTile* find(HexCoord hex) const {
        const auto found = byHex.find(hex);
        return found == byHex.end() ? nullptr : found->second;
    }
};

HexCoord step(HexCoord hex, std::uint8_t direction) {
    const HexCoord offset = HexNeighbourOffsets[direction];
    return {hex.q + offset.q, hex.r + offset.r};
}

// The two known neighbours at a corner (null where unknown).
std::array<const PresentedTile*, 2> cornerNeighbours(const KnownTiles& known, HexCoord hex,
                                                     std::size_t corner) {
    return {known.find(step(hex, kCornerDirections[corner][0])),
            known.find(step(hex, kCornerDirections[corner][1]))};
}

// The sum is divided by three even when neighbours are missing, so the map darkens towards
// unexplored hexes. A tile in view with no known neighbours at a corner gets 0.33 there; with one
// neighbour in view and one remembered at 0.56 it gets 0.85.
float cornerVisibility(float ownWeight, const std::array<const PresentedTile*, 2>& neighbours,
                       float remembered) {
    float sum = ownWeight;
    for (const PresentedTile* neighbour : neighbours) {
        if (neighbour && (IsLandTile(*neighbour) || IsOceanTile(*neighbour))) {
            sum += VisibilityWeight(*neighbour, remembered);
        }
    }
    return sum / 3.0f;
}

// Most votes win; a tie goes to the hex's own layer when it is among the most voted, else the lowest.
std::uint8_t voteLayer(std::uint8_t own, const std::vector<std::uint8_t>& layers) {
    std::array<int, 256> votes{};
    int most = 0;
    for (std::uint8_t layer : layers) {
        most = std::max(most, ++votes[layer]);
    }
    // The land builder passes the own layer and at most two others. Own layer 3 with votes {3, 5,
    // 5} gives 5, while {3, 5, 7} is a tie and stays 3.
    if (votes[own] == most) {
        return own;
    }
    for (std::size_t layer = 0; layer < votes.size(); ++layer) {
        if (votes[layer] == most) {
            return static_cast<std::uint8_t>(layer);
        }
    }
    return own;
}

} // namespace

std::uint8_t ShownTileSight(std::uint8_t knowledge) {
    if (knowledge == presentation_v6::kTileUnknown) {
        return 0;
    }
    return static_cast<std::uint8_t>(knowledge == presentation_v6::kTileDiscovered ? TileSight::Remembered
                                                                                   : TileSight::InView);
}

float VisibilityWeight(const PresentedTile& tile, float rememberedWeight) {
    return tile.visibility == presentation_v6::kTileInSight ? 1.0f : rememberedWeight;
}

float NormalisedElevation(const PresentedTile& tile) {
    return static_cast<float>(static_cast<double>(tile.elevation.raw()) /
                              static_cast<double>(Fixed::kOneRaw));
}

float TileSurfaceHeight(const PresentedTile& tile) {
    if (!IsKnownTile(tile)) {
        return 0.0f;
    }
    // The sea stands at the map plane; a river bed sinks whatever the tile is.
    float height = IsOceanTile(tile) ? 0.0f : static_cast<float>(tile.elevation.raw()) * kElevationToHeight;
    // Land at elevation 0.5 stands at 40, and a river of size 2 takes it down to 31. A sea tile
    // with the same river goes to -9.
    if (tile.freshwaterClass == kRiverFreshwater && tile.riverSize < kRiverBedDepth.size()) {
        height -= kRiverBedDepth[tile.riverSize];
    }
    return height;
}

// Elevation -0.25 gives 0.75. Anything at -1 or lower is 0, and anything at 0 or higher is 1.
float WaterShallowness(const PresentedTile& tile) {
    return std::clamp(NormalisedElevation(tile) + 1.0f, 0.0f, 1.0f);
}

// Landform classes without a case fall to 0, the first of the flatlands.
std::uint8_t GetLandformIndex(const PresentedTile& tile) {
    const SurfaceTile surface{tile.elevation, tile.terrainClass};
    ClimateTile climate;
    climate.temperature = tile.temperature;
    climate.rainfall = tile.rainfall;
    switch (landformClass(surface, climate)) {
    case LandformClass::ModerateFlatlands:
        return 1;
    case LandformClass::DryFlatlands:
        return 2;
    case LandformClass::Hills:
        return 3;
    case LandformClass::Mountains:
        return kMountainLandformIndex;
    default:
        return 0;
    }
}

// Biomes from Woods to SnowAndIce return their own enum value as the column class, so renumbering
// that enum would change the meshes. Grassland, steppe and desert replace the landform on flat
// ground alone: desert on landform 1 gives 2, but on hills it gives 3. A landform above 4 falls
// back to 0.
std::uint8_t ClassifyTileMesh(std::uint8_t landformIndex, std::uint8_t biome) {
    const auto biomeClass = static_cast<BiomeClass>(biome);
    if (biome >= static_cast<std::uint8_t>(BiomeClass::Woods) &&
        biome <= static_cast<std::uint8_t>(BiomeClass::SnowAndIce)) {
        return biome;
    }
    if (landformIndex <= 2) {
        switch (biomeClass) {
        case BiomeClass::Grassland:
            return 0;
        case BiomeClass::DrySteppe:
            return 1;
        case BiomeClass::Desert:
            return 2;
        default:
            break;
        }
    }
    return landformIndex <= kMountainLandformIndex ? landformIndex : 0;
}

// The mountain flag comes from the landform, not from the column class, so a wooded mountain still
// raises its corners like a mountain.
FTavroGroundSample SampleTileGround(const PresentedTile& tile) {
    const std::uint8_t landform = GetLandformIndex(tile);
    const FTavroGroundLook look = GetGroundLook(ClassifyTileMesh(landform, ClassifyTileBiome(tile)));
    return {{look.Tint.r, look.Tint.g, look.Tint.b, 1.0f},
            static_cast<std::uint8_t>(look.GroundSet),
            landform == kMountainLandformIndex,
            TileSurfaceHeight(tile) + kTileTopRise};
}

// The mountain flag and top height are worked out as in SampleTileGround, so records built with
// either sampler have the same corner heights.
FTavroGroundSample SamplePlainGround(const PresentedTile& tile) {
    return {{1.0f, 1.0f, 1.0f, 1.0f},
            0,
            GetLandformIndex(tile) == kMountainLandformIndex,
            TileSurfaceHeight(tile) + kTileTopRise};
}

// Record layout: 0 shallowness, 1 visibility, then six values, one for each corner, of shallowness
// from 2, coast flag from 8 and visibility from 14.
HexMap<FTavroOceanShading> BuildOceanShading(const PresentedSnapshot& snapshot, float rememberedWeight) {
    const KnownTiles known(snapshot);
    HexMap<FTavroOceanShading> records;
    records.reserve(snapshot.tiles.size());
    for (const auto& [hex, tile] : known.byHex) {
        if (!IsOceanTile(*tile) || known.repeated.contains(hex)) {
            continue;
        }
        FTavroOceanShading record{};
        const float weight = VisibilityWeight(*tile, rememberedWeight);
        record[0] = WaterShallowness(*tile);
        record[1] = weight;
        for (std::size_t corner = 0; corner < 6; ++corner) {
            const auto neighbours = cornerNeighbours(known, hex, corner);
            // The mean covers the tile and its known sea neighbours; land sets the coast flag
            // without entering the mean. Own 0.6 with a sea neighbour at 0.9 and a land neighbour
            // gives 0.75 and a coast flag of 1.
            float shallowness = record[0];
            int count = 1;
            bool coast = false;
            for (const PresentedTile* neighbour : neighbours) {
                if (!neighbour) {
                    continue;
                }
                if (IsOceanTile(*neighbour)) {
                    shallowness += WaterShallowness(*neighbour);
                    ++count;
                } else if (IsLandTile(*neighbour)) {
                    coast = true;
                }
            }
            record[2 + corner] = shallowness / static_cast<float>(count);
            record[8 + corner] = coast ? 1.0f : 0.0f;
            record[14 + corner] = cornerVisibility(weight, neighbours, rememberedWeight);
        }
        records.emplace(hex, record);
    }
    return records;
}

// Record layout: 0 to 3 tint, 4 ground layer, 5 visibility, 6 to 29 four colour values per corner.
// Then come six values each of layer from 30, coast flag from 36, shallowness from 42, visibility
// from 48 and height from 54.
HexMap<FTavroLandShading> BuildLandShading(const PresentedSnapshot& snapshot,
                                           const GroundSampleFunction& sample, float rememberedWeight) {
    const KnownTiles known(snapshot);
    // Known land is sampled before any record is built, repeated hexes included, so the neighbour
    // lookup with at() below always finds an entry. It also means one sampler call per hex,
    // however many corners use the result.
    HexMap<FTavroGroundSample> samples;
    samples.reserve(known.byHex.size());
    for (const auto& [hex, tile] : known.byHex) {
        if (IsLandTile(*tile)) {
            samples.emplace(hex, sample(*tile));
        }
    }
    HexMap<FTavroLandShading> records;
    records.reserve(samples.size());
    std::vector<std::uint8_t> layers;
    for (const auto& [hex, own] : samples) {
        if (known.repeated.contains(hex)) {
            continue;
        }
        const PresentedTile& tile = *known.find(hex);
        FTavroLandShading record{};
        const float weight = VisibilityWeight(tile, rememberedWeight);
        record[0] = own.Tint.r;
        record[1] = own.Tint.g;
        record[2] = own.Tint.b;
        record[3] = 1.0f;
        record[4] = static_cast<float>(own.GroundLayer);
        record[kLandWeightOffset] = weight;
        for (std::size_t corner = 0; corner < 6; ++corner) {
            const auto neighbours = cornerNeighbours(known, hex, corner);
            platform::LinearRgba tint = own.Tint;
            int landCount = 1;
            // The list is shared by all corners, so it has to be reset to the own layer here, or
            // votes from the previous corner would carry over.
            layers.assign(1, own.GroundLayer);
            bool coast = false;
            float shallowness = 0.0f;
            int oceanCount = 0;
            bool mountain = own.bMountain;
            float highest = own.TopHeight;
            float heightSum = own.TopHeight;
            for (const PresentedTile* neighbour : neighbours) {
                if (!neighbour) {
                    continue;
                }
                if (IsOceanTile(*neighbour)) {
                    coast = true;
                    shallowness += WaterShallowness(*neighbour);
                    ++oceanCount;
                } else if (IsLandTile(*neighbour)) {
                    const FTavroGroundSample& other = samples.at(neighbour->hex);
                    tint.r += other.Tint.r;
                    tint.g += other.Tint.g;
                    tint.b += other.Tint.b;
                    layers.push_back(other.GroundLayer);
                    mountain = mountain || other.bMountain;
                    highest = std::max(highest, other.TopHeight);
                    heightSum += other.TopHeight;
                    ++landCount;
                }
            }
            // Tint and plain height are divided by the land tiles actually found, so unknown and
            // sea neighbours do not pull them towards zero.
            const float landShare = static_cast<float>(landCount);
            record[6 + 4 * corner] = tint.r / landShare;
            record[7 + 4 * corner] = tint.g / landShare;
            record[8 + 4 * corner] = tint.b / landShare;
            record[9 + 4 * corner] = 1.0f;
            record[30 + corner] = static_cast<float>(voteLayer(own.GroundLayer, layers));
            record[36 + corner] = coast ? 1.0f : 0.0f;
            // A corner without sea gets 1.0, the shallowest value, which is also what the default
            // record holds.
            record[42 + corner] = oceanCount > 0 ? shallowness / static_cast<float>(oceanCount) : 1.0f;
            record[48 + corner] = cornerVisibility(weight, neighbours, rememberedWeight);
            // Coast comes first and puts the corner at the top of a tile of height 0, to meet the
            // sea. Otherwise one mountain lifts the corner to the highest top, and plain land
            // takes the mean. Tops of 40, 50 and 90 give 60, or 90 if one is a mountain; with a
            // sea tile in place of one of them the corner is at 19.2.
            record[kLandCornerHeightOffset + corner] =
                coast ? kTileTopRise : (mountain ? highest : heightSum / landShare);
        }
        records.emplace(hex, record);
    }
    return records;
}

// Shallowness and coast flags stay 0, so the tile shows as deep open water in full view.
FTavroOceanShading DefaultOceanShading() {
    FTavroOceanShading record{};
    record[1] = 1.0f;
    std::fill(record.begin() + 14, record.end(), 1.0f);
    return record;
}

// White ground of layer 0 in full view. The last fill covers corner shallowness and visibility
// together; layers, coast flags and corner heights stay 0.
FTavroLandShading DefaultLandShading() {
    FTavroLandShading record{};
    std::fill(record.begin(), record.begin() + 4, 1.0f);
    record[kLandWeightOffset] = 1.0f;
    std::fill(record.begin() + 6, record.begin() + 30, 1.0f);
    std::fill(record.begin() + 42, record.begin() + 54, 1.0f);
    return record;
}

// Elevation is put in front, and the fourth value of the tint and of the six corner colours is
// left out, as the builder sets those to 1. That makes 60 + 1 - 7 = 54 floats.
std::array<float, kLandTileDataCount> LandTileCustomData(float elevation, const FTavroLandShading& record) {
    std::array<float, kLandTileDataCount> data{};
    data[0] = elevation;
    data[1] = record[kLandWeightOffset];
    data[2] = record[0];
    data[3] = record[1];
    data[4] = record[2];
    data[5] = record[4];
    for (std::size_t corner = 0; corner < 6; ++corner) {
        // Corner colours go from a stride of four to a stride of three: corner 2 moves from record
        // slots 14 to 16 into data slots 12 to 14.
        data[6 + 3 * corner] = record[6 + 4 * corner];
        data[7 + 3 * corner] = record[7 + 4 * corner];
        data[8 + 3 * corner] = record[8 + 4 * corner];
        data[24 + corner] = record[30 + corner];
        data[30 + corner] = record[36 + corner];
        data[36 + corner] = record[42 + corner];
        data[42 + corner] = record[48 + corner];
        data[48 + corner] = record[54 + corner];
    }
    return data;
}

void ApplyLandTileCustomData(platform::InstancedMeshComponent& component, std::size_t instance,
                             float elevation, const FTavroLandShading& record) {
    component.setCustomData(instance, LandTileCustomData(elevation, record));
}

platform::Transform TileColumnTransform(const PresentedTile& tile, float height) {
    const MapPlaneVector centre = HexCentreOnPlane(tile.hex);
    if (IsLandTile(tile)) {
        // The base is normally at -128. For a surface below -127 it drops to one unit under the
        // surface, which keeps the column's height positive.
        const float floor = std::min(height - 1.0f, kColumnFloor);
        // A height of 60 spans 60 + 19.2 + 128 = 207.2 units, which gives a scale of 1295.
        const float scaleZ = (height + kTileTopRise - floor) * kHexMeshHeightScale;
        return platform::Transform::at({centre.x, centre.y, floor}, {}, {kMapHexSize, kMapHexSize, scaleZ});
    }
    // A slab starts at the surface height and is 120 * 0.16 = 19.2 thick, so its top is level with
    // that of a land column of equal height.
    return platform::Transform::at({centre.x, centre.y, height}, {},
                                   {kMapHexSize, kMapHexSize, kTileSlabScale});
}

} // namespace tavro::saga
