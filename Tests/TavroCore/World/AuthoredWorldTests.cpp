/*
 * Checks the authored world asset from its table of tiles up to a loaded map. The first tests pin
 * its identity and show that the checksum reacts to edits; the next ones measure the whole table
 * and compare chosen rows exactly; the last one loads it and validates the derived climate. Tiles
 * have no coordinates of their own, so the table walks rely on its order being that of the map's
 * tile visit. Each test builds its own asset and shares no state with the others.
 */
#include "World/AuthoredWorld.h"
#include "World/ClimateStatistics.h"
#include "World/LandformClass.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace tavro::test {
namespace {

// The table keeps fixed-point values as unsigned bit patterns. Going through a signed integer
// brings back the negative elevations of the sea.
Fixed fixedOf(std::uint64_t bits) {
    return Fixed::fromRaw(static_cast<std::int64_t>(bits));
}

// The map is built only to turn the coordinate into an index, and the returned reference points
// into the world's tiles, so it lives as long as they do. The coordinate must be on the map, since
// the index is dereferenced unchecked.
const AuthoredTile& tileAt(const AuthoredWorld& world, HexCoord h) {
    return world.tiles[*WorldMap(world.radius).tileIndex(h)];
}

// The surface and climate as loading the world builds them.
struct Loaded {
    WorldMap map;
    WorldClimate climate;
};
// Tiles are consumed one per visited coordinate, so the world needs at least as many tiles as a
// map of its radius.
Loaded load(const AuthoredWorld& world) {
    WorldMap map(world.radius);
    std::vector<Fixed> temperatures;
    std::vector<Fixed> rainfalls;
    std::size_t i = 0;
    map.forEachTile([&](HexCoord h) {
        const AuthoredTile& tile = world.tiles[i++];
        // A refused surface is recorded as a failure without stopping the walk, which keeps the
        // climate lists aligned with the tiles.
        EXPECT_TRUE(map.setSurface(h, {fixedOf(tile.elevationRawBits), tile.terrainClass}));
        temperatures.push_back(fixedOf(tile.temperatureRawBits));
        rainfalls.push_back(fixedOf(tile.rainfallRawBits));
    });
    // Reads the map, so it has to come before the move in the return.
    WorldClimate climate = WorldClimate::build(map, temperatures, rainfalls);
    return {std::move(map), std::move(climate)};
}

TEST(AuthoredWorld, BuiltAssetCarriesItsIdentityAndItsOwnChecksum) {
    const AuthoredWorld world = buildAuthoredWorld();
    EXPECT_EQ(world.mapKind, 2);
    EXPECT_EQ(world.radius, 48);
    EXPECT_EQ(world.assetVersion, 1u);
    EXPECT_EQ(world.greeceStart, (HexCoord{-25, -11}));
    EXPECT_EQ(world.persiaStart, (HexCoord{22, 11}));
    // A hexagon of radius 48 has 3 * 48 * 49 + 1 = 7057 tiles.
    EXPECT_EQ(world.tiles.size(), 7057u);
    // Rules out a checksum that was left at zero.
    EXPECT_NE(world.checksum, 0u);
    EXPECT_EQ(world.checksum, AuthoredWorld::checksumOf(world));
    // A second build must give an equal asset, so building is repeatable.
    EXPECT_EQ(buildAuthoredWorld(), world);
}

TEST(AuthoredWorld, AnyOneEditChangesTheChecksum) {
    const AuthoredWorld built = buildAuthoredWorld();
    // Each edit changes one thing. The radius edit leaves the tile list as it is, so the radius
    // must count by itself, and the swaps keep the same values, so they show that order counts
    // too.
    const std::vector<std::pair<std::string, std::function<void(AuthoredWorld&)>>> edits{
        {"map kind", [](AuthoredWorld& w) { w.mapKind = 1; }},
        {"radius", [](AuthoredWorld& w) { w.radius = 47; }},
        {"asset version", [](AuthoredWorld& w) { w.assetVersion = 2; }},
        {"first start q", [](AuthoredWorld& w) { w.greeceStart.q += 1; }},
        {"first start r", [](AuthoredWorld& w) { w.greeceStart.r += 1; }},
        {"second start q", [](AuthoredWorld& w) { w.persiaStart.q -= 1; }},
        {"second start r", [](AuthoredWorld& w) { w.persiaStart.r -= 1; }},
        {"starts swapped", [](AuthoredWorld& w) { std::swap(w.greeceStart, w.persiaStart); }},
        {"tile dropped", [](AuthoredWorld& w) { w.tiles.pop_back(); }},
        {"tiles swapped", [](AuthoredWorld& w) { std::swap(w.tiles[0], w.tiles[1]); }},
    };
    for (const auto& [name, edit] : edits) {
        // Every edit starts from a fresh copy, so edits cannot add up or cancel out.
        AuthoredWorld world = built;
        edit(world);
        EXPECT_NE(AuthoredWorld::checksumOf(world), built.checksum) << name;
    }
    // Every byte of a tile's record counts, at the first, a middle and the last tile.
    for (const std::size_t index : {std::size_t{0}, std::size_t{3528}, std::size_t{7056}}) {
        // Steps of 7 visit bits 0, 7, 14, 21, 28, 35, 42, 49, 56 and 63, which touches each of the
        // eight bytes at least once.
        for (int bit = 0; bit < 64; bit += 7) {
            for (int field = 0; field < 4; ++field) {
                // Field 1 is the one-byte terrain class, so only bits 0 and 7 apply to it.
                if (field == 1 && bit >= 8) {
                    continue;
                }
                AuthoredWorld world = built;
                AuthoredTile& tile = world.tiles[index];
                // The null entry keeps the field numbers aligned with the pointers. It is never
                // dereferenced, because field 1 takes its own branch.
                std::uint64_t* fields[] = {&tile.elevationRawBits, nullptr, &tile.temperatureRawBits,
                                           &tile.rainfallRawBits};
                if (field == 1) {
                    tile.terrainClass ^= static_cast<std::uint8_t>(1u << bit);
                } else {
                    *fields[field] ^= std::uint64_t{1} << bit;
                }
                EXPECT_NE(AuthoredWorld::checksumOf(world), built.checksum)
                    << index << " " << field << " " << bit;
            }
        }
    }
    // The stored checksum is not part of what it covers.
    AuthoredWorld world = built;
    world.checksum = 12345;
    EXPECT_EQ(AuthoredWorld::checksumOf(world), built.checksum);
}

TEST(AuthoredWorld, TableKeepsItsCountsRangesAndBands) {
    const AuthoredWorld world = buildAuthoredWorld();
    int land = 0;
    int ocean = 0;
    std::set<std::int64_t> rainfalls;
    const Fixed lowestSea = Fixed::fromRatio(-1, 8);
    // The lows start at 1 so that the first smaller tile replaces them.
    Fixed lowT = Fixed::fromInteger(1), highT, lowP = Fixed::fromInteger(1), highP,
          lowE = Fixed::fromInteger(1), highE;
    // Row r = 0 belongs to neither half: it adds zero to a sum and raises neither count.
    double northSum = 0, southSum = 0;
    int north = 0, south = 0;
    std::size_t i = 0;
    WorldMap(48).forEachTile([&](HexCoord h) {
        const AuthoredTile& tile = world.tiles[i++];
        const Fixed e = fixedOf(tile.elevationRawBits);
        const Fixed t = fixedOf(tile.temperatureRawBits);
        const Fixed p = fixedOf(tile.rainfallRawBits);
        // A failed assertion leaves only the lambda, for this one tile. The index has already
        // moved on, so later tiles still match their coordinates.
        ASSERT_TRUE(tile.terrainClass == kTerrainLand || tile.terrainClass == kTerrainOcean);
        land += tile.terrainClass == kTerrainLand;
        ocean += tile.terrainClass == kTerrainOcean;
        // Sea level itself counts as Land: elevation 0 or more must be Land, and anything below
        // must be Ocean.
        EXPECT_EQ(tile.terrainClass == kTerrainLand, e.raw() >= 0) << formatHexCoord(h);
        lowE = std::min(lowE, e), highE = std::max(highE, e);
        lowT = std::min(lowT, t), highT = std::max(highT, t);
        lowP = std::min(lowP, p), highP = std::max(highP, p);
        rainfalls.insert(p.raw());
        (h.r < 0 ? northSum : southSum) += h.r == 0 ? 0.0 : static_cast<double>(t.raw());
        north += h.r < 0;
        south += h.r > 0;
    });
    // The two counts add up to the 7057 tiles of the table.
    EXPECT_EQ(land, 5538);
    EXPECT_EQ(ocean, 1519);
    EXPECT_EQ(lowE, lowestSea);
    EXPECT_EQ(highE, Fixed::fromInteger(1));
    EXPECT_GE(lowT, Fixed::fromRatio(1253, 10000));
    EXPECT_LE(highT, Fixed::fromRatio(9374, 10000));
    EXPECT_GE(lowP, Fixed::fromRatio(212, 10000));
    EXPECT_LE(highP, Fixed::fromInteger(1));
    // The ranges are reached, not merely respected: to four decimals they are the ranges above.
    EXPECT_LT(lowT.raw() - Fixed::fromRatio(1253, 10000).raw(), Fixed::fromRatio(1, 20000).raw());
    // With the upper bound above, this puts the highest temperature above 0.93735 and at most
    // 0.9374.
    EXPECT_LT(Fixed::fromRatio(9374, 10000).raw() - highT.raw(), Fixed::fromRatio(1, 20000).raw());
    EXPECT_LT(lowP.raw() - Fixed::fromRatio(212, 10000).raw(), Fixed::fromRatio(1, 20000).raw());
    EXPECT_EQ(highP, Fixed::fromInteger(1));
    EXPECT_EQ(rainfalls.size(), 68u);
    // Raw values suffice here, since both averages carry the same scale.
    EXPECT_LT(northSum / north, southSum / south); // colder towards negative r
}

TEST(AuthoredWorld, TellingRowsAreExact) {
    const AuthoredWorld world = buildAuthoredWorld();
    struct Row {
        HexCoord hex;
        AuthoredTile tile;
    };
    // The first two rows are the start tiles. The last is a sea tile, whose negative elevation is
    // converted to the unsigned pattern that the table stores.
    const Row rows[] = {
        {{-25, -11}, {2340245648, 17, 1999133481, 3964585196}},
        {{22, 11}, {3036118522, 17, 2601955693, 615171470}},
        {{0, 0}, {1840910598, 17, 2486944314, 1982292598}},
        {{-28, 0}, {static_cast<std::uint64_t>(std::int64_t{-536870912}), 16, 2891944646, 4294967296}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(tileAt(world, row.hex), row.tile) << formatHexCoord(row.hex);
    }
}

TEST(AuthoredWorld, LoadsAsASurfaceAndAValidClimateWithPlayableStarts) {
    const AuthoredWorld world = buildAuthoredWorld();
    const Loaded loaded = load(world);
    EXPECT_NO_THROW(WorldClimate::validate(loaded.map, loaded.climate));
    const ClimateStatistics stats = climateStatistics(loaded.map, loaded.climate);
    // Equals the number of Ocean tiles, so drainage ends in the sea and no Land tile is a terminal
    // outlet.
    EXPECT_EQ(stats.terminalOutlets, 1519u);
    EXPECT_GT(stats.freshwaterTiles, 0u);

    EXPECT_TRUE(loaded.map.contains(world.greeceStart));
    EXPECT_TRUE(loaded.map.contains(world.persiaStart));
    // Both coordinate differences, 47 and 22, have the same sign, so the distance is their sum.
    EXPECT_EQ(hexDistance(world.greeceStart, world.persiaStart), 69u);
    for (const HexCoord start : {world.greeceStart, world.persiaStart}) {
        const SurfaceTile surface = *loaded.map.surfaceAt(start);
        EXPECT_EQ(surface.terrainClass, kTerrainLand) << formatHexCoord(start);
        // Landform needs the climate as well as the surface, which is why the start tiles are
        // checked on the loaded world.
        EXPECT_NE(landformClass(surface, *loaded.climate.climateAt(loaded.map, start)),
                  LandformClass::Mountains)
            << formatHexCoord(start);
    }
}

} // namespace
} // namespace tavro::test
