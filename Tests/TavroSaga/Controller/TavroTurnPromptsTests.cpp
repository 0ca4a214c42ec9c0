/*
 * Tests the walk that leads the player through open tasks at the start of a turn: research, then
 * idle cities, then a unit. FWalk builds a world with all three and starts the turn, and
 * ScriptedReminder stands in for the rule that picks the next task. A test then advances frames or
 * calls StepTurnPrompts directly, and reads the controller's flags, the cues and the shell's log
 * to see what was prompted and whether the walk goes on.
 */
#include "SelectionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro::saga::testing {
namespace {

// Compares whole log lines, so "shell inspect city 8" would not match an entry for city 80.
bool Logged(const Journal& Log, std::string_view Line) {
    return std::find(Log.begin(), Log.end(), Line) != Log.end();
}

// The reminders in their order: research while none is chosen, then each idle city, then the first unit
// that needs orders.
FTavroTurnReminder ScriptedReminder(const ATavroPlayerController& Controller, bool bForTurnPrompts) {
    const FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    // No art chosen brings this reminder back on each query, except for the walk, which passes it
    // once the prompt was shown. Otherwise a player who closes the screen without choosing would
    // never get to the cities.
    if (Holder.GetResearchState().currentArt == 0 && !(bForTurnPrompts && Controller.bResearchPromptShown)) {
        return {5, 0, {}};
    }
    for (const PresentationSettlement& City : Holder.GetPresentation().settlements) {
        // Idle means owned with project 0. The walk also skips cities it has already prompted,
        // even if they are still idle.
        if (City.owned != 0 && City.project == 0 &&
            !(bForTurnPrompts && Controller.PromptedSettlements.contains(City.id))) {
            return {1, City.id, City.location};
        }
    }
    for (const PresentationUnit& Unit : Holder.GetPresentation().units) {
        if (Controller.UnitNeedsOrders(Unit)) {
            return {3, Unit.id, Unit.location};
        }
    }
    return {};
}

struct FWalk {
    FSelectionWorld Play;
    // Bound from Play, so it must stay declared after it: members are initialised in the order of
    // declaration.
    FSelectionController& Controller = *Play.Controller;

    FWalk() {
        PresentationSnapshot Snapshot = SmallMap();
        // Cities 8 and 9 are idle. City 7 has a project and must be passed over.
        Snapshot.settlements = {City(8, {-1, 0}, true, 0), City(9, {2, 0}, true, 0),
                                City(7, {0, 2}, true, 1)};
        Snapshot.units = {OwnUnit(21, {1, 0}), OwnUnit(22, {1, 0})};
        ShowSnapshot(Controller, Snapshot);
        ClearSelection(Controller);
        // Reminders must be in place before the turn starts, and the cues are cleared so that only
        // those of OnTurnStarted remain.
        Controller.Reminders = ScriptedReminder;
        Play.Cues.clear();
        Controller.OnTurnStarted();
    }
};

TEST(TurnPrompts, TheWalkLeadsToResearchEachIdleCityOnceThenAUnit) {
    FWalk Walk;
    FSelectionController& Controller = Walk.Controller;
    FRecordingShell& Shell = *Walk.Play.Shell;
    EXPECT_EQ(Walk.Play.Cues, (std::vector<std::string>{"turn_start"}));
    ASSERT_TRUE(Controller.bTurnPromptsActive);

    Walk.Play.Frame();
    EXPECT_TRUE(Controller.bResearchScreenOpen);
    EXPECT_TRUE(Controller.bResearchPromptShown);
    // The open screen holds the walk.
    Walk.Play.Frame();
    Walk.Play.Frame();
    // No city may be marked as prompted while the research screen is in front of it.
    EXPECT_TRUE(Controller.PromptedSettlements.empty());

    // Closes the screen with no art chosen. The shown flag lets the walk move on.
    Controller.ToggleResearchScreen();
    Walk.Play.Frame();
    EXPECT_TRUE(Logged(Walk.Play.Log, "shell inspect city 8"));
    EXPECT_EQ(Controller.GetSelectedSettlement(), 8u);
    Walk.Play.Frame();
    EXPECT_FALSE(Logged(Walk.Play.Log, "shell inspect city 9")) << "the inspected city holds the walk";

    // Clearing the fake shell's flag plays the part of the player closing the city.
    Shell.bInspectedCity = false;
    Walk.Play.Frame();
    EXPECT_TRUE(Logged(Walk.Play.Log, "shell inspect city 9"));
    Shell.bInspectedCity = false;
    Walk.Play.Frame();
    EXPECT_EQ(Controller.SelectedUnit, 21u);
    EXPECT_FALSE(Controller.bTurnPromptsActive) << "a unit that needs orders ends the walk";
    // City 8 is still idle at the end, so a second prompt would show up in this count.
    EXPECT_EQ(std::count(Walk.Play.Log.begin(), Walk.Play.Log.end(), "shell inspect city 8"), 1);
}

TEST(TurnPrompts, ASkippedUnitIsPassedAndANewTurnStartsAgain) {
    FWalk Walk;
    FSelectionController& Controller = Walk.Controller;
    // Marks research and both idle cities as done, which leaves just the units for the next frame.
    Controller.bResearchPromptShown = true;
    Controller.PromptedSettlements = {8, 9};
    Controller.SelectUnit(21, false);
    Controller.SkipSelectedUnit();
    Walk.Play.Frame();
    EXPECT_EQ(Controller.SelectedUnit, 22u);
    EXPECT_FALSE(Controller.bTurnPromptsActive);

    Walk.Play.Cues.clear();
    Controller.OnTurnStarted();
    EXPECT_TRUE(Controller.bTurnPromptsActive);
    EXPECT_TRUE(Controller.SetAsideThisTurn.empty());
    EXPECT_TRUE(Controller.PromptedSettlements.empty());
    EXPECT_FALSE(Controller.bResearchPromptShown);
    EXPECT_EQ(Walk.Play.Cues, (std::vector<std::string>{"turn_start"}));
    Walk.Play.Frame();
    EXPECT_TRUE(Controller.bResearchScreenOpen) << "the new turn's walk prompts research again";
}

TEST(TurnPrompts, TheWalkWaitsWhileSomethingElseIsGoingOn) {
    struct FCase {
        const char* Name;
        std::function<void(FWalk&)> Hold;
    };
    const std::vector<FCase> Cases = {
        {"a select press", [](FWalk& W) { W.Controller.bSelectPressed = true; }},
        {"a mastered art", [](FWalk& W) { W.Controller.PendingMasteredArt = 3; }},
        {"a queued introduction", [](FWalk& W) { W.Controller.UnitIntroductions.Pending.push_back({}); }},
        {"a moving unit", [](FWalk& W) { W.Play.Map->bAnimating = true; }},
        {"the selected unit still needs orders",
         [](FWalk& W) {
             // The walk has to wait for unit 22 even though research would come first.
             W.Controller.bAwaitSelectedUnit = true;
             W.Controller.SelectUnit(22, false);
         }},
    };
    for (const FCase& Case : Cases) {
        FWalk Walk;
        Case.Hold(Walk);
        Walk.Controller.StepTurnPrompts();
        // Both checks are needed: nothing was prompted, and the walk is held rather than ended.
        EXPECT_FALSE(Walk.Controller.bResearchPromptShown) << Case.Name;
        EXPECT_TRUE(Walk.Controller.bTurnPromptsActive) << Case.Name;
    }
}

TEST(TurnPrompts, ADecidedMatchEndsTheWalk) {
    FWalk Walk;
    // The state is taken out, changed and installed again; in between the session holds no
    // campaign.
    FTavroCampaignState Record = std::move(*Walk.Controller.GetCampaignSession()->TakeCampaignState());
    Record.Presentation.matchOutcome = 1;
    Walk.Controller.GetCampaignSession()->InstallCampaignState(
        std::make_unique<FTavroCampaignState>(std::move(Record)));
    // Gives the set an entry, so that finding it empty afterwards proves that the step cleared it.
    Walk.Controller.SetAsideThisTurn.insert(21);
    Walk.Controller.StepTurnPrompts();
    EXPECT_FALSE(Walk.Controller.bTurnPromptsActive);
    EXPECT_TRUE(Walk.Controller.SetAsideThisTurn.empty());
}

} // namespace
} // namespace tavro::saga::testing
