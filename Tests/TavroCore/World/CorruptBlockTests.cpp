/*
 * Feeds damaged copies of three canonical blocks, for surface, climate and tile knowledge, back to
 * their readers. Each test writes a block from a valid object, then hands its bytes to
 * sweepTruncationsAndByteChanges with a lambda that decodes one copy. The lambda ends with
 * expectEnd, because a reader may stop at the end of its block and leave further bytes unread.
 */
#include "Support/ByteSweep.h"

#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "World/KnownTileSet.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

// Besides the set changes of every byte, changes of random bytes by random values.
const ByteChanges kChanges{.randomChanges = 2000};

TEST(CorruptBlocks, SurfaceBlockReaderOnlyRefuses) {
    for (const std::int32_t radius : {0, 2, 5}) {
        WorldMap map(radius);
        std::int64_t step = 0;
        map.forEachTile([&](HexCoord h) {
            ++step;
            // Every third tile is Ocean below zero, the others Land above it: raw 1000, 2000,
            // -3000, 4000 and so on. Blocks with three or more tiles therefore hold both classes
            // and both signs.
            const bool land = step % 3 != 0;
            map.setSurface(h, SurfaceTile{Fixed::fromRaw(land ? step * 1000 : -step * 1000),
                                          land ? kTerrainLand : kTerrainOcean});
        });
        CanonicalWriter w;
        map.writeSurfaceCanonical(w);
        sweepTruncationsAndByteChanges(
            w.bytes(),
            [radius](const Bytes& bytes) {
                CanonicalReader r(bytes);
                WorldMap::readSurfaceCanonical(r, radius);
                r.expectEnd();
            },
            kChanges);
    }
}

TEST(CorruptBlocks, ClimateBlockReaderOnlyRefuses) {
    for (const std::int32_t radius : {0, 3, 8}) {
        const WorldMap map = WorldMap::generate(radius, 909, 2);
        CanonicalWriter w;
        WorldClimate::generate(map, 2).writeCanonical(w);
        sweepTruncationsAndByteChanges(
            w.bytes(),
            [&map](const Bytes& bytes) {
                CanonicalReader r(bytes);
                WorldClimate::readCanonical(r, map);
                r.expectEnd();
            },
            kChanges);
    }
}

TEST(CorruptBlocks, KnowledgeReaderOnlyRefuses) {
    for (const std::int32_t radius : {0, 3, 6}) {
        const WorldMap map(radius);
        // Radius 6 has 127 tiles in two words, so one top bit is padding there. Owner 7 must match
        // the owner the lambda asks for.
        KnownTileSet set(7, map);
        set.revealRadius(map, {1, -1}, 2);
        CanonicalWriter w;
        set.writeCanonical(w);
        sweepTruncationsAndByteChanges(
            w.bytes(),
            [&map](const Bytes& bytes) {
                CanonicalReader r(bytes);
                KnownTileSet::readCanonical(r, map, 7, 0);
                r.expectEnd();
            },
            kChanges);
    }
}

} // namespace
} // namespace tavro::test
