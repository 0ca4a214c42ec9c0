#include "TavroSaga/Controller/Services/TavroKeyTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace tavro::saga {
namespace {

using S = ETavroKeyScope;

// The walks that send every row of a scope through the game and check its one handler answered. A walk in
// another test binary names its binary's folder.
struct FScopeWalk {
    ETavroKeyScope Scope;
    std::string_view Walk;
    std::string_view OtherBinary = {};
};

constexpr std::string_view kShellWalk = "KeyTableWalk.EveryShellRowRunsItsOneHandler";
constexpr std::string_view kPageWalk = "FrontEndPageKeys.EveryPageRowAsksForItsOneAction";
constexpr std::string_view kOrderWalk = "InputRouting.EveryOrderRowRunsItsOneHandler";

constexpr FScopeWalk kScopeWalks[] = {
    {S::StudioIntro, "GameShellTest.TheIntrosSkipRowsEndItAndItHoldsEveryOtherKey"},
    {S::AssaultPlanner, kShellWalk},
    {S::IntroductionCard, "IntroductionCardKeyWalk.EveryCardRowRunsItsOneOperation"},
    {S::Atlas, "AtlasKeyWalk.EveryAtlasRowRunsItsOneOperation"},
    {S::AtlasSearch, "AtlasKeyWalk.EveryAtlasRowRunsItsOneOperation"},
    {S::Campaign, kOrderWalk, "Controller"},
    // The front-end pages' own keys over their host, their Escape in the shell.
    {S::TitleMenu, kPageWalk, "Menus"},
    {S::TitleMenu, kShellWalk},
    {S::CampaignSetup, kPageWalk, "Menus"},
    {S::CampaignSetup, kShellWalk},
    {S::MatchRules, kPageWalk, "Menus"},
    {S::MatchRules, kShellWalk},
    {S::GameMenu, kPageWalk, "Menus"},
    {S::GameMenu, kShellWalk},
    {S::Settings, kShellWalk},
    {S::Sound, kShellWalk},
    {S::SavedGames, kShellWalk},
    {S::SaveGame, kShellWalk},
    {S::UnsavedChangesPrompt, kShellWalk},
    {S::LoadGame, kShellWalk},
    {S::MatchResult, kShellWalk},
    {S::CityDecisions, kShellWalk},
    {S::CityDashboard, kShellWalk},
    {S::MasteryCard, kShellWalk},
    {S::Research, kShellWalk},
    {S::Diplomacy, kShellWalk},
    {S::EvidenceInspector, "AtlasKeyWalk.EveryAtlasRowRunsItsOneOperation"},
    {S::FocusNavigation, "IntroductionCardKeyWalk.TheFocusRowsMoveTheFocusAndNothingElse"},
    // The map's orders in the controller, its screen toggles in the shell.
    {S::Map, kOrderWalk, "Controller"},
    {S::Map, kShellWalk},
};

bool IsTestInThisBinary(std::string_view Name) {
    const ::testing::UnitTest& Tests = *::testing::UnitTest::GetInstance();
    for (int Suite = 0; Suite < Tests.total_test_suite_count(); ++Suite) {
        const ::testing::TestSuite& Found = *Tests.GetTestSuite(Suite);
        for (int Test = 0; Test < Found.total_test_count(); ++Test) {
            if (std::string(Found.name()) + "." + Found.GetTestInfo(Test)->name() == Name) {
                return true;
            }
        }
    }
    return false;
}

// A scope with rows and no walk fails here: a new scope needs its walk, and a walk named here exists.
TEST(KeyWalkCoverage, EveryScopeWithRowsIsWalked) {
    std::set<int> WithRows;
    for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
        WithRows.insert(static_cast<int>(Row.Scope));
    }
    std::set<int> Walked;
    for (const FScopeWalk& Entry : kScopeWalks) {
        Walked.insert(static_cast<int>(Entry.Scope));
        if (Entry.OtherBinary.empty()) {
            EXPECT_TRUE(IsTestInThisBinary(Entry.Walk)) << Entry.Walk;
        }
    }
    EXPECT_EQ(Walked, WithRows)
        << "the scopes by number: each scope with rows has a walk, and each walk rows";
}

} // namespace
} // namespace tavro::saga
