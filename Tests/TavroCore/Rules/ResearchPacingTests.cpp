#include "Rules/ResearchPacing.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

TEST(ResearchPacing, PacedCostsByTierAndPacing) {
    struct Cost {
        std::uint32_t art;
        std::uint8_t pacing;
        std::uint32_t cost;
    };
    const Cost costs[] = {{1, 2, 0},    {2, 4, 40},   {4, 1, 10},   {5, 3, 38},  {11, 2, 25},
                          {12, 1, 18},  {14, 3, 60},  {22, 4, 80},  {15, 2, 50}, {23, 1, 25},
                          {24, 3, 105}, {26, 4, 190}, {33, 3, 143}, {34, 1, 38}, {37, 4, 150},
                          {35, 3, 203}, {36, 2, 135}, {38, 2, 0},   {13, 0, 35}, {13, 9, 35}};
    for (const Cost& c : costs) {
        EXPECT_EQ(paceArtCost(c.art, c.pacing), c.cost) << c.art << " at pacing " << int(c.pacing);
    }
}

TEST(ResearchPacing, FinalEraLimitsArtsFromRevisionSixteen) {
    const MatchRules eraOne{1, 0, 2, 1, 1, 21};
    EXPECT_TRUE(artWithinFinalEra(13, eraOne));
    EXPECT_FALSE(artWithinFinalEra(14, eraOne));
    EXPECT_TRUE(artWithinFinalEra(25, MatchRules{1, 0, 2, 1, 2, 16}));
    EXPECT_FALSE(artWithinFinalEra(26, MatchRules{1, 0, 2, 1, 2, 16}));
    EXPECT_TRUE(artWithinFinalEra(37, MatchRules{1, 0, 2, 1, 3, 22}));
    EXPECT_TRUE(artWithinFinalEra(14, MatchRules{1, 0, 2, 1, 1, 15}));
    EXPECT_FALSE(artWithinFinalEra(38, MatchRules{1, 0, 2, 1, 1, 15}));
}

} // namespace
} // namespace tavro::test
