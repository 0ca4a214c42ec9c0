/*
 * Checks how match rules are validated and how they restrict settlement projects. Validation
 * returns nothing for good rules and otherwise one sentence, that of the first failed check. The
 * project tests then tie each project to the art that unlocks it and show how the final era
 * narrows the choice.
 */
#include "Rules/MatchRulesValidation.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::test {
namespace {

MatchRules rulesWith(std::uint8_t victorySet, std::uint32_t turnLimit, std::uint8_t pacing,
                     std::uint8_t startEra, std::uint8_t finalEra, std::uint8_t revision) {
    return MatchRules{victorySet, turnLimit, pacing, startEra, finalEra, revision};
}

struct RulesCase {
    MatchRules rules;
    const char* sentence; // nullptr: valid
};

TEST(MatchRulesValidation, EachCheckGivesItsSentenceAndTheFirstFailureWins) {
    const char* victory = "Choose at least one supported victory condition.";
    const char* limit = "Choose a turn limit of 150, 250, 400, or unlimited.";
    const char* score = "Score needs a turn limit. Choose 150, 250, or 400 turns.";
    const char* pacing = "Choose Swift, Standard, Epic, or Marathon research pacing.";
    const char* eras = "The final era must be at least the starting era, within Eras One to Three.";
    const char* revision = "The campaign gameplay revision is unsupported.";
    // Checks run in the order victory set, turn limit, Score's need for a limit, pacing, eras,
    // revision. Rules that break several show this: {16, 151, 0, 0, 0, 0} reports only the victory
    // set, and {2, 0, 0, 0, 0, 0} reports Score before pacing. Victory sets run from 1 to 15, so
    // 255 fails although its low four bits are set.
    const RulesCase cases[] = {
        {kDefaultMatchRules, nullptr},
        {rulesWith(3, 150, 2, 1, 1, 22), nullptr},
        {rulesWith(15, 400, 4, 3, 3, 1), nullptr},
        {rulesWith(1, 0, 1, 1, 3, 21), nullptr},
        {rulesWith(0, 150, 2, 1, 1, 22), victory},
        {rulesWith(16, 151, 0, 0, 0, 0), victory},
        {rulesWith(255, 150, 2, 1, 1, 22), victory},
        {rulesWith(1, 151, 0, 0, 0, 0), limit},
        {rulesWith(1, 100, 2, 1, 1, 22), limit},
        {rulesWith(2, 0, 0, 0, 0, 0), score},
        {rulesWith(15, 0, 2, 1, 1, 22), score},
        {rulesWith(1, 250, 0, 1, 1, 22), pacing},
        {rulesWith(1, 250, 5, 0, 0, 0), pacing},
        {rulesWith(1, 0, 2, 0, 1, 22), eras},
        {rulesWith(1, 0, 2, 4, 4, 22), eras},
        {rulesWith(1, 0, 2, 2, 1, 0), eras},
        {rulesWith(1, 0, 2, 1, 4, 22), eras},
        {rulesWith(1, 0, 2, 1, 1, 0), revision},
        {rulesWith(1, 0, 2, 1, 1, 23), revision},
    };
    for (const RulesCase& c : cases) {
        const std::optional<std::string> result = validateMatchRules(c.rules);
        if (c.sentence == nullptr) {
            // The streamed text is evaluated only when the expectation fails, which is when the
            // result holds a sentence to dereference.
            EXPECT_FALSE(result.has_value()) << *result;
        } else {
            ASSERT_TRUE(result.has_value()) << c.sentence;
            EXPECT_EQ(*result, c.sentence);
        }
    }
}

TEST(MatchRulesValidation, UnlockingArtsOfProjectKinds) {
    // Indexed by project. Zero means no unlocking art, and it is also the answer for the unknown
    // projects 0 and 16.
    const std::uint8_t expected[16] = {0, 0, 0, 0, 0, 6, 0, 0, 32, 15, 26, 4, 2, 20, 30, 10};
    for (std::uint8_t project = 0; project < 16; ++project) {
        EXPECT_EQ(unlockingArtOfUnitType(project), expected[project]) << int(project);
    }
    EXPECT_EQ(unlockingArtOfUnitType(16), 0);
}

TEST(MatchRulesValidation, FinalEraLimitsProjectsOnlyUnderRevisionsSixteenOn) {
    // Projects 1..15; '1' available, '0' beyond the final era.
    struct EraCase {
        std::uint8_t revision;
        std::uint8_t finalEra;
        const char* available;
    };
    // Projects 6 and 7 have no unlocking art, yet under the limit they wait for final eras 2 and
    // 3, so the art alone does not decide. Project 8 follows its art: 32 belongs to era three.
    const EraCase cases[] = {
        {15, 1, "111111111111111"}, {16, 1, "111110000011001"}, {22, 1, "111110000011001"},
        {21, 2, "111111001011101"}, {21, 3, "111111111111111"},
    };
    for (const EraCase& c : cases) {
        const MatchRules rules{1, 0, 2, 1, c.finalEra, c.revision};
        for (std::uint8_t project = 1; project <= 15; ++project) {
            EXPECT_EQ(isUnitTypeAvailable(project, rules), c.available[project - 1] == '1')
                << "revision " << int(c.revision) << " final era " << int(c.finalEra) << " project "
                << int(project);
        }
    }
}

} // namespace
} // namespace tavro::test
