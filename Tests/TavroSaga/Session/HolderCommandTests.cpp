/*
 * Sends player commands through the holder and checks what comes back: the result of Submit, the
 * status text, the event feed, the notices and the revision. Accepted commands are followed into
 * the feed and the city history, rejected ones into the status text and, for moves and attacks, a
 * notice. First contact, a rival's war declaration and a finished art are also kept as one-time
 * signals, which a Consume call hands out and clears. The tests run in turn order on one holder
 * each, so the expected event numbers and unit ids depend on the commands before them.
 */
#include "HolderFixture.h"

#include "Rules/ResearchPacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

// Looks for an exact, whole entry anywhere in the feed, for lines that need not be the last of
// their turn.
bool FeedHas(const FTavroCampaignSession& Holder, const std::string& Line) {
    const auto& Feed = RecordOf(Holder).EventFeed;
    return std::find(Feed.begin(), Feed.end(), Line) != Feed.end();
}

TEST(HolderCommands, NeedARunningCampaign) {
    FTavroCampaignSession Holder;
    EXPECT_FALSE(Holder.Submit(tavro::EndTurnPayload{}));
    EXPECT_EQ(Holder.GetStatusText(), "Start a campaign before submitting commands.");
}

TEST(HolderCommands, ACoreFailureLeavesTheCampaignAsItWas) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    ASSERT_TRUE(
        Holder.Submit(tavro::FoundSettlementPayload{Holder.GetPresentation().explorers.front().location}));
    // Revision and feed are copied before the failure is armed, so the comparisons below also
    // cover the record edit itself.
    const std::uint64_t Revision = Holder.GetRevision();
    const std::vector<std::string> Feed = RecordOf(Holder).EventFeed;
    // The failure strikes after the command has been applied, which is the hard case: the changes
    // must be undone, not merely never begun. It fires once, which is why the same command
    // succeeds afterwards.
    EditRecord(Holder,
               [](FTavroCampaignState& Record) { tavro::armPostApplyFailureForTesting(Record.Session); });

    EXPECT_FALSE(Holder.Submit(tavro::EndTurnPayload{}));
    EXPECT_EQ(Holder.GetStatusText(), "The authoritative session could not submit the command.");
    EXPECT_EQ(Holder.GetRevision(), Revision);
    EXPECT_EQ(Holder.GetPresentation().turn, 0u);
    EXPECT_EQ(RecordOf(Holder).EventFeed, Feed);

    EXPECT_TRUE(Holder.Submit(tavro::EndTurnPayload{})) << "the next command goes through";
    EXPECT_EQ(Holder.GetPresentation().turn, 1u);
}

TEST(HolderCommands, RejectedMovesRaiseBlockedNoticesWithIdsCountingDown) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    const tavro::EntityId Party = Holder.GetPresentation().explorers.front().id;

    EXPECT_FALSE(Holder.Submit(tavro::MoveUnitPayload{999, {5, -9}}));
    const std::string UnitStatus =
        "Command rejected: " + FTavroCampaignSession::DescribeRejection(tavro::CommandVerdict{}) + ".";
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test that leaves the reason after the prefix open.
    EXPECT_EQ(Holder.GetStatusText().rfind("Command rejected: ", 0), 0u) << Holder.GetStatusText();
    EXPECT_EQ(RecordOf(Holder).UnitMovePreview.Allowed, 0);
    EXPECT_EQ(RecordOf(Holder).UnitMovePreview.Message, Holder.GetStatusText());
    ASSERT_EQ(Holder.GetNoticeCount(), 1);
    // Ids made here run downwards from -1, so two rejections give -1 and -2 and leave -3 as the
    // next. Zero is never handed out in this run and can stand for "no such notice".
    EXPECT_EQ(Holder.GetNoticeId(0), -1);
    EXPECT_EQ(RecordOf(Holder).Notices[0].Title, "MOVE BLOCKED");
    // A blocked order is filed under the player's own polity, unlike a war declaration, which
    // carries the rival's.
    EXPECT_EQ(RecordOf(Holder).Notices[0].Polity, Holder.GetPresentation().playerPolity);
    EXPECT_EQ(RecordOf(Holder).Notices[0].Body.rfind("Order not carried out: ", 0), 0u);

    EXPECT_FALSE(Holder.Submit(tavro::MoveExplorerPayload{Party, {40, 40}}));
    // Explorer moves fill a preview of their own, apart from the one for units, though both repeat
    // the status text.
    EXPECT_EQ(RecordOf(Holder).ExplorerMovePreview.Message, Holder.GetStatusText());
    ASSERT_EQ(Holder.GetNoticeCount(), 2);
    EXPECT_EQ(Holder.GetNoticeId(1), -2);
    EXPECT_EQ(RecordOf(Holder).Notices[1].Title, "MOVE BLOCKED");
    EXPECT_EQ(RecordOf(Holder).NextNoticeId, -3);
    EXPECT_EQ(Holder.GetNoticeId(2), 0) << "out of range";
    EXPECT_EQ(Holder.GetNoticeId(-1), 0);
}

TEST(HolderCommands, ARejectedAttackRaisesAnAttackBlockedNotice) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    EXPECT_FALSE(Holder.Submit(tavro::AttackPayload{999, {5, -9}}));
    ASSERT_EQ(Holder.GetNoticeCount(), 1);
    EXPECT_EQ(RecordOf(Holder).Notices[0].Title, "ATTACK BLOCKED");
}

TEST(HolderCommands, OtherRejectionsRaiseNoNotice) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    // A rejected rest shows in the status text alone; the notice is kept for moves and attacks
    // here.
    EXPECT_FALSE(Holder.Submit(tavro::RestPayload{999}));
    EXPECT_EQ(Holder.GetNoticeCount(), 0);
    EXPECT_EQ(Holder.GetStatusText().rfind("Command rejected: ", 0), 0u);
}

TEST(HolderCommands, TheSetupCommandsAreNoPlayersOrdersAndChangeNothing) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    // Setup payloads are refused more quietly than ordinary orders: even the status text must stay
    // as creation left it, so no "Command rejected" line may appear.
    const std::string Status = Holder.GetStatusText();
    const std::uint64_t Revision = Holder.GetRevision();
    const tavro::CommandPayload Setups[] = {tavro::GenerateWorldPayload{14, 909}, tavro::SetupMatchPayload{2},
                                            tavro::LoadAuthoredWorldPayload{}};
    for (const tavro::CommandPayload& Setup : Setups) {
        EXPECT_FALSE(Holder.Submit(Setup)) << Setup.index();
        EXPECT_EQ(Holder.GetStatusText(), Status);
        EXPECT_EQ(Holder.GetRevision(), Revision);
        EXPECT_EQ(Holder.GetNoticeCount(), 0);
    }
}

// The whole game through the holder: found, train, move, end turns, meet, the rival's war, attack.
TEST(HolderCommands, AScriptedGameShowsItsFeedbackLinesAndNotices) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));

    EXPECT_TRUE(
        Holder.Submit(tavro::FoundSettlementPayload{Holder.GetPresentation().explorers.front().location}));
    EXPECT_EQ(Holder.GetStatusText(), "Settlement 8 founded at (4, -9).");
    EXPECT_EQ(LastFeedLine(Holder), "#4 Settlement 8 founded at (4, -9), population 812.");
    EXPECT_EQ(RecordOf(Holder).LastCommandValue, kCapital);
    EXPECT_EQ(Holder.GetCityName(kCapital), "Athens");
    ASSERT_EQ(RecordOf(Holder).CityHistories.at(kCapital).size(), 1u);
    // The city history stores the very entry that went into the feed, so a change to the feed
    // wording changes both.
    EXPECT_EQ(RecordOf(Holder).CityHistories.at(kCapital).front(), RecordOf(Holder).EventFeed.back());

    EXPECT_TRUE(Holder.Submit(tavro::SetProjectPayload{kCapital, 1}));
    EXPECT_EQ(Holder.GetStatusText(), "Settlement 8 project set.");
    EXPECT_EQ(LastFeedLine(Holder), "#5 Settlement 8 began a new project.");
    EndTurnsUntil(Holder, 3);
    EXPECT_EQ(Holder.GetStatusText(), "Turn completed.");

    EXPECT_TRUE(Holder.Submit(tavro::MoveUnitPayload{kFirstWarband, {5, -9}}));
    EXPECT_EQ(Holder.GetStatusText(), "Unit 10 moved to (5, -9).");
    // The numbers count events, not commands. Moving and fortifying within one turn give #31 and
    // #32, while one more event anywhere earlier would shift every number pinned from there on.
    EXPECT_EQ(LastFeedLine(Holder), "#31 Unit 10 moved from (4, -9) to (5, -9).");
    EXPECT_TRUE(Holder.Submit(tavro::FortifyPayload{kFirstWarband}));
    EXPECT_EQ(Holder.GetStatusText(), "Unit 10 is fortified.");
    EXPECT_EQ(LastFeedLine(Holder), "#32 Unit 10 fortified at (5, -9).");
    EXPECT_TRUE(Holder.Submit(tavro::EndTurnPayload{}));
    EXPECT_TRUE(Holder.Submit(tavro::MoveUnitPayload{kFirstWarband, kCapitalHex}));
    EXPECT_EQ(Holder.GetStatusText(), "Unit 10 moved to (4, -9).");

    bool bMet = false;
    // Stops one turn short of the declaration, since peace is asserted after each turn. If the war
    // came on turn 20, the loop would leave at turn 19 and the next end of turn would bring it.
    while (Holder.GetPresentation().turn + 1 < kRivalDeclaresOnTurn) {
        ASSERT_TRUE(Holder.Submit(tavro::EndTurnPayload{}));
        // Once the meeting is seen, the short circuit stops further Consume calls. A notice raised
        // a second time would stay pending and be caught by the check after the loop.
        bMet = bMet || Holder.ConsumeFirstContactNotice();
        ASSERT_FALSE(Holder.IsAtWar());
    }
    EXPECT_TRUE(bMet) << "the peoples meet before the war";
    EXPECT_FALSE(Holder.ConsumeFirstContactNotice()) << "the notice is taken once";

    EXPECT_TRUE(Holder.Submit(tavro::EndTurnPayload{}));
    const std::string Declared = "Persia has declared war. Prepare your cities before ending your turn.";
    EXPECT_EQ(Holder.GetStatusText(), Declared);
    EXPECT_TRUE(Holder.IsAtWar());
    // Searched for in the whole feed, because other events of the same turn may follow the
    // declaration.
    EXPECT_TRUE(FeedHas(Holder, "WAR DECLARED — " + Declared));
    // This reference points into the record's notice list, so it is read before the next command
    // can add to that list.
    const FTavroCampaignNotice& Notice = RecordOf(Holder).Notices.back();
    EXPECT_EQ(Notice.Title, "WAR DECLARED");
    EXPECT_EQ(Notice.Body, Declared);
    EXPECT_EQ(Notice.Polity, RecordOf(Holder).Rival.Polity);
    EXPECT_LT(Notice.Id, 0);
    EXPECT_TRUE(Holder.ConsumeWarDeclaredNotice());
    EXPECT_FALSE(Holder.ConsumeWarDeclaredNotice());

    EndTurnsUntil(Holder, kRivalDeclaresOnTurn + 2);
    EXPECT_EQ(Holder.GetStatusText(), "Turn completed.");
    const std::size_t FeedBefore = RecordOf(Holder).NextEventSequence;
    EXPECT_TRUE(Holder.Submit(tavro::AttackPayload{kFirstWarband, {3, -8}}));
    EXPECT_EQ(Holder.GetStatusText(), "Unit 10 attacked (3, -8).");
    EXPECT_EQ(LastFeedLine(Holder), "#1009 Unit 10 struck unit 9 at (3, -8) for 30, taking 18.");
    EXPECT_GT(RecordOf(Holder).NextEventSequence, FeedBefore) << "the attack made its event";
    EXPECT_FALSE(Holder.ConsumeWarDeclaredNotice()) << "no new declaration";
}

TEST(HolderCommands, ThePlayersOwnDeclarationRaisesNoWarNotice) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    FoundCapitalAndTrainWarbands(Holder);
    // The turn limit ends the loop if the peoples never meet, and the two assertions after it then
    // tell a missing contact from a war that the rival began first.
    while (!Holder.CanOpenDiplomacy() && Holder.GetPresentation().turn < kRivalDeclaresOnTurn) {
        Holder.Submit(tavro::EndTurnPayload{});
    }
    ASSERT_TRUE(Holder.CanOpenDiplomacy());
    ASSERT_FALSE(Holder.IsAtWar());
    const int Notices = Holder.GetNoticeCount();

    EXPECT_TRUE(Holder.Submit(tavro::DeclareWarPayload{Holder.GetRivalCivilization().Polity}));
    EXPECT_EQ(Holder.GetStatusText(), "War is declared.");
    EXPECT_TRUE(Holder.IsAtWar());
    // The player already knows of a war they declared themselves, so neither the one-time signal
    // nor a new notice may appear.
    EXPECT_FALSE(Holder.ConsumeWarDeclaredNotice());
    EXPECT_EQ(Holder.GetNoticeCount(), Notices);
    EXPECT_FALSE(Holder.Submit(tavro::DeclareWarPayload{Holder.GetRivalCivilization().Polity}));
    EXPECT_EQ(Holder.GetStatusText(), "Command rejected: polity 1 is already at war with polity 5.");
}

TEST(HolderCommands, AMasteredArtIsReportedOnceByItsNumber) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    FoundCapitalAndTrainWarbands(Holder);
    EXPECT_EQ(Holder.GetCurrentResearchCost(), 0u) << "nothing under research";
    std::uint8_t Art = 0;
    // Tries arts in number order and keeps the first one accepted, so the test does not depend on
    // which arts are open at the start.
    for (std::uint8_t Candidate = 2; Candidate <= 13 && Art == 0; ++Candidate) {
        if (Holder.Submit(tavro::ChooseResearchPayload{Candidate})) {
            Art = Candidate;
        }
    }
    ASSERT_NE(Art, 0) << "some first art can be studied";
    EXPECT_EQ(Holder.GetStatusText(), "The chosen art is now being studied.");
    EXPECT_EQ(Holder.GetResearchState().currentArt, Art);
    // The expected cost goes through the pacing of this match, so it follows the rules in force
    // and is not a fixed number.
    EXPECT_EQ(Holder.GetCurrentResearchCost(), tavro::paceArtCost(Art, Holder.GetMatchRules().eraPacing));
    EXPECT_GT(Holder.GetCurrentResearchCost(), 0u);
    // Art n is held in bit n - 1: art 2 has mask 2 and art 13 has mask 4096. Art 0 means none and
    // would give an invalid shift, hence the assertion above.
    const std::uint64_t Bit = std::uint64_t{1} << (Art - 1);
    std::uint8_t Completed = 0;
    // The turn limit turns stalled research into a failed check instead of an endless loop.
    while ((Holder.GetResearchState().masteredArts & Bit) == 0 && Holder.GetPresentation().turn < 60) {
        Holder.Submit(tavro::EndTurnPayload{});
        // The signal reads 0 on turns when nothing was finished, so the maximum keeps the art's
        // number from the one turn that reports it.
        Completed = std::max(Completed, Holder.ConsumeCompletedResearch());
    }
    EXPECT_EQ(Completed, Art);
    EXPECT_EQ(Holder.ConsumeCompletedResearch(), 0);
}

TEST(HolderCommands, VictoryAcknowledgementIsRefusedBeforeAVictory) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    EXPECT_FALSE(Holder.Submit(tavro::ContinueMatchPayload{}));
    EXPECT_EQ(Holder.GetStatusText(),
              "Command rejected: Keep Going is available once, after the player wins a skirmish.");
    EXPECT_EQ(RecordOf(Holder).VictoryAcknowledged, 0);
}

} // namespace
} // namespace tavro::saga::test
