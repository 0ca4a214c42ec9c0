#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/Pcg32Stream.h"
#include "Foundation/SerializationError.h"
#include "World/KnownTileSet.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tavro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Decode = std::function<void(const Bytes&)>;

// Only SerializationError may come out; anything else (or a sanitizer report) fails the test.
void expectOnlySerializationErrors(const Bytes& valid, const Decode& decode) {
    ASSERT_NO_THROW(decode(valid));
    for (std::size_t length = 0; length < valid.size(); ++length) {
        const Bytes cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(decode(cut), SerializationError) << "truncated to " << length;
    }
    Pcg32Stream random(2024, streamTag("CORRUPTS"));
    for (int i = 0; i < 2000; ++i) {
        Bytes bad = valid;
        const auto at = random.nextBounded(static_cast<std::uint32_t>(bad.size()));
        bad[at] = static_cast<std::uint8_t>(bad[at] ^ (1 + random.nextBounded(255)));
        try {
            decode(bad);
        } catch (const SerializationError&) {
        }
    }
}

TEST(CorruptBlocks, SurfaceBlockReaderOnlyRefuses) {
    for (const std::int32_t radius : {0, 2, 5}) {
        WorldMap map(radius);
        std::int64_t step = 0;
        map.forEachTile([&](HexCoord h) {
            ++step;
            const bool land = step % 3 != 0;
            map.setSurface(h, SurfaceTile{Fixed::fromRaw(land ? step * 1000 : -step * 1000),
                                          land ? kTerrainLand : kTerrainOcean});
        });
        CanonicalWriter w;
        map.writeSurfaceCanonical(w);
        expectOnlySerializationErrors(w.bytes(), [radius](const Bytes& bytes) {
            CanonicalReader r(bytes);
            WorldMap::readSurfaceCanonical(r, radius);
            r.expectEnd();
        });
    }
}

TEST(CorruptBlocks, ClimateBlockReaderOnlyRefuses) {
    for (const std::int32_t radius : {0, 3, 8}) {
        const WorldMap map = WorldMap::generate(radius, 909, 2);
        CanonicalWriter w;
        WorldClimate::generate(map, 2).writeCanonical(w);
        expectOnlySerializationErrors(w.bytes(), [&map](const Bytes& bytes) {
            CanonicalReader r(bytes);
            WorldClimate::readCanonical(r, map);
            r.expectEnd();
        });
    }
}

TEST(CorruptBlocks, KnowledgeReaderOnlyRefuses) {
    for (const std::int32_t radius : {0, 3, 6}) {
        const WorldMap map(radius);
        KnownTileSet set(7, map);
        set.revealRadius(map, {1, -1}, 2);
        CanonicalWriter w;
        set.writeCanonical(w);
        expectOnlySerializationErrors(w.bytes(), [&map](const Bytes& bytes) {
            CanonicalReader r(bytes);
            KnownTileSet::readCanonical(r, map, 7, 0);
            r.expectEnd();
        });
    }
}

} // namespace
} // namespace tavro::test
