/*
 * Checks two rules behind the command card: when a health bar counts as healthy and how far it is
 * filled, and how the attack caption is marked as on.
 */
#include "TavroSaga/Units/TavroCommandCardTexts.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

TEST(CommandCardTexts, TheBarTurnsCrimsonAtAThird) {
    struct Case {
        std::int32_t Current;
        std::int32_t Maximum;
        bool bHealthy;
        float Fraction;
    };
    // 1 of 3 is healthy and 33 of 100 is not. A maximum of zero gives a healthy but empty bar, and
    // fractions are held between 0 and 1.
    const Case Cases[] = {
        {1, 3, true, 1.0f / 3}, {34, 100, true, 0.34f}, {33, 100, false, 0.33f}, {0, 3, false, 0.0f},
        {5, 0, true, 0.0f},     {-4, 10, false, 0.0f},  {15, 10, true, 1.0f},
    };
    for (const Case& Each : Cases) {
        EXPECT_EQ(IsHealthBarHealthy(Each.Current, Each.Maximum), Each.bHealthy)
            << Each.Current << "/" << Each.Maximum;
        EXPECT_FLOAT_EQ(HealthBarFraction(Each.Current, Each.Maximum), Each.Fraction);
    }
    EXPECT_FALSE(IsHealthBarHealthy(INT32_MAX / 100 * 33, INT32_MAX)) << "no overflow on large values";
    // 715,827,882 is a third rounded down, and it still counts as healthy.
    EXPECT_TRUE(IsHealthBarHealthy(INT32_MAX / 3, INT32_MAX));
}

TEST(CommandCardTexts, OnlyTheAttackKeyGainsOn) {
    EXPECT_EQ(MarkAttackCaptionOn("ATTACK [X]"), "ATTACK [X] · ON");
    EXPECT_EQ(MarkAttackCaptionOn("SHOOT [X]"), "SHOOT [X] · ON");
    EXPECT_EQ(MarkAttackCaptionOn("ATTACK SPENT"), "ATTACK SPENT");
}

} // namespace
} // namespace tavro::saga
