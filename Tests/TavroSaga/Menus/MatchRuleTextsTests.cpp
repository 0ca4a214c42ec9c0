/*
 * Checks the wording and the editing of the match rules on a bare campaign setup, with no page or
 * host involved. Each test starts from a default setup, changes it through the cycle and toggle
 * functions or directly, and then asks the text and validity functions about the result. All state
 * lives in the setup, so those answers must follow from its current values.
 */
#include "TavroSaga/Menus/TavroMatchRuleTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

// Row numbers that the cycle, value and explanation functions take.
constexpr std::int32_t TurnLimit = 0;
constexpr std::int32_t Pace = 1;
constexpr std::int32_t StartingEra = 2;
constexpr std::int32_t MasteryEra = 3;

TEST(MatchRuleTexts, TheCyclesGoRoundTheirValues) {
    struct FCase {
        std::int32_t Row;
        std::uint32_t From;
        std::uint32_t To;
        const char* Shown;
    };
    // Values outside the cycle have a defined way back in: a limit of 77 goes to 0, as if it were
    // the last entry, 400, while a pace of 9 goes to 2, as if it were 1.
    const std::vector<FCase> Cases{
        {TurnLimit, 150, 250, "250 turns"}, {TurnLimit, 250, 400, "400 turns"},
        {TurnLimit, 400, 0, "Unlimited"},   {TurnLimit, 0, 150, "150 turns"},
        {TurnLimit, 77, 0, "Unlimited"},    {Pace, 1, 2, "Standard · 1×"},
        {Pace, 2, 3, "Epic · 1½×"},         {Pace, 3, 4, "Marathon · 2×"},
        {Pace, 4, 1, "Swift · ½×"},         {Pace, 9, 2, "Standard · 1×"},
    };
    for (const FCase& Case : Cases) {
        FTavroCampaignSetup Setup;
        if (Case.Row == TurnLimit) {
            Setup.Rules.turnLimit = Case.From;
        } else {
            Setup.Rules.eraPacing = static_cast<std::uint8_t>(Case.From);
        }
        CycleMatchRule(Setup, Case.Row);
        const std::uint32_t Now = Case.Row == TurnLimit ? Setup.Rules.turnLimit : Setup.Rules.eraPacing;
        EXPECT_EQ(Now, Case.To) << Case.Row << " from " << Case.From;
        EXPECT_EQ(GetRuleValueText(Setup, Case.Row), Case.Shown) << Case.Row << " from " << Case.From;
    }
}

TEST(MatchRuleTexts, TheEraRowsAreLockedToEraOne) {
    FTavroCampaignSetup Setup;
    const tavro::MatchRules Before = Setup.Rules;
    for (const std::int32_t Row : {StartingEra, MasteryEra}) {
        CycleMatchRule(Setup, Row);
        EXPECT_FALSE(IsRuleCycleEnabled(Setup, Row));
        EXPECT_EQ(GetRuleValueText(Setup, Row), "Era 1");
        EXPECT_EQ(GetRuleExplanationText(Setup, Row),
                  "Era One: research and production stop at Era One for both peoples.");
    }
    // The whole rules value is compared, so cycling a locked row may not alter any other rule
    // either.
    EXPECT_EQ(Setup.Rules, Before);
    EXPECT_TRUE(IsRuleCycleEnabled(Setup, TurnLimit));
    EXPECT_TRUE(IsRuleCycleEnabled(Setup, Pace));
}

TEST(MatchRuleTexts, ScoreWithoutADeadlineIsAFaultUntilScoreGoesOrALimitComes) {
    FTavroCampaignSetup Setup;
    EXPECT_EQ(GetRuleExplanationText(Setup, TurnLimit),
              "Highest score at turn 150 wins. Equal scores: first seat wins.");
    EXPECT_FALSE(HasRulesFault(Setup));
    Setup.Rules.turnLimit = 0;
    EXPECT_EQ(GetRuleExplanationText(Setup, TurnLimit),
              "Score cannot run without a deadline. Choose a turn limit.");
    EXPECT_EQ(GetRulesSummaryText(Setup), "Score needs a turn limit. Choose 150, 250, or 400 turns.");
    EXPECT_TRUE(HasRulesFault(Setup));
    // Toggling 2 takes Score out of the default set, 3 to 1. The limit of 0 stays, but it is a
    // fault only while Score is on, so toggling Score back in brings the fault back.
    ToggleVictoryCondition(Setup, 2);
    EXPECT_EQ(GetRuleExplanationText(Setup, TurnLimit),
              "Without Score, this is a landmark; play continues until a chosen victory.");
    EXPECT_FALSE(HasRulesFault(Setup));
    EXPECT_NE(GetRulesSummaryText(Setup).find("Era One Edition"), std::string::npos);
    ToggleVictoryCondition(Setup, 2);
    EXPECT_TRUE(HasRulesFault(Setup));
}

TEST(MatchRuleTexts, EveryConditionOffIsAFault) {
    FTavroCampaignSetup Setup;
    // The defaults are Conquest 1 and Score 2, so these two toggles leave 0.
    ToggleVictoryCondition(Setup, 1);
    ToggleVictoryCondition(Setup, 2);
    EXPECT_EQ(Setup.Rules.victorySet, 0);
    EXPECT_EQ(GetRulesSummaryText(Setup), "Choose at least one supported victory condition.");
    EXPECT_FALSE(CanBeginCampaign(Setup));
}

TEST(MatchRuleTexts, TheDefaultLabelsMarkConquestAndScore) {
    const FTavroCampaignSetup Setup;
    // Labels are asked for by position, 0 to 3, whereas the toggle takes the bit: Score is
    // position 1 but bit 2. A position past the last condition gives an empty label.
    EXPECT_EQ(GetVictoryButtonLabel(Setup, 0), "✓ Conquest  [F6]");
    EXPECT_EQ(GetVictoryButtonLabel(Setup, 1), "✓ Score  [F7]");
    EXPECT_EQ(GetVictoryButtonLabel(Setup, 2), "○ Mastery  [F8]");
    EXPECT_EQ(GetVictoryButtonLabel(Setup, 3), "○ Wealth  [F9]");
    EXPECT_EQ(GetVictoryButtonLabel(Setup, 4), "");
}

} // namespace
} // namespace tavro::saga::test
