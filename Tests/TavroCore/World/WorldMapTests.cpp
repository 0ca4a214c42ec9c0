/*
 * Checks how WorldMap numbers, stores and serialises its tiles, with the limits on radius and
 * coordinates, the sparse chunks behind setSurface, and copies and moves. For the byte block,
 * sampleMap fills a map with varied but repeatable tiles, surfaceBytes writes it, and
 * readSurfaceCanonical must rebuild an equal map that writes the same bytes again. Bad arguments
 * arrive as std::invalid_argument and bad blocks as SerializationError, so failureOf takes the
 * expected type as a parameter.
 */
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/SerializationError.h"
#include "World/WorldMap.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavro::test {
namespace {

template <typename E> std::string failureOf(auto&& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    }
    return "<no error>";
}

// A map with varied tiles, including classes that mean nothing to the rules.
WorldMap sampleMap(std::int32_t radius) {
    WorldMap map(radius);
    std::uint64_t i = 0;
    map.forEachTile([&](HexCoord h) {
        // The shifted product fits in 44 bits, so raw runs from -2^42 to just under 3 * 2^42 and
        // both signs occur. Unsigned multiplication wraps in a defined way, which keeps the tiles
        // the same on each run.
        const std::int64_t raw =
            static_cast<std::int64_t>((i * 0x9E3779B97F4A7C15ull) >> 20) - (std::int64_t{1} << 42);
        std::uint8_t cls = raw < 0 ? kTerrainOcean : kTerrainLand;
        // i % 16 stays below 16, so the class is neither Ocean (16) nor Land (17), whose
        // elevations must have a matching sign. Tile 22 gets class 6; tile 143 also meets the next
        // condition and becomes a zero tile.
        if (i % 11 == 0) {
            cls = static_cast<std::uint8_t>(i % 16);
        }
        if (i % 13 == 0) {
            map.setSurface(h, SurfaceTile{});
        } else {
            map.setSurface(h, SurfaceTile{Fixed::fromRaw(raw), cls});
        }
        ++i;
    });
    return map;
}

std::vector<std::uint8_t> surfaceBytes(const WorldMap& map) {
    CanonicalWriter w;
    map.writeSurfaceCanonical(w);
    return w.take();
}

// A map of radius R has 3R(R + 1) + 1 tiles, so 3 * 512 * 513 + 1 = 787969. The order runs by r
// and then by q within a row, which puts (0, -R) first and (0, R) last.
TEST(WorldMap, TileCountsAndCanonicalOrder) {
    EXPECT_EQ(WorldMap(0).tileCount(), 1u);
    EXPECT_EQ(WorldMap(1).tileCount(), 7u);
    EXPECT_EQ(WorldMap(512).tileCount(), 787969u);
    EXPECT_EQ(canonicalCoordinates(0), (std::vector<HexCoord>{{0, 0}}));
    EXPECT_EQ(canonicalCoordinates(1),
              (std::vector<HexCoord>{{0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}}));
    const auto r48 = canonicalCoordinates(48);
    EXPECT_EQ(r48.front(), (HexCoord{0, -48}));
    EXPECT_EQ(r48.back(), (HexCoord{0, 48}));
}

TEST(WorldMap, RefusesRadiiOutsideTheRange) {
    EXPECT_EQ(failureOf<std::invalid_argument>([] { WorldMap(513); }),
              "world map radius 513 is outside the supported range [0, 512]");
    EXPECT_EQ(failureOf<std::invalid_argument>([] { WorldMap(-1); }),
              "world map radius -1 is outside the supported range [0, 512]");
    EXPECT_EQ(failureOf<std::invalid_argument>([] { canonicalCoordinates(-1); }),
              "world map radius -1 is outside the supported range [0, 512]");
}

void expectIndexesInverse(std::int32_t radius) {
    const WorldMap map(radius);
    std::uint64_t expected = 0;
    bool ok = true;
    map.forEachTile([&](HexCoord h) {
        const auto index = map.tileIndex(h);
        // An empty optional equals no number, so a missing index fails as well. One flag for the
        // whole walk spares separate expectations for each of the 787969 tiles at radius 512.
        ok = ok && index == expected && map.coordinateAt(expected) == h;
        ++expected;
    });
    EXPECT_TRUE(ok) << "radius " << radius;
    EXPECT_EQ(expected, map.tileCount());
    EXPECT_FALSE(map.coordinateAt(map.tileCount()).has_value());
    EXPECT_FALSE(map.tileIndex({radius + 1, 0}).has_value());
    EXPECT_FALSE(map.tileIndex({radius, 1}).has_value());
}

TEST(WorldMap, TileIndexAndCoordinateAreInverse) {
    for (std::int32_t radius = 0; radius <= 20; ++radius) {
        expectIndexesInverse(radius);
    }
    expectIndexesInverse(512);
}

TEST(WorldMap, ContainsNeverOverflows) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    for (const std::int32_t radius : {0, 1, 512}) {
        const WorldMap map(radius);
        // These pairs defeat shortcuts in 32 bits: max + min is -1, which looks small, min + min
        // would wrap to 0 and max + max to -2. The minimum also has no positive counterpart, so
        // taking its absolute value overflows.
        EXPECT_FALSE(map.contains({kMax, kMin}));
        EXPECT_FALSE(map.contains({kMin, kMin}));
        EXPECT_FALSE(map.contains({kMax, kMax}));
        EXPECT_FALSE(map.tileIndex({kMin, kMax}).has_value());
        EXPECT_TRUE(map.contains({radius, -radius}));
        EXPECT_FALSE(map.contains({radius, 1}));
    }
}

TEST(WorldMap, SurfaceStorage) {
    WorldMap map(3);
    EXPECT_EQ(map.surfaceAt({1, 1}), SurfaceTile{});
    EXPECT_FALSE(map.surfaceAt({4, 0}).has_value());

    struct Case {
        std::uint8_t cls;
        std::int64_t raw;
        HexCoord at;
        bool valid;
        bool stored;
    };
    // Class 16 needs a negative raw value and class 17 one of 0 or more, while class 3 takes
    // either sign. The last two rows are off the map: a bad tile throws even there, so validity is
    // checked before position, and a good tile just returns false.
    const std::vector<Case> cases = {
        {16, 0, {0, 0}, false, false},  {16, -1, {0, 0}, true, true}, {17, 0, {1, 0}, true, true},
        {17, -1, {1, 0}, false, false}, {3, -99, {2, 0}, true, true}, {3, 99, {2, 1}, true, true},
        {18, -5, {9, 9}, false, false}, {17, 4, {9, 9}, true, false},
    };
    for (const Case& c : cases) {
        const SurfaceTile tile{Fixed::fromRaw(c.raw), c.cls};
        if (!c.valid) {
            EXPECT_EQ(failureOf<std::invalid_argument>([&] { map.setSurface(c.at, tile); }),
                      "world surface has invalid terrain class " + std::to_string(c.cls) +
                          " for elevation raw bits " + std::to_string(c.raw));
            continue;
        }
        EXPECT_EQ(map.setSurface(c.at, tile), c.stored);
        if (c.stored) {
            EXPECT_EQ(map.surfaceAt(c.at), tile);
        }
    }
}

TEST(WorldMap, ZeroTilesCreateNoChunkButClearExistingSlots) {
    WorldMap map(40);
    EXPECT_TRUE(map.setSurface({-20, 5}, SurfaceTile{}));
    EXPECT_EQ(map.chunkCount(), 0u);
    EXPECT_TRUE(map.setSurface({-1, -1}, SurfaceTile{Fixed::fromInteger(1), kTerrainLand}));
    EXPECT_EQ(map.chunkCount(), 1u);
    // (-16, -16) shares the chunk of (-1, -1): floor division puts both in chunk (-1, -1).
    EXPECT_TRUE(map.setSurface({-16, -16}, SurfaceTile{Fixed::fromInteger(2), kTerrainLand}));
    EXPECT_EQ(map.chunkCount(), 1u);
    EXPECT_TRUE(map.setSurface({0, 0}, SurfaceTile{Fixed::fromInteger(2), kTerrainLand}));
    EXPECT_EQ(map.chunkCount(), 2u);
    // A zero tile needs no chunk where none exists, but this chunk does exist, so the slot must be
    // overwritten. Skipping the write would leave the old height of 1 in place.
    EXPECT_TRUE(map.setSurface({-1, -1}, SurfaceTile{}));
    EXPECT_EQ(map.surfaceAt({-1, -1}), SurfaceTile{});
    EXPECT_EQ(map.surfaceAt({-16, -16})->elevation, Fixed::fromInteger(2));
}

TEST(WorldMap, CopiesAreIndependent) {
    WorldMap a = sampleMap(5);
    WorldMap b = a;
    b.setSurface({0, 0}, SurfaceTile{Fixed::fromInteger(7), kTerrainLand});
    EXPECT_NE(a.surfaceAt({0, 0}), b.surfaceAt({0, 0}));
    EXPECT_FALSE(a == b);
}

TEST(WorldMap, SurfaceBlockRoundTrips) {
    for (const std::int32_t radius : {0, 1, 48, 512}) {
        const WorldMap map = sampleMap(radius);
        const auto bytes = surfaceBytes(map);
        // The block is an 8-byte tile count followed by 9 bytes for each tile, 8 for the elevation
        // and 1 for the class. Zero tiles are written too, so radius 1 gives 8 + 7 * 9 = 71 bytes.
        EXPECT_EQ(bytes.size(), 8 + map.tileCount() * 9);
        CanonicalReader reader(bytes);
        const WorldMap back = WorldMap::readSurfaceCanonical(reader, radius);
        reader.expectEnd();
        EXPECT_TRUE(back == map) << "radius " << radius;
        EXPECT_EQ(surfaceBytes(back), bytes);
    }
    // Class 0 with a non-zero elevation survives.
    WorldMap map(1);
    map.setSurface({1, 0}, SurfaceTile{Fixed::fromRaw(-77), 0});
    const auto bytes = surfaceBytes(map);
    CanonicalReader reader(bytes);
    EXPECT_EQ(WorldMap::readSurfaceCanonical(reader, 1).surfaceAt({1, 0}),
              (SurfaceTile{Fixed::fromRaw(-77), 0}));
}

TEST(WorldMap, SurfaceBlockReaderRefusals) {
    const auto bytes = surfaceBytes(sampleMap(1));
    // Reading moves a reader forward, so each attempt builds a fresh one. The radius comes from
    // the caller and not from the block, which is why the stored count of 7 has to be checked
    // against it.
    EXPECT_EQ(failureOf<SerializationError>([&] {
                  CanonicalReader r(bytes);
                  WorldMap::readSurfaceCanonical(r, 513);
              }),
              "map radius 513 is outside the supported range [0, 512]");
    EXPECT_EQ(failureOf<SerializationError>([&] {
                  CanonicalReader r(bytes);
                  WorldMap::readSurfaceCanonical(r, -1);
              }),
              "map radius -1 is outside the supported range [0, 512]");
    EXPECT_EQ(failureOf<SerializationError>([&] {
                  CanonicalReader r(bytes);
                  WorldMap::readSurfaceCanonical(r, 2);
              }),
              "surface tile count 7 does not match radius 2; expected 19");

    // Tile 2 made Ocean with a non-negative elevation.
    auto bad = bytes;
    // Tile 2 starts at byte 26, after the count and two tiles; its elevation fills bytes 26 to 33
    // and its class is byte 34. Eight zero bytes mean raw 0 in either byte order.
    const std::size_t tile2 = 8 + 2 * 9;
    for (int i = 0; i < 8; ++i) {
        bad[tile2 + i] = 0;
    }
    bad[tile2 + 8] = 16;
    EXPECT_EQ(failureOf<SerializationError>([&] {
                  CanonicalReader r(bad);
                  WorldMap::readSurfaceCanonical(r, 1);
              }),
              "surface terrain class 16 at tile index 2 is invalid for elevation raw bits 0");
    bad[tile2 + 8] = 200;
    EXPECT_EQ(failureOf<SerializationError>([&] {
                  CanonicalReader r(bad);
                  WorldMap::readSurfaceCanonical(r, 1);
              }),
              "surface terrain class 200 at tile index 2 is invalid for elevation raw bits 0");

    // The stored count still says 7, so the count check passes and reading fails later: after tile
    // 0 only 3 bytes of the next elevation are left.
    const std::vector<std::uint8_t> shortBlock(bytes.begin(), bytes.begin() + 8 + 9 + 3);
    EXPECT_EQ(failureOf<SerializationError>([&] {
                  CanonicalReader r(shortBlock);
                  WorldMap::readSurfaceCanonical(r, 1);
              }),
              "canonical stream truncated while reading surface elevation: need 8 bytes, have 3");
}

} // namespace
} // namespace tavro::test

namespace tavro::test {
namespace {

// Move construction and move assignment both leave the source as a working map of radius 0, so its
// radius and its tiles still agree: (2, 2) is then off the map, not an unset tile.
TEST(WorldMap, MovedFromMapIsAnEmptyOrigin) {
    WorldMap source(6);
    source.setSurface({2, 2}, SurfaceTile{Fixed::fromInteger(3), kTerrainLand});
    WorldMap moved(std::move(source));
    EXPECT_EQ(moved.surfaceAt({2, 2})->elevation, Fixed::fromInteger(3));
    EXPECT_EQ(source.radius(), 0); // NOLINT(bugprone-use-after-move): the moved-from state is defined
    EXPECT_EQ(source.surfaceAt({0, 0}), SurfaceTile{});
    EXPECT_FALSE(source.surfaceAt({2, 2}).has_value());
    WorldMap assigned(1);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.radius(), 6);
    EXPECT_EQ(moved.tileCount(), 1u); // NOLINT(bugprone-use-after-move)
}

} // namespace
} // namespace tavro::test
