/*
 * Checks what an art costs at each research pacing and whether the final era admits it. Costs come
 * in tiers with one standard price, from which the other pacings follow; art 1 and numbers outside
 * the table are free. The last test covers the edges of each era under revisions with and without
 * the limit.
 */
#include "Rules/ResearchPacing.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace tavro::test {
namespace {

TEST(ResearchPacing, PacedCostsByTierAndPacing) {
    struct Cost {
        std::uint32_t art;
        std::uint8_t pacing;
        std::uint32_t cost;
    };
    // Swift is half the standard cost, Epic one and a half times and Marathon double, with halves
    // rounded up. Art 5 costs 25, so Epic is 37.5, charged as 38. Pacings 0 and 9 charge the
    // standard cost.
    const Cost costs[] = {{1, 2, 0},    {2, 4, 40},   {4, 1, 10},   {5, 3, 38},  {11, 2, 25},
                          {12, 1, 18},  {14, 3, 60},  {22, 4, 80},  {15, 2, 50}, {23, 1, 25},
                          {24, 3, 105}, {26, 4, 190}, {33, 3, 143}, {34, 1, 38}, {37, 4, 150},
                          {35, 3, 203}, {36, 2, 135}, {38, 2, 0},   {13, 0, 35}, {13, 9, 35}};
    for (const Cost& c : costs) {
        EXPECT_EQ(paceArtCost(c.art, c.pacing), c.cost) << c.art << " at pacing " << int(c.pacing);
    }
}

TEST(ResearchPacing, EveryArtCostsItsTierAtEveryPacing) {
    struct Tier {
        std::initializer_list<std::uint32_t> arts;
        std::uint32_t swift, standard, epic, marathon;
    };
    // Tiers do not follow art numbers or eras strictly: art 22 is cheaper than art 15, and arts 34
    // and 37 cost less than art 26.
    const Tier tiers[] = {
        {{2, 3, 4}, 10, 20, 30, 40},
        {{5, 6, 7, 8, 9, 10, 11}, 13, 25, 38, 50},
        {{12, 13}, 18, 35, 53, 70},
        {{14, 22}, 20, 40, 60, 80},
        {{15, 16, 17, 18, 19, 20, 21, 23}, 25, 50, 75, 100},
        {{24, 25}, 35, 70, 105, 140},
        {{26, 27, 28, 29, 30, 31, 32, 33}, 48, 95, 143, 190},
        {{34, 37}, 38, 75, 113, 150},
        {{35, 36}, 68, 135, 203, 270},
    };
    std::uint32_t priced = 0;
    for (const Tier& tier : tiers) {
        for (const std::uint32_t art : tier.arts) {
            ++priced;
            EXPECT_EQ(paceArtCost(art, 1), tier.swift) << art;
            EXPECT_EQ(paceArtCost(art, 2), tier.standard) << art;
            EXPECT_EQ(paceArtCost(art, 3), tier.epic) << art;
            EXPECT_EQ(paceArtCost(art, 4), tier.marathon) << art;
            for (const std::uint8_t other : {0, 5, 255}) {
                EXPECT_EQ(paceArtCost(art, other), tier.standard) << art << " at pacing " << int(other);
            }
        }
    }
    // Arts 2 to 37 make 36, so an art dropped from the tiers above is noticed.
    EXPECT_EQ(priced, 36u);
    for (const std::uint32_t free : {0u, 1u, 38u, 64u, 0xFFFFFFFFu}) {
        for (std::uint8_t pacing = 0; pacing <= 5; ++pacing) {
            EXPECT_EQ(paceArtCost(free, pacing), 0u) << free;
        }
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
    // Revision 15 lifts the era limit but not the table's own bounds: art 14 passes, while 38 is
    // no art at all.
    EXPECT_FALSE(artWithinFinalEra(38, MatchRules{1, 0, 2, 1, 1, 15}));
}

} // namespace
} // namespace tavro::test
