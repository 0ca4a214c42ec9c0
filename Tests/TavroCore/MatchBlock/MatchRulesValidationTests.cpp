/*
 * Exercises the check of a match's rules before play and the gate that ties a gameplay revision to
 * a minimum state version. validateMatchRules returns nothing for valid rules or one sentence for
 * the first failed check, and gameplayRevisionStateVersionGate works the same way with its own
 * messages. Tables of cases fix the limits, the order of the checks and the exact wording.
 */
#include "Rules/MatchRulesValidation.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro {
namespace {

// Lists the six rule values in the order of the MatchRules members, which are filled by position;
// changing the order of the members would silently mix up the one-byte fields.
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
    // Rows with several bad fields fix the order of the checks: victory set, turn limit, score,
    // pacing, eras, revision. For example (1, 151, 0, 0, 0, 0) also has bad pacing, eras and
    // revision but must report the limit. The victory set accepts 1 to 15; its bit of value 2
    // demands a turn limit, so sets 2 and 15 fail with limit 0 while set 1 passes.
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
            // The streamed *result is evaluated only when the expectation fails, which is just
            // when there is a value to print.
            EXPECT_FALSE(result.has_value()) << *result;
        } else {
            // An assertion and not an expectation, because the next line dereferences the result.
            ASSERT_TRUE(result.has_value()) << c.sentence;
            EXPECT_EQ(*result, c.sentence);
        }
    }
}

TEST(MatchRulesValidation, StateVersionGatesAgreeWithTheRevisionTable) {
    for (GameplayRevision revision = 1; revision <= 22; ++revision) {
        // Dereferenced without a check, so the table must have an entry for each revision from 1
        // to 22.
        const std::uint32_t minimum = *minimumStateVersionForRevision(revision);
        for (std::uint32_t version = 29; version <= 43; ++version) {
            // The minimum table and the gate are separate functions that must agree: the gate
            // reports a message exactly when the version is below the minimum. A new revision has
            // to be added to both, and to these loop ranges.
            EXPECT_EQ(gameplayRevisionStateVersionGate(revision, version).has_value(), version < minimum)
                << "revision " << int(revision) << " version " << version;
        }
    }
}

TEST(MatchRulesValidation, TheOldestMissingFeatureNamesTheGate) {
    struct GateCase {
        GameplayRevision revision;
        std::uint32_t version;
        const char* message;
    };
    // The message need not name the revision's own minimum: revision 22 at version 29 is told
    // about version 30, although it needs 43. Nor is it always the next version up, as revision 6
    // at version 31 is told about 33 and revision 9 at 31 about 35. These rows hold the choice in
    // place when gates are reordered.
    const GateCase cases[] = {
        {3, 29, "terrain movement requires state version 30"},
        {4, 30, "balanced score requires state version 31"},
        {5, 31, "research landscape requires state version 32"},
        {6, 31, "combined arms requires state version 33"},
        {7, 33, "skirmisher tactics requires state version 34"},
        {8, 34, "siege warfare requires state version 35"},
        {9, 31, "siege warfare requires state version 35"},
        {9, 35, "city specialization requires state version 36"},
        {10, 36, "explained diplomacy requires state version 37"},
        {11, 37, "supply and occupation requires state version 38"},
        {12, 38, "tactical organization requires state version 39"},
        {13, 39, "organized warfare requires state version 40"},
        {14, 40, "combined operations requires state version 41"},
        {15, 41, "tactical retreat requires state version 42"},
        {18, 41, "tactical retreat requires state version 42"},
        {19, 42, "supply caravans require state version43"},
        {22, 42, "supply caravans require state version43"},
        {22, 29, "terrain movement requires state version 30"},
    };
    for (const GateCase& c : cases) {
        const std::optional<std::string> gate = gameplayRevisionStateVersionGate(c.revision, c.version);
        ASSERT_TRUE(gate.has_value()) << int(c.revision) << " at " << c.version;
        EXPECT_EQ(*gate, c.message);
    }
}

} // namespace
} // namespace tavro
