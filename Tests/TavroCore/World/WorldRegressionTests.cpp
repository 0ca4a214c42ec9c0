#include "Foundation/CanonicalWriter.h"
#include "Foundation/Fnv1a64.h"
#include "World/AuthoredWorld.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

// The default campaign world: seed 909, radius 14. These hashes were checked against an independent
// re-derivation of generation and climate; any change to either shows here first.
TEST(WorldRegression, DefaultWorldSurfaceAndClimateHashes) {
    struct Case {
        std::uint8_t revision;
        std::uint64_t surfaceHash, climateHash;
    };
    for (const Case c : {Case{1, 0x224cf1d8ea3589adull, 0x070e4d6dfe2a84fdull},
                         Case{2, 0x5122bc60bc6ab4ebull, 0x60fb7fd5960934ebull}}) {
        const WorldMap map = WorldMap::generate(14, 909, c.revision);
        const WorldClimate climate = WorldClimate::generate(map, c.revision);
        CanonicalWriter surface;
        map.writeSurfaceCanonical(surface);
        CanonicalWriter block;
        climate.writeCanonical(block);
        EXPECT_EQ(fnv1a64(surface.bytes()), c.surfaceHash) << int{c.revision};
        EXPECT_EQ(fnv1a64(block.bytes()), c.climateHash) << int{c.revision};
    }
}

// The built-in authored world; the tool that writes its table must reproduce it.
TEST(WorldRegression, AuthoredWorldChecksum) {
    EXPECT_EQ(buildAuthoredWorld().checksum, 0xa7d3d19dfb466885ull);
}

} // namespace
} // namespace tavro::test
