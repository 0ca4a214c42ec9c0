/*
 * Checks GetGroundLook over a table of indexes: 0 to 9 each have a fixed tint and ground set,
 * while 10 and 255 stand for the indexes past the end, which get the look of index 0.
 */
#include "TavroSaga/Map/TavroGroundLook.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::saga {
namespace {

TEST(GroundLook, EachLookHasItsTintAndSetAndOthersAreGrassland) {
    struct Case {
        std::uint8_t index;
        float r, g, b;
        ETavroGroundSet set;
    };
    using enum ETavroGroundSet;
    const std::vector<Case> cases = {
        {0, 0.40f, 0.47f, 0.26f, Grass}, {1, 0.55f, 0.47f, 0.29f, Grass},  {2, 0.66f, 0.53f, 0.32f, Sand},
        {3, 0.39f, 0.43f, 0.29f, Rock},  {4, 0.53f, 0.54f, 0.51f, Rock},   {5, 0.32f, 0.39f, 0.20f, Forest},
        {6, 0.27f, 0.39f, 0.20f, Grass}, {7, 0.26f, 0.32f, 0.20f, Forest}, {8, 0.46f, 0.47f, 0.35f, Rock},
        {9, 0.78f, 0.82f, 0.85f, Snow},  {10, 0.40f, 0.47f, 0.26f, Grass}, {255, 0.40f, 0.47f, 0.26f, Grass},
    };
    for (const Case& c : cases) {
        const FTavroGroundLook look = GetGroundLook(c.index);
        // Alpha is 1 in every look. The index is cast because a uint8_t would print as a
        // character.
        EXPECT_EQ(look.Tint, (platform::LinearRgba{c.r, c.g, c.b, 1.0f})) << int(c.index);
        EXPECT_EQ(look.GroundSet, c.set) << int(c.index);
    }
}

} // namespace
} // namespace tavro::saga
