#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include "Rules/MatchRulesValidation.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::saga::test {
namespace {

struct FRulesCase {
    std::uint8_t StartEra;
    std::uint8_t FinalEra;
    std::uint8_t Revision;
    bool bSupported;
};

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

TEST(MatchRuleChecks, AtlasUnitsOutsideTheDefaultRules) {
    const std::vector<std::pair<FTavroAtlasEntry, bool>> Cases{
        {{0, 3}, false},                   // no unit type
        {{1, 0}, false},                   // an unknown type
        {{1, 11}, false}, {{1, 1}, false}, // Warband needs no art
        {{1, 2}, false},                   // Archer: art 6 lies in Era One
        {{1, 3}, true},                    // War Galley needs a later final era
        {{1, 4}, true},                    // Siege Ship too
        {{1, 5}, true},                    // Spearline: art 15 lies beyond Era One
        {{1, 8}, false},                   // Slingers: art 2
        {{1, 10}, true},                   // Catapult: art 30
    };
    for (const auto& [Entry, bOutside] : Cases) {
        EXPECT_EQ(IsUnitOutsideDefaultRules(Entry), bOutside) << int(Entry.UnitType);
    }
}

} // namespace
} // namespace tavro::saga::test
