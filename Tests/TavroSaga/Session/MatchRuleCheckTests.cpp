/*
 * Checks which match rules and units a campaign may use, and the status returned when rules are
 * refused. The cases start from kDefaultCampaignRules or a known unit and change a few fields, so
 * a failure points at the field that was changed. Two layers are tested together: the core's own
 * validation and the narrower checks the session adds.
 */
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include "Rules/MatchRulesValidation.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace tavro::saga::test {
namespace {

// One combination of eras and gameplay revision, with the answer expected for it; the other rules
// keep their defaults.
struct FRulesCase {
    std::uint8_t StartEra;
    std::uint8_t FinalEra;
    std::uint8_t Revision;
    bool bSupported;
};

// Support needs both eras to be 1 and the revision to be 21 or 22. The cases step just outside
// each bound: revisions 20 and 23, a final era of 2 or 3, a starting era of 0 or 2.
TEST(MatchRuleChecks, OnlyEraOneCampaignsOfTheNewestRevisionsAreSupported) {
    const std::vector<FRulesCase> Cases{
        {1, 1, 22, true},  {1, 1, 21, true},  {1, 1, 20, false}, {1, 1, 23, false},
        {1, 2, 22, false}, {2, 2, 22, false}, {1, 3, 21, false}, {0, 1, 22, false},
    };
    for (const FRulesCase& Case : Cases) {
        tavro::MatchRules Rules = kDefaultCampaignRules;
        Rules.startingEra = Case.StartEra;
        Rules.finalEra = Case.FinalEra;
        Rules.gameplayRevision = Case.Revision;
        EXPECT_EQ(IsSupportedCampaignRules(Rules), Case.bSupported)
            << int(Case.StartEra) << "-" << int(Case.FinalEra) << " r" << int(Case.Revision);
    }
}

TEST(MatchRuleChecks, TheDefaultRulesAreValid) {
    EXPECT_FALSE(tavro::validateMatchRules(kDefaultCampaignRules).has_value());
    EXPECT_TRUE(IsSupportedCampaignRules(kDefaultCampaignRules));
}

TEST(MatchRuleChecks, TheMenusRulesAreJudgedInOrder) {
    tavro::MatchRules ScoreWithoutLimit = kDefaultCampaignRules;
    ScoreWithoutLimit.victorySet = 2;
    ScoreWithoutLimit.turnLimit = 0;
    EXPECT_EQ(tavro::validateMatchRules(ScoreWithoutLimit),
              "Score needs a turn limit. Choose 150, 250, or 400 turns.");

    // Several fields are wrong at once, yet one sentence comes back. It is the one about victory
    // conditions, so that check must stay ahead of the others.
    const tavro::MatchRules AllWrong{16, 7, 0, 0, 9, 0};
    EXPECT_EQ(tavro::validateMatchRules(AllWrong), "Choose at least one supported victory condition.");
}

TEST(MatchRuleChecks, UnitTypesFollowTheFinalEraFromRevisionSixteen) {
    tavro::MatchRules Rules = kDefaultCampaignRules;
    EXPECT_FALSE(tavro::isUnitTypeAvailable(6, Rules)) << "a War Galley needs Era Two";
    EXPECT_TRUE(tavro::isUnitTypeAvailable(5, Rules)) << "an Archer's art lies in Era One";
    // Before revision 16 the final era does not limit unit types, so type 6, refused above,
    // becomes available with nothing else changed.
    Rules.gameplayRevision = 15;
    EXPECT_TRUE(tavro::isUnitTypeAvailable(6, Rules));
}

// A unit is outside if it needs a later final era or an art beyond Era One. A planned unit such as
// U006 is not counted as outside, because it is not present at all.
TEST(MatchRuleChecks, UnitsOutsideTheDefaultRules) {
    const std::vector<std::pair<std::string_view, bool>> Cases{
        {"U001", false}, // Warband needs no art
        {"U004", false}, // Archers: art 6 lies in Era One
        {"U003", false}, // Slingers: art 2
        {"U009", true},  // War Galley needs a later final era
        {"U015", true},  // Siege Ship too
        {"U005", true},  // Spearline: art 15 lies beyond Era One
        {"U021", true},  // Catapult: art 30
        {"U006", false}, // a planned unit is not present
    };
    for (const auto& [Code, bOutside] : Cases) {
        const tavro::UnitDefinition* Unit = tavro::findUnitDefinition(Code);
        // Stops at an unknown code, since the next line dereferences the pointer.
        ASSERT_NE(Unit, nullptr) << Code;
        EXPECT_EQ(IsUnitOutsideDefaultRules(*Unit), bOutside) << Code;
        EXPECT_EQ(IsUnitAvailableInDefaultRules(*Unit), bOutside) << Code;
    }
}

// Starts from a copy of U009, which the table above lists as outside, so the changed unitKind
// alone turns the answer. Neither 0 nor 11 has a training row.
TEST(MatchRuleChecks, APresentUnitWithoutATrainingRowIsNotOutside) {
    tavro::UnitDefinition Unit = *tavro::findUnitDefinition("U009");
    Unit.unitKind = 0;
    EXPECT_FALSE(IsUnitOutsideDefaultRules(Unit));
    Unit.unitKind = 11;
    EXPECT_FALSE(IsUnitOutsideDefaultRules(Unit));
}

TEST(MatchRuleChecks, TheRefusalStatusCarriesTheSentenceWithZerosAfterIt) {
    const tavro::SessionStatus Status = MakeEditionRefusalStatus();
    EXPECT_EQ(Status.code, 4);
    EXPECT_EQ(Status.text(), MakeEditionRefusalMessage());
    EXPECT_EQ(Status.length, kEditionRefusalSentence.size());
    // The message buffer has a fixed size, so the bytes behind the sentence are checked too: from
    // length to the end they must be zero.
    for (std::size_t Index = Status.length; Index < Status.message.size(); ++Index) {
        ASSERT_EQ(Status.message[Index], '\0') << Index;
    }
}

} // namespace
} // namespace tavro::saga::test
