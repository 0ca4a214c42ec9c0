/*
 * Runs the research plan, production queues, quieted prompts and save payload of a controller
 * against a campaign that takes real orders. Tests submit orders to the session, refresh the
 * controller so that it sees the result, and then compare its lists with the session's state.
 * Plans and queues follow one rule: the front entry leaves its list when the session accepts it,
 * and the list stays whole with a reason when the session refuses. Restoring and saving go through
 * the same sidecar format, so what is written can be read back.
 */
#include "ControllerFakes.h"

#include "TavroSaga/Controller/TavroSaveSidecar.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchPlan.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::testing {
namespace {

constexpr const char* kInPlan = "That discovery is already mastered, active, or in your plan.";
constexpr std::uint8_t kWarband = 1;
constexpr std::uint8_t kArcher = 5;

class ResearchPlanAndQueues : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Play.Controller, nullptr);
        ASSERT_TRUE(Holder().IsCampaignRunning());
        // The tests lean on both values: art 14 counts as beyond the final era only while that era
        // is 1, and cancelling a project works under revision 22 but not under 21.
        ASSERT_EQ(Holder().GetMatchRules().finalEra, 1);
        ASSERT_EQ(Holder().GetMatchRules().gameplayRevision, 22);
    }
    FTavroCampaignSession& Holder() { return *Play.Controller->GetCampaignSession(); }
    ATavroPlayerController& Controller() { return *Play.Controller; }
    // The Era One arts whose prerequisites the campaign already knows, and those it does not.
    std::vector<std::uint8_t> Arts(bool bOpen) {
        const FTavroArtIdSet Known = BuildKnownArtSet(Holder().GetResearchState());
        std::vector<std::uint8_t> Found;
        // Starts at 2 because art 1 is already mastered when the campaign begins, and stops at 13
        // because 14 lies beyond its final era.
        for (std::uint8_t Art = 2; Art <= 13; ++Art) {
            if (ArePrerequisitesKnown(FindResearchArtByNumber(Art), Known) == bOpen) {
                Found.push_back(Art);
            }
        }
        return Found;
    }
    tavro::EntityId FoundCity() {
        // EXPECT is used because an ASSERT cannot return from a function that gives back a value.
        // The refresh that follows lets the controller see the new city, which its idle checks
        // rely on.
        EXPECT_TRUE(Holder().Submit(tavro::FoundSettlementPayload{Holder().GetFirstSettlerPartyHex()}));
        Controller().RefreshPresentation(false);
        return Holder().GetLastFoundedSettlementId();
    }

    FControllerWorld Play;
};

TEST_F(ResearchPlanAndQueues, PlanningRefusesInItsOrderAndKeepsThePlan) {
    const std::vector<std::uint8_t> Open = Arts(true);
    ASSERT_GE(Open.size(), 2U);
    std::string Message;
    // Beyond the final era comes before every other check, even for an art already planned.
    Controller().ResearchPlan = {14, Open[0]};
    EXPECT_FALSE(Controller().PlanResearch(14, &Message));
    EXPECT_EQ(Message, "That discovery is beyond this campaign's final era. Later eras are preview-only.");
    EXPECT_EQ(Controller().ResearchPlanStatusText, Message);

    // The repeated art is second in the plan, not first, so the whole list is searched; the
    // comparison below also shows that the refusal did not reorder it.
    Controller().ResearchPlan = {Open[1], Open[0]};
    EXPECT_FALSE(Controller().PlanResearch(Open[0], &Message));
    EXPECT_EQ(Message, kInPlan);
    EXPECT_EQ(Controller().ResearchPlan, (std::vector<std::uint8_t>{Open[1], Open[0]}));

    // Zero is no art at all and has its own sentence.
    EXPECT_FALSE(Controller().PlanResearch(0, &Message));
    EXPECT_EQ(Message, "That discovery is not available in this ruleset.");
    // Art 1 is not in the plan; being mastered already is enough for the same refusal.
    EXPECT_FALSE(Controller().PlanResearch(1, &Message));
    EXPECT_EQ(Message, kInPlan);
}

TEST_F(ResearchPlanAndQueues, PlanningAppendsOnlyWhatIsMissingAndStartsTheFront) {
    const std::vector<std::uint8_t> Closed = Arts(false);
    ASSERT_FALSE(Closed.empty());
    const std::uint8_t Target = Closed.front();
    // The empty set means nothing is taken as known, so the whole chain comes back in the order of
    // study, and its front can be started at once.
    const std::vector<std::string> Chain = ArtPrerequisiteClosure(FindResearchArtByNumber(Target), {});
    ASSERT_GE(Chain.size(), 2U);
    // The first prerequisite goes under research: the plan leaves it out.
    const std::uint8_t First = ArtIdToIndex(Chain.front());
    ASSERT_TRUE(Holder().Submit(tavro::ChooseResearchPayload{First}));
    std::string Message = "untouched";
    ASSERT_TRUE(Controller().PlanResearch(Target, &Message)) << Controller().ResearchPlanStatusText;
    // On success the text is left alone, unlike EditProductionQueue, which empties it. A caller
    // must go by the returned value.
    EXPECT_EQ(Message, "untouched");
    std::vector<std::uint8_t> Expected;
    // Starts at 1 to leave out the art already under research; the rest must be planned in chain
    // order.
    for (std::size_t Index = 1; Index < Chain.size(); ++Index) {
        Expected.push_back(ArtIdToIndex(Chain[Index]));
    }
    // Research is under way, so the plan waits whole.
    EXPECT_EQ(Controller().ResearchPlan, Expected);
    EXPECT_EQ(Holder().GetResearchState().currentArt, First);
    EXPECT_EQ(Controller().ResearchPlanStatusText, "");

    // The art under research, planned again in front by another way, is skipped once it is mastered.
    Controller().ResearchPlan.insert(Controller().ResearchPlan.begin(), First);
    // The refresh in each turn is what lets the plan move on once the art is mastered. The limit
    // of 200 turns ends the test if research never finishes.
    for (int Turn = 0; Turn < 200 && Holder().GetResearchState().currentArt == First; ++Turn) {
        ASSERT_TRUE(Holder().Submit(tavro::EndTurnPayload{}));
        Controller().RefreshPresentation(false);
    }
    ASSERT_NE(Holder().GetResearchState().currentArt, First);
    EXPECT_EQ(Holder().GetResearchState().currentArt, Expected.front());
    // For a chain a, b, c the plan was a, b, c again: a is skipped as mastered, b goes under
    // research and leaves the plan, and c remains.
    EXPECT_EQ(Controller().ResearchPlan, std::vector<std::uint8_t>(Expected.begin() + 1, Expected.end()));
}

TEST_F(ResearchPlanAndQueues, ARefusedChoicePausesThePlanIntact) {
    const std::vector<std::uint8_t> Closed = Arts(false);
    ASSERT_FALSE(Closed.empty());
    // Written straight into the plan, because PlanResearch would have put the missing
    // prerequisites in front and the session would have had nothing to refuse.
    Controller().ResearchPlan = {Closed.front()};
    Controller().AdvanceResearchPlan();
    EXPECT_EQ(Controller().ResearchPlan, std::vector<std::uint8_t>{Closed.front()});
    EXPECT_EQ(Holder().GetResearchState().currentArt, 0);
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix. The session's own reason stands between the two checked parts and is left open.
    EXPECT_EQ(Controller().ResearchPlanStatusText.rfind("Research queue paused: ", 0), 0U);
    EXPECT_NE(Controller().ResearchPlanStatusText.find(
                  " Your plan is intact; review its prerequisites or reorder it."),
              std::string::npos);
}

TEST_F(ResearchPlanAndQueues, RestoringAPlanKeepsWhatTheCampaignCanStillResearch) {
    const std::vector<std::uint8_t> Open = Arts(true);
    FTavroSaveSidecar Parts;
    // Four entries go in: 14 is beyond the final era and 1 is mastered, so both are dropped. The
    // next one is started at once, which leaves only the last in the plan.
    Parts.ResearchPlan = {14, 1, Open[0], Open[1]};
    Controller().RestoreResearchPlan(WriteSaveSidecar(Parts));
    EXPECT_EQ(Holder().GetResearchState().currentArt, Open[0]);
    EXPECT_EQ(Controller().ResearchPlan, std::vector<std::uint8_t>{Open[1]});

    // These bytes are no readable block. The plan left from the first restore must be emptied, not
    // kept, or it would pass for the loaded campaign's own.
    Controller().RestoreResearchPlan({1, 2, 3});
    EXPECT_TRUE(Controller().ResearchPlan.empty());
}

TEST_F(ResearchPlanAndQueues, QueuesStartTheirFrontWaitOnARefusalAndForgetLostCities) {
    const tavro::EntityId City = FoundCity();
    ASSERT_TRUE(Controller().IsIdleOwnSettlement(City));
    const tavro::EntityId Lost = City + 1000;
    // Builds a queue from a plain list, front first.
    const auto Queue = [](std::vector<std::uint8_t> Projects) {
        tavro::ProductionQueue Made;
        for (const std::uint8_t Project : Projects) {
            Made.append(Project);
        }
        return Made;
    };

    // The Archer needs an art the campaign lacks: the queue waits with the holder's sentence.
    Controller().ProductionQueues = {{City, Queue({kArcher, kWarband})}, {Lost, Queue({kWarband})}};
    Controller().ProductionQueueNotes = {{Lost, "Queue waiting: earlier"}};
    // The Warband behind the Archer could be started, but a refused front holds the whole queue;
    // nothing overtakes it.
    Controller().CheckProductionQueues();
    EXPECT_EQ(Controller().GetProductionQueue(City), (std::vector<std::uint8_t>{kArcher, kWarband}));
    EXPECT_EQ(Controller().GetProductionQueueNote(City),
              "Queue waiting: " + Holder().DescribeSetProjectOrder(City, kArcher));
    // The lost city loses both its queue and its note, so neither can reach a later save or
    // screen.
    EXPECT_FALSE(Controller().ProductionQueues.contains(Lost));
    EXPECT_FALSE(Controller().ProductionQueueNotes.contains(Lost));

    // With the Warband in front the order is accepted: it leaves the queue, the Archer moves up,
    // and the waiting note from the last check goes.
    Controller().ProductionQueues = {{City, Queue({kWarband, kArcher})}};
    Controller().CheckProductionQueues();
    // The session has the project by now, but the idle check below needs the refreshed view.
    Controller().RefreshPresentation(false);
    EXPECT_EQ(Controller().GetProductionQueue(City), std::vector<std::uint8_t>{kArcher});
    EXPECT_EQ(Controller().GetProductionQueueNote(City), "");
    EXPECT_FALSE(Controller().IsIdleOwnSettlement(City));
    EXPECT_TRUE(Controller().GetProductionQueue(Lost).empty());

    // Under this revision a project may be cancelled; the next planned one is then tried at once.
    ASSERT_TRUE(Controller().CanCancelProduction(City));
    // Emptied first, so that no planned project can be started by the cancelling and the city is
    // surely idle afterwards.
    Controller().ProductionQueues.clear();
    EXPECT_TRUE(Controller().CancelProduction(City));
    EXPECT_TRUE(Controller().IsIdleOwnSettlement(City));
    // With no project under way there is nothing to cancel, so the question and the attempt both
    // give false.
    EXPECT_FALSE(Controller().CanCancelProduction(City));
    EXPECT_FALSE(Controller().CancelProduction(City));
}

TEST_F(ResearchPlanAndQueues, RevisionTwentyOneNeverCancels) {
    tavro::MatchRules Rules = kDefaultCampaignRules;
    Rules.gameplayRevision = 21;
    // Replaces the campaign that SetUp checked. The city has to be founded after this, since an id
    // from the earlier campaign would mean nothing here.
    ASSERT_TRUE(Controller().StartDefaultCampaign(1, 2, kAuthoredWorldKind, Rules))
        << Holder().GetStatusText();
    const tavro::EntityId City = FoundCity();
    ASSERT_TRUE(Holder().Submit(tavro::SetProjectPayload{City, kWarband}));
    Controller().RefreshPresentation(false);
    ASSERT_FALSE(Controller().IsIdleOwnSettlement(City));
    EXPECT_FALSE(Controller().CanCancelProduction(City));
    EXPECT_FALSE(Controller().CancelProduction(City));
    // The refused cancelling must leave the project running, not merely return false.
    EXPECT_FALSE(Controller().IsIdleOwnSettlement(City));
}

TEST_F(ResearchPlanAndQueues, OnlyAnIdleOwnCityIsQuieted) {
    const tavro::EntityId City = FoundCity();
    EXPECT_FALSE(Controller().SetCityPromptsQuiet(City + 1000, true));
    ASSERT_TRUE(Controller().SetCityPromptsQuiet(City, true));
    // The arts mastered at this moment are stored with the city, so that the prompts can return
    // once the campaign has learned something new.
    EXPECT_EQ(Controller().QuietedCityPrompts.at(City), Holder().GetResearchState().masteredArts);
    // Turning the prompts back on removes the record instead of storing a value for it.
    EXPECT_TRUE(Controller().SetCityPromptsQuiet(City, false));
    EXPECT_FALSE(Controller().QuietedCityPrompts.contains(City));
}

TEST_F(ResearchPlanAndQueues, TheSavePayloadLeavesOutLostCitiesAndReadsBack) {
    const tavro::EntityId City = FoundCity();
    tavro::ProductionQueue Planned;
    Planned.append(kWarband);
    Planned.append(kArcher);
    // Both cities get the same queue, so only the missing city can be the reason that one of them
    // is not saved.
    Controller().ProductionQueues = {{City, Planned}, {City + 1000, Planned}};
    // Out of numeric order on purpose: the plan must come back in the player's order, not sorted.
    Controller().ResearchPlan = {3, 2};
    const std::vector<std::uint8_t> Block = Controller().BuildSavePayload();
    FTavroSaveSidecar Read;
    ASSERT_TRUE(ReadSaveSidecar(Block, Read));
    EXPECT_EQ(Read.ProductionQueues, (std::vector<FTavroSavedProductionQueue>{{City, {kWarband, kArcher}}}));
    EXPECT_EQ(Read.ResearchPlan, (std::vector<std::uint8_t>{3, 2}));
    EXPECT_EQ(Read.Introductions.KnownCodes, Controller().UnitIntroductions.KnownCodes);

    // A record the reader would refuse fails the save instead of writing a block no load accepts.
    Controller().UnitIntroductions.KnownCodes = {999};
    // An empty block is the sign of failure, so a caller must check for it before writing
    // anything.
    EXPECT_TRUE(Controller().BuildSavePayload().empty());
}

} // namespace
} // namespace tavro::saga::testing
