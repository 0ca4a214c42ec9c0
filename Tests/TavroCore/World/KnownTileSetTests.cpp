/*
 * Covers the set of tiles one owner has discovered, kept as one bit per map tile in 64-bit words.
 * Reveals set bits and return how many were new, queries read them against the map, and the
 * canonical form stores owner, word count and words. Bits past the last tile must stay zero, a
 * rule tested on both the reveal and the reader.
 */
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/SerializationError.h"
#include "World/KnownTileSet.h"
#include "World/WorldMap.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tavro::test {
namespace {

std::string readFailure(const std::vector<std::uint8_t>& bytes, const WorldMap& map, EntityId owner) {
    try {
        CanonicalReader r(bytes);
        KnownTileSet::readCanonical(r, map, owner, 0);
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "<no error>";
}

std::vector<std::uint8_t> encode(const KnownTileSet& set) {
    CanonicalWriter w;
    set.writeCanonical(w);
    return w.take();
}

TEST(KnownTileSet, WordCountFollowsTheMap) {
    EXPECT_EQ(knownTileWordCount(WorldMap(0)), 1u);
    EXPECT_EQ(knownTileWordCount(WorldMap(1)), 1u);
    // Radius 512 has 1 + 3 * 512 * 513 = 787969 tiles, one more than 12312 * 64, so the last tile
    // needs a word of its own and the division must round up.
    EXPECT_EQ(knownTileWordCount(WorldMap(512)), 12313u);
    EXPECT_EQ(KnownTileSet(5, WorldMap(4)).words.size(), 1u);
}

TEST(KnownTileSet, RevealCountsOnlyNewTilesAndNeverTouchesPadding) {
    const WorldMap map(1);
    KnownTileSet set(2, map);
    EXPECT_EQ(set.revealRadius(map, {0, 0}, -1), 0u);
    EXPECT_EQ(set.revealRadius(map, {1, 0}, 0), 1u);
    EXPECT_TRUE(set.contains(map, {1, 0}));
    EXPECT_FALSE(set.contains(map, {0, 0}));
    EXPECT_EQ(set.revealRadius(map, {0, 0}, 2), 6u);
    EXPECT_EQ(set.revealRadius(map, {0, 0}, 2), 0u);
    EXPECT_EQ(set.words[0], 0x7Fu);
    // The centre is off the map but the disc covers all of it. Nothing new is left to find, and
    // positions outside the map must not reach bits 7 to 63.
    EXPECT_EQ(set.revealRadius(map, {5, 5}, 40), 0u);
    EXPECT_EQ(set.words[0] >> 7, 0u);

    KnownTileSet fresh(2, map);
    EXPECT_EQ(fresh.revealRadius(map, {0, 0}, 2), 7u);
}

TEST(KnownTileSet, RevealNearTheIntegerLimitSkipsOverflowingOffsets) {
    const WorldMap map(3);
    KnownTileSet set(1, map);
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Adding an offset to the largest 32-bit value would overflow, which is undefined for signed
    // integers. Such offsets have to be skipped, not wrapped round to a tile on the map.
    EXPECT_EQ(set.revealRadius(map, {kMax, 0}, 3), 0u);
    EXPECT_EQ(set.revealRadius(map, {kMin, kMax}, 3), 0u);
    EXPECT_EQ(set.knownCount(), 0u);
}

TEST(KnownTileSet, ContainsIsFalseOffTheMapAndForMissingWords) {
    const WorldMap map(6); // 127 tiles, 2 words
    KnownTileSet set(1, map);
    set.revealRadius(map, {0, 0}, 6);
    EXPECT_TRUE(set.contains(map, {0, 6}));
    EXPECT_FALSE(set.contains(map, {7, 0}));
    // Leaves the word for tiles 0 to 63. (0, 6) is the last tile, index 126, and its word is gone:
    // it must read as unknown, and a reveal there adds nothing instead of writing past the end.
    set.words.resize(1);
    EXPECT_TRUE(set.contains(map, {0, -6}));
    EXPECT_FALSE(set.contains(map, {0, 6}));
    EXPECT_EQ(set.revealRadius(map, {0, 6}, 0), 0u);
}

TEST(KnownTileSet, CoastalWaterNeedsAKnownLandNeighbour) {
    WorldMap map(2);
    map.forEachTile([&](HexCoord h) {
        map.setSurface(h, SurfaceTile{Fixed::fromInteger(-1), kTerrainOcean});
    });
    map.setSurface({2, 0}, SurfaceTile{Fixed::fromInteger(1), kTerrainLand});
    KnownTileSet set(1, map);
    // The Ocean tile is known but its Land neighbour (2, 0) is not, so the answer stays false
    // until the second reveal. The map alone is not enough to make water coastal.
    set.revealRadius(map, {1, 0}, 0);
    EXPECT_FALSE(isKnownCoastalWater(map, set, {1, 0}));
    set.revealRadius(map, {2, 0}, 0);
    EXPECT_TRUE(isKnownCoastalWater(map, set, {1, 0}));
    EXPECT_FALSE(isKnownCoastalWater(map, set, {2, 0})) << "land is not water";
    EXPECT_FALSE(isKnownCoastalWater(map, set, {0, 0})) << "undiscovered";
    EXPECT_FALSE(isKnownCoastalWater(map, set, {9, 0})) << "off the map";
}

TEST(KnownTileSet, FindsByOwnerInPolityOrder) {
    const WorldMap map(1);
    // The owners ascend, the order the lookup is meant for. Owner 3 falls in a gap and 10 lies
    // past the end; a hit is a pointer into this vector, not a copy.
    const std::vector<KnownTileSet> sets = {KnownTileSet(2, map), KnownTileSet(5, map), KnownTileSet(9, map)};
    EXPECT_EQ(findKnownTileSet(sets, 5), &sets[1]);
    EXPECT_EQ(findKnownTileSet(sets, 9), &sets[2]);
    EXPECT_EQ(findKnownTileSet(sets, 3), nullptr);
    EXPECT_EQ(findKnownTileSet(sets, 10), nullptr);
    EXPECT_EQ(findKnownTileSet(std::span<const KnownTileSet>{}, 2), nullptr);
}

TEST(KnownTileSet, CanonicalFormAndItsRefusals) {
    const WorldMap map(6);
    KnownTileSet set(4, map);
    set.revealRadius(map, {0, 0}, 6);
    const auto bytes = encode(set);
    EXPECT_EQ(bytes.size(), 8u + 8u + 2u * 8u);
    CanonicalReader r(bytes);
    EXPECT_EQ(KnownTileSet::readCanonical(r, map, 4, 0), set);
    r.expectEnd();

    EXPECT_EQ(readFailure(bytes, map, 3), "polity knowledge owner 4 is not canonical at index 0");
    EXPECT_EQ(readFailure(bytes, WorldMap(1), 4), "discovered bitset word count 2 does not match expected 1");
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(readFailure(cut, map, 4), "canonical stream is truncated for discovered bitset");
    auto padded = bytes;
    padded.back() |= 0x80; // bit 127 of a 127-tile map
    EXPECT_EQ(readFailure(padded, map, 4), "discovered bitset padding is nonzero");

    // A word count far beyond the bytes is refused before anything is allocated.
    CanonicalWriter hostile;
    hostile.writeU64(4);
    // This count agrees with the map, so the count check passes and only the 12313 * 8 = 98504
    // absent bytes are left to object to.
    hostile.writeU64(knownTileWordCount(WorldMap(512)));
    EXPECT_EQ(readFailure(hostile.bytes(), WorldMap(512), 4),
              "canonical stream is truncated for discovered bitset");
}

} // namespace
} // namespace tavro::test
