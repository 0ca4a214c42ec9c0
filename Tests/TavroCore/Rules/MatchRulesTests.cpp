/*
 * Pins the default match rules, the test of single victory conditions within a set, and the oldest
 * state version that goes with each gameplay revision.
 */
#include "Rules/MatchRules.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

TEST(MatchRules, DefaultsAreTheRulesOfAFreshState) {
    const MatchRules rules;
    EXPECT_EQ(rules.victorySet, 1);
    EXPECT_EQ(rules.turnLimit, 0u);
    EXPECT_EQ(rules.eraPacing, 2);
    EXPECT_EQ(rules.startingEra, 1);
    EXPECT_EQ(rules.finalEra, 3);
    EXPECT_EQ(rules.gameplayRevision, 1);
    EXPECT_EQ(rules, kDefaultMatchRules);
}

TEST(MatchRules, AllowsTestsTheConditionBit) {
    MatchRules rules;
    // The set is a bit mask: 2 | 8 is 10, which holds the bits of Score and Wealth and leaves out
    // those of Conquest and Mastery.
    rules.victorySet = 2 | 8;
    EXPECT_FALSE(rules.allows(VictoryCondition::Conquest));
    EXPECT_TRUE(rules.allows(VictoryCondition::Score));
    EXPECT_FALSE(rules.allows(VictoryCondition::Mastery));
    EXPECT_TRUE(rules.allows(VictoryCondition::Wealth));
}

TEST(GameplayRevisionTable, FirstStateVersionPerRevision) {
    // Indexed by revision, so place 0 is filler that the loop skips. Revisions 15 to 18 share
    // version 42, and 19 to 22 share 43.
    const std::uint32_t expected[23] = {0,  0,  29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
                                        39, 40, 41, 42, 42, 42, 42, 43, 43, 43, 43};
    for (int revision = 1; revision <= 22; ++revision) {
        EXPECT_EQ(minimumStateVersionForRevision(static_cast<GameplayRevision>(revision)), expected[revision])
            << revision;
    }
    // An unsupported revision gives no value rather than 0, because 0 is the real answer for
    // revision 1.
    EXPECT_EQ(minimumStateVersionForRevision(0), std::nullopt);
    EXPECT_EQ(minimumStateVersionForRevision(23), std::nullopt);
    EXPECT_FALSE(isSupportedGameplayRevision(0));
    EXPECT_TRUE(isSupportedGameplayRevision(1));
    EXPECT_TRUE(isSupportedGameplayRevision(22));
    EXPECT_FALSE(isSupportedGameplayRevision(23));
}

} // namespace
} // namespace tavro::test
