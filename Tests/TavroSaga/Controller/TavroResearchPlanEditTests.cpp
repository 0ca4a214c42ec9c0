/*
 * Drives the controller's two research plan edits, moving an entry and removing one, and checks
 * what each leaves in the plan, the status sentence and the log of shell calls. An edit that runs,
 * or is refused over prerequisites, shows its sentence through one tech tree refresh. An edit that
 * cannot run at all changes nothing. The second test moves the running session between a local
 * holder and the controller, so each case must hand it back before the controller is cleared.
 */
#include "ControllerFakes.h"

#include "Rules/Arts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavro::saga::testing {
namespace {

using Plan = std::vector<std::uint8_t>;

std::size_t TechTreeRefreshes(const FControllerWorld& Play) {
    return static_cast<std::size_t>(std::count(Play.Log.begin(), Play.Log.end(), "shell tech tree"));
}

TEST(ResearchPlanEdit, TheControllerKeepsTheEditsPlanAndSentence) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    ASSERT_TRUE(Controller.GetCampaignSession()->IsCampaignRunning());
    ASSERT_EQ(Controller.GetCampaignSession()->GetResearchState().currentArt, 0);

    Controller.ResearchPlan = {tavro::kFlintknappingArt, tavro::kBowyeryArt};
    // The log is not cleared in this test, so later counts are measured from here: one refresh for
    // the refused move, then one for each of the two edits that succeed, making Before + 3.
    const std::size_t Before = TechTreeRefreshes(Play);
    EXPECT_FALSE(Controller.ReorderResearchPlan(1, 0));
    EXPECT_EQ(Controller.ResearchPlan, (Plan{tavro::kFlintknappingArt, tavro::kBowyeryArt}));
    EXPECT_EQ(Controller.ResearchPlanStatusText,
              "A discovery must follow its prerequisites. That order was not changed.");
    EXPECT_EQ(TechTreeRefreshes(Play), Before + 1) << "a refusal with a sentence shows it";

    Controller.ResearchPlan = {tavro::kTrappingArt, tavro::kWatchCairnsArt};
    EXPECT_TRUE(Controller.ReorderResearchPlan(1, 0));
    EXPECT_EQ(Controller.ResearchPlan, (Plan{tavro::kWatchCairnsArt, tavro::kTrappingArt}));
    EXPECT_EQ(Controller.ResearchPlanStatusText, "Research plan reordered. Current research is unchanged.");

    // Entry 0 takes the weaving and herbal lore entries with it, and the sentence counts all
    // three. The watch cairns entry stays, which shows that the cut follows dependence and not
    // position.
    Controller.ResearchPlan = {tavro::kTrappingArt, tavro::kWeavingArt, tavro::kHerbalLoreArt,
                               tavro::kWatchCairnsArt};
    EXPECT_TRUE(Controller.RemoveFromResearchPlan(0));
    EXPECT_EQ(Controller.ResearchPlan, Plan{tavro::kWatchCairnsArt});
    EXPECT_EQ(Controller.ResearchPlanStatusText,
              "Removed 3 planned discoveries, including projects that depended on it. Current research is "
              "unchanged.");
    EXPECT_EQ(TechTreeRefreshes(Play), Before + 3);
    EXPECT_EQ(Controller.GetCampaignSession()->GetResearchState().currentArt, 0) << "no command was sent";
}

enum class EEditSetting { Playing, NoHolder, NoCampaign, PendingLoad };

TEST(ResearchPlanEdit, EditsAreRefusedSilentlyWhenTheyCannotRun) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    const Plan Kept{tavro::kTrappingArt, tavro::kWatchCairnsArt};

    // Kept has two entries, so 0 and 1 are the valid positions and 2 is the first past the end. A
    // move target of -2 is free to mark a removal because the bad positions tried are -1 and 2.
    const struct {
        const char* Name;
        EEditSetting Setting;
        std::int32_t From;
        std::int32_t To; // -2: the removal of From
    } Cases[] = {
        {"move without a holder", EEditSetting::NoHolder, 0, 1},
        {"remove without a holder", EEditSetting::NoHolder, 0, -2},
        {"move without a campaign", EEditSetting::NoCampaign, 0, 1},
        {"remove without a campaign", EEditSetting::NoCampaign, 0, -2},
        {"move during a load", EEditSetting::PendingLoad, 0, 1},
        {"remove during a load", EEditSetting::PendingLoad, 0, -2},
        {"move from past the end", EEditSetting::Playing, 2, 0},
        {"move to past the end", EEditSetting::Playing, 0, 2},
        {"move from before the front", EEditSetting::Playing, -1, 0},
        {"remove past the end", EEditSetting::Playing, 2, -2},
        {"remove before the front", EEditSetting::Playing, -1, -2},
    };
    // Moving from the unique_ptr leaves Controller.Session null, which is the state the cases
    // without a holder need, so their branch does nothing.
    std::unique_ptr<FTavroCampaignSession> Live = std::move(Controller.Session);
    for (const auto& Case : Cases) {
        switch (Case.Setting) {
        case EEditSetting::NoHolder:
            break;
        case EEditSetting::NoCampaign:
            Controller.Session = std::make_unique<FTavroCampaignSession>();
            break;
        // The load is set up over a running campaign, so the pending load is the one thing that
        // stands in the way of the edit.
        case EEditSetting::PendingLoad:
            Controller.PendingLoad = std::make_shared<FTavroPendingLoad>();
            [[fallthrough]];
        case EEditSetting::Playing:
            Controller.Session = std::move(Live);
            break;
        }
        Controller.ResearchPlan = Kept;
        Controller.ResearchPlanStatusText = "kept";
        const std::size_t Before = TechTreeRefreshes(Play);
        const bool bDone = Case.To == -2 ? Controller.RemoveFromResearchPlan(Case.From)
                                         : Controller.ReorderResearchPlan(Case.From, Case.To);
        EXPECT_FALSE(bDone) << Case.Name;
        EXPECT_EQ(Controller.ResearchPlan, Kept) << Case.Name;
        EXPECT_EQ(Controller.ResearchPlanStatusText, "kept") << Case.Name;
        EXPECT_EQ(TechTreeRefreshes(Play), Before) << Case.Name;

        // The session goes back to Live before the reset below, which would otherwise destroy the
        // running campaign that later cases need.
        if (Case.Setting == EEditSetting::Playing || Case.Setting == EEditSetting::PendingLoad) {
            Live = std::move(Controller.Session);
        }
        Controller.Session.reset();
        Controller.PendingLoad.reset();
    }
    Controller.Session = std::move(Live);
    EXPECT_TRUE(Controller.RemoveFromResearchPlan(1)) << "the same plan edits once the campaign is back";
}

} // namespace
} // namespace tavro::saga::testing
