/*
 * Builds what lies on the terrain from one snapshot in two stages. The first walks the tiles and
 * adds yield entries, farm rows and scenery in tile centres; the second places scenery on sides
 * shared by compatible tiles. The settlement set and the biome map are filled beforehand, so a
 * tile can be compared with neighbours that come later in the snapshot. Both stages use the same
 * test for dressable land, and both leave out occupied hexes.
 */
#include "TavroSaga/Map/TerrainDressing.h"

#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Geometry/TileVariation.h"

#include "World/BiomeClass.h"

#include <algorithm>
#include <optional>

namespace tavro::saga {
namespace {

constexpr float kYieldRise = 38.0f;
constexpr float kFarmRise = 18.0f;
constexpr platform::Vector3 kFarmScale{42.0, 42.0, 20.0};
// Tile scenery is lifted from the tile height, while side pieces start from corner heights that
// already include the tile's top rise. That is why the side rise is so much smaller.
constexpr float kSceneryRise = 18.5f;
constexpr float kSideSceneryRise = 0.3f;

// The two corners of a hex beside the side in each direction.
constexpr std::array<std::array<std::uint8_t, 2>, 6> kSideCorners = {
    {{0, 5}, {4, 5}, {3, 4}, {2, 3}, {1, 2}, {0, 1}}};

// Biomes without a case give no value, and the caller then places no piece in the tile's centre.
std::optional<ETavroScenery> tileSceneryOf(std::uint8_t biome) {
    switch (static_cast<BiomeClass>(biome)) {
    case BiomeClass::Desert:
        return ETavroScenery::Dunes;
    case BiomeClass::Woods:
        return ETavroScenery::Woods;
    case BiomeClass::Jungle:
        return ETavroScenery::Jungle;
    case BiomeClass::Swamp:
        return ETavroScenery::Swamp;
    case BiomeClass::FrozenTundra:
    case BiomeClass::SnowAndIce:
        return ETavroScenery::Tundra;
    default:
        return std::nullopt;
    }
}

// Everything except woods and jungle ends up as Swamp, so it is the caller's compatibility test
// that decides which biomes may reach this.
ETavroScenery sideSceneryOf(std::uint8_t biome) {
    switch (static_cast<BiomeClass>(biome)) {
    case BiomeClass::Woods:
        return ETavroScenery::Woods;
    case BiomeClass::Jungle:
        return ETavroScenery::Jungle;
    default:
        return ETavroScenery::Swamp;
    }
}

// Equal biomes count as alike whatever the compatibility test says. Side pieces ask the
// compatibility test alone.
bool alike(std::uint8_t a, std::uint8_t b) {
    return a == b || AreScatterBiomesCompatible(a, b);
}

HexCoord step(HexCoord hex, std::size_t direction) {
    return {hex.q + HexNeighbourOffsets[direction].q, hex.r + HexNeighbourOffsets[direction].r};
}

// Strict order by q, then r: (0, 1) comes before (1, 0). It sorts the side list and also picks
// which of two neighbours owns their shared side.
bool before(HexCoord a, HexCoord b) {
    return a.q < b.q || (a.q == b.q && a.r < b.r);
}

// Land that may carry scenery: known, no farm, below the highlands, not a town.
bool dressableLand(const PresentedTile& tile, const HexSet& settlementHexes) {
    return IsKnownTile(tile) && IsLandTile(tile) && tile.farm == 0 &&
           tile.elevation.raw() < kHighlandElevationRaw && !settlementHexes.contains(tile.hex);
}

} // namespace

FTavroTerrainDressing BuildTerrainDressing(const PresentedSnapshot& snapshot, const TileHeightLookup& height,
                                           const TileHeightLookup& ground, const HexSet& occupiedHexes) {
    HexSet settlementHexes;
    for (const auto& settlement : snapshot.settlements) {
        settlementHexes.insert(settlement.location);
    }
    // Occupied hexes are kept in this map, so a wood under an occupied hex still counts as a like
    // neighbour of the wood beside it.
    HexMap<std::uint8_t> biomes;
    biomes.reserve(snapshot.tiles.size());
    for (const PresentedTile& tile : snapshot.tiles) {
        if (dressableLand(tile, settlementHexes)) {
            biomes.emplace(tile.hex, ClassifyTileBiome(tile));
        }
    }

    FTavroTerrainDressing dressing;
    for (const PresentedTile& tile : snapshot.tiles) {
        if (!IsKnownTile(tile)) {
            continue;
        }
        const MapPlaneVector centre = HexCentreOnPlane(tile.hex);
        const float h = height(tile.hex);
        const float weight = VisibilityWeight(tile);
        const bool town = settlementHexes.contains(tile.hex);
        // A town gets an entry even when its yields are all zero, because the entry also carries
        // the banner anchor.
        if (tile.food != 0 || tile.gold != 0 || tile.science != 0 || town) {
            FTavroYieldOverlayTile entry;
            entry.Hex = tile.hex;
            entry.Centre = {centre.x, centre.y, h + kYieldRise};
            entry.Food = tile.food;
            entry.Gold = tile.gold;
            entry.Science = tile.science;
            entry.Brightness = weight;
            if (town) {
                // The anchor is measured from the ground lookup, not from the tile height used for
                // the yield icons.
                entry.BannerAnchor = {centre.x, centre.y, ground(tile.hex) + kBannerAnchorRise};
                entry.bHasAnchor = 1;
            }
            dressing.Yields.push_back(entry);
        }
        if (tile.farm != 0) {
            dressing.FarmRows.push_back(
                platform::Transform::at({centre.x, centre.y, h + kFarmRise}, {}, kFarmScale));
        }
        // Yields and farm rows are already added here, so an occupied hex loses its scenery but
        // keeps those.
        if (!dressableLand(tile, settlementHexes) || occupiedHexes.contains(tile.hex)) {
            continue;
        }
        const std::uint8_t biome = ClassifyTileBiome(tile);
        const std::optional<ETavroScenery> scenery = tileSceneryOf(biome);
        if (!scenery || !IsTileScatterSite(tile.hex, biome)) {
            continue;
        }
        int likeNeighbours = 0;
        for (std::size_t direction = 0; direction < HexNeighbourOffsets.size(); ++direction) {
            const auto neighbour = biomes.find(step(tile.hex, direction));
            likeNeighbours += neighbour != biomes.end() && alike(biome, neighbour->second) ? 1 : 0;
        }
        FTavroScatterPiece piece{MakeTileScatterTransform(tile.hex, biome, likeNeighbours,
                                                          {centre.x, centre.y, h + kSceneryRise},
                                                          kMapHexSize),
                                 {}};
        // Dunes carry elevation first and visibility second; the other kinds carry visibility
        // alone. The visibility weight is therefore at index 1 for dunes and at index 0 elsewhere.
        if (*scenery == ETavroScenery::Dunes) {
            piece.Data = {std::clamp(NormalisedElevation(tile), 0.0f, 1.0f), weight};
        } else {
            piece.Data = {weight};
        }
        dressing.Scenery[static_cast<std::size_t>(*scenery)].push_back(std::move(piece));
    }

    // Side pieces sit where two like tiles meet, at the height of the two corners of their shared side.
    const HexMap<FTavroLandShading> plain = BuildLandShading(snapshot, SamplePlainGround, kRememberedWeight);
    std::vector<std::pair<HexCoord, std::uint8_t>> sides;
    HexMap<std::uint8_t> sideBiomes;
    for (const PresentedTile& tile : snapshot.tiles) {
        // A hex listed twice has no shading record, so the test on the records drops it and the
        // later lookups with at() cannot miss. The biome map holds every dressable hex, which
        // covers its lookup too.
        if (dressableLand(tile, settlementHexes) && !occupiedHexes.contains(tile.hex) &&
            plain.contains(tile.hex) && sideBiomes.emplace(tile.hex, biomes.at(tile.hex)).second) {
            sides.emplace_back(tile.hex, biomes.at(tile.hex));
        }
    }
    // Sorting makes the order of the side pieces depend on the hexes and not on the order of tiles
    // in the snapshot.
    std::sort(sides.begin(), sides.end(),
              [](const auto& a, const auto& b) { return before(a.first, b.first); });
    for (const auto& [a, biomeA] : sides) {
        const FTavroLandShading& recordA = plain.at(a);
        for (std::size_t direction = 0; direction < HexNeighbourOffsets.size(); ++direction) {
            const HexCoord b = step(a, direction);
            const auto other = sideBiomes.find(b);
            // Both tiles of a side come past in this loop, and the earlier one places the piece.
            // The side between (0, 0) and (1, 0) is handled from (0, 0) and skipped from (1, 0).
            if (!before(a, b) || other == sideBiomes.end() ||
                !AreScatterBiomesCompatible(biomeA, other->second)) {
                continue;
            }
            // The mean of the two corner heights plus the small rise: corners at 25 and 35 give
            // 30.3.
            const float z = (recordA[kLandCornerHeightOffset + kSideCorners[direction][0]] +
                             recordA[kLandCornerHeightOffset + kSideCorners[direction][1]]) *
                                0.5f +
                            kSideSceneryRise;
            const MapPlaneVector middle = SharedSideMidpoint(a, b);
            // The dimmer tile decides: one in view at 1.0 beside a remembered one at 0.56 gives
            // 0.56.
            const float weight = std::min(recordA[kLandWeightOffset], plain.at(b)[kLandWeightOffset]);
            // Where the two biomes differ, the earlier hex's biome picks the scenery kind.
            dressing.Scenery[static_cast<std::size_t>(sideSceneryOf(biomeA))].push_back(
                {MakeEdgeScatterTransform(a, b, {middle.x, middle.y, z}, kMapHexSize), {weight}});
        }
    }
    return dressing;
}

} // namespace tavro::saga
