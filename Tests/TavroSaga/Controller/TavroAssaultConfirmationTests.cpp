/*
 * Plays a real session forward until a coordinated assault previews without a rejection, then
 * checks when the controller lets that plan through. Each test builds its own world, because a
 * confirmed plan changes the campaign. The planner's flag on the shell is set by hand, as
 * confirmation depends on it. The return value tells a refusal from an acceptance, and the
 * session's revision shows whether a command really went in.
 */
#include "ControllerFakes.h"

#include "Rules/AssaultSlots.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro::saga::testing {
namespace {

// Compares whole lines, not parts of them.
bool Logged(const Journal& Log, const std::string& Line) {
    return std::find(Log.begin(), Log.end(), Line) != Log.end();
}

// The startup campaign played into the rival's war, with a plan of the formations that can strike it.
struct FWarWorld {
    FControllerWorld Play;
    FTavroAssaultPlan Plan;
    bool bFound = false;

    // The outcome is reported through bFound, which has to be asserted before Plan is used: after
    // a search without success, Plan may still hold the last target tried.
    FWarWorld() {
        FTavroCampaignSession& Holder = *Play.Controller->GetCampaignSession();
        Holder.Submit(tavro::FoundSettlementPayload{Holder.GetFirstSettlerPartyHex()});
        // The project names the settlement founded by the command before it, so the two cannot
        // change places.
        Holder.Submit(tavro::SetProjectPayload{Holder.GetLastFoundedSettlementId(), 1});
        // Bounded at 90 turns, so a rival that never comes within reach fails the test instead of
        // hanging it.
        for (int Turn = 0; Turn < 90 && !bFound && Holder.IsCampaignRunning(); ++Turn) {
            for (const tavro::HexCoord Target : Holder.GetHostileHexes()) {
                const std::vector<tavro::EntityId> Strikers = Holder.FindTargetsInRange(Target);
                if (Strikers.empty()) {
                    continue;
                }
                // Started afresh for each target, so that no unit chosen for the one before stays
                // in a slot.
                Plan = FTavroAssaultPlan{Target, {}, {}};
                // The next free place in each line. Strikers beyond a full line are left out of
                // the plan.
                std::size_t Front = 0, Back = 0;
                for (const tavro::EntityId Unit : Strikers) {
                    const bool bSupport =
                        tavro::assaultSlotOfRole(Holder.GetUnitType(Unit)) == tavro::AssaultSlot::Support;
                    if (bSupport && Back < Plan.Support.size()) {
                        Plan.Support[Back++] = Unit;
                    } else if (!bSupport && Front < Plan.Frontline.size()) {
                        Plan.Frontline[Front++] = Unit;
                    }
                }
                // The second operand reads the preview made by the first, so their order matters.
                if (Holder.PreviewCoordinatedAssault(Plan) && Holder.GetAssaultPreview().rejected == 0) {
                    bFound = true;
                    break;
                }
            }
            // No turn is ended once a plan is found: it must meet the same state it was previewed
            // on.
            if (!bFound) {
                Holder.Submit(tavro::EndTurnPayload{});
            }
        }
    }
};

TEST(AssaultConfirmation, IsRefusedWhileAnotherScreenStandsOverTheMap) {
    FWarWorld War;
    ASSERT_TRUE(War.bFound);
    // Open throughout, so that a refusal comes from the screen being tried and not from a closed
    // planner.
    War.Play.Shell->bAssaultPlannerOpen = true;
    ATavroPlayerController& Controller = *War.Play.Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    const std::uint64_t Revision = Holder.GetRevision();
    bool* const Screens[] = {&Controller.bDiplomacyOpen, &Controller.bAtlasOpen,
                             &Controller.bResearchScreenOpen, &Controller.bTreasuryOpen,
                             &Controller.bIntroductionCardOpen};
    // Each flag is raised alone and lowered again, so that one screen's refusal cannot hide that
    // another is ignored.
    for (bool* Screen : Screens) {
        *Screen = true;
        EXPECT_FALSE(Controller.ConfirmCoordinatedAssault(War.Plan));
        *Screen = false;
    }
    War.Play.Shell->bMenuVisible = true;
    EXPECT_FALSE(Controller.ConfirmCoordinatedAssault(War.Plan));
    War.Play.Shell->bMenuVisible = false;
    // With every screen closed again, a plan with no units in it is still refused.
    EXPECT_FALSE(Controller.ConfirmCoordinatedAssault(FTavroAssaultPlan{War.Plan.Target, {}, {}}));
    // Checked once for all the refusals above: none of them may have submitted anything or closed
    // the planner.
    EXPECT_EQ(Holder.GetRevision(), Revision);
    EXPECT_FALSE(Logged(War.Play.Log, "shell cancel assault"));
}

// Every running campaign has its introductions' record seeded: only an entry still to show holds a plan back.
TEST(AssaultConfirmation, WaitsOnlyForAUnitIntroductionStillToShow) {
    FWarWorld War;
    ASSERT_TRUE(War.bFound);
    ATavroPlayerController& Controller = *War.Play.Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    War.Play.Shell->bAssaultPlannerOpen = true;
    Controller.UnitIntroductions.bPresent = 1;
    // The entry is dated on the current turn. The same plan is tried again with only this entry
    // gone, so the change of outcome rests on it.
    Controller.UnitIntroductions.Pending.push_back(FTavroUnitIntroduction{1, Holder.GetTurn(), 1, 1, {1}});
    EXPECT_FALSE(Controller.ConfirmCoordinatedAssault(War.Plan));
    Controller.UnitIntroductions.Pending.clear();
    EXPECT_TRUE(Controller.ConfirmCoordinatedAssault(War.Plan)) << Holder.GetStatusText();
}

// A plan reaches the campaign only from the open planner: without it, a confirmation is no one's.
TEST(AssaultConfirmation, IsRefusedWithThePlannerClosed) {
    FWarWorld War;
    ASSERT_TRUE(War.bFound);
    ATavroPlayerController& Controller = *War.Play.Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    const std::uint64_t Revision = Holder.GetRevision();
    War.Play.Shell->bAssaultPlannerOpen = false;
    EXPECT_FALSE(Controller.ConfirmCoordinatedAssault(War.Plan));
    EXPECT_EQ(Holder.GetRevision(), Revision);
    // Only the planner's flag changes between the two attempts, which also shows that a refusal
    // does not use the plan up.
    War.Play.Shell->bAssaultPlannerOpen = true;
    EXPECT_TRUE(Controller.ConfirmCoordinatedAssault(War.Plan)) << Holder.GetStatusText();
    EXPECT_NE(Holder.GetRevision(), Revision);
}

TEST(AssaultConfirmation, SendsACurrentPlanThenClosesThePlannerAndReturnsToTheMap) {
    FWarWorld War;
    ASSERT_TRUE(War.bFound);
    ATavroPlayerController& Controller = *War.Play.Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    const std::uint64_t Revision = Holder.GetRevision();
    // Emptied so that the line looked for below can come only from the confirmation.
    War.Play.Log.clear();
    War.Play.Shell->bAssaultPlannerOpen = true;
    ASSERT_TRUE(Controller.ConfirmCoordinatedAssault(War.Plan)) << Holder.GetStatusText();
    EXPECT_NE(Holder.GetRevision(), Revision);
    EXPECT_TRUE(Logged(War.Play.Log, "shell cancel assault"));
    // The assault becomes part of the session's history, so a replay of that history must still
    // verify.
    EXPECT_TRUE(Holder.VerifyReplay()) << Holder.GetReplayStatusText();
}

} // namespace
} // namespace tavro::saga::testing
