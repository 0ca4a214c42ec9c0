#include "TavroSaga/Text/NameVariants.h"

#include <gtest/gtest.h>

namespace tavro::saga::testing {
namespace {

TEST(NameVariants, ACountOfOneOrLessKeepsTheName) {
    EXPECT_EQ(PickNameVariant("bolt_hit", 0, 12345), "bolt_hit");
    EXPECT_EQ(PickNameVariant("bolt_hit", 1, 12345), "bolt_hit");
}

TEST(NameVariants, TheSeedPicksTheSameVariantEveryTime) {
    // h = seed x 0x9E3779B97F4A7C15, then h ^ (h >> 31): the seeds 1, 2 and 3 give 0, 2 and 1 mod 3.
    EXPECT_EQ(PickNameVariant("hit_flesh", 3, 1), "hit_flesh_1");
    EXPECT_EQ(PickNameVariant("hit_flesh", 3, 2), "hit_flesh_3");
    EXPECT_EQ(PickNameVariant("hit_flesh", 3, 3), "hit_flesh_2");
    EXPECT_EQ(PickNameVariant("hit_flesh", 3, 2), PickNameVariant("hit_flesh", 3, 2));
    EXPECT_EQ(PickNameVariant("attack_club", 2, 0), "attack_club_1");
}

} // namespace
} // namespace tavro::saga::testing
