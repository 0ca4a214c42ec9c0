/*
 * Checks how a holder gains a campaign, refuses one, or swaps one for another. A successful
 * creation runs the world and the match setup as its first two commands, fills the record and the
 * feed, and verifies the replay; later commands add to that count. A refused creation changes the
 * status text but leaves the running campaign in place. The tests read both the public queries and
 * the record behind them.
 */
#include "HolderFixture.h"

#include <gtest/gtest.h>

namespace tavro::saga::test {
namespace {

// The same text is expected with and without a running campaign, so the wording does not depend on
// the holder's state.
constexpr const char* kEraOneRefusal =
    "This build accepts only Era One campaigns under the current rules. Your current campaign is unchanged.";

TEST(HolderCreation, AFreshHolderRunsNoCampaign) {
    const FTavroCampaignSession Holder;
    EXPECT_FALSE(Holder.IsCampaignRunning());
    EXPECT_EQ(Holder.GetStatusText(), "No campaign is running.");
    EXPECT_EQ(Holder.GetReplayStatusText(), "Replay: not available");
    EXPECT_EQ(Holder.GetRevision(), 0u);
    EXPECT_EQ(RecordOf(Holder).NextNoticeId, -1);
    EXPECT_EQ(RecordOf(Holder).EventWindow, 4096u);
    // The replay check starts out as a mismatch, so a holder that has verified nothing cannot read
    // as a match.
    EXPECT_EQ(RecordOf(Holder).ReplayCheck.mismatch, 1);
    // Sets the low 37 bits, one for each art from 1 to 37. Creating an Era One campaign narrows
    // the mask to 13.
    EXPECT_EQ(RecordOf(Holder).KnownArtMask, (std::uint64_t{1} << 37) - 1);
}

TEST(HolderCreation, TheStartupCampaignHoldsTheWorldAndTheMatchSetupOnly) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder)) << Holder.GetStatusText();
    ASSERT_TRUE(Holder.IsCampaignRunning());
    const FTavroCampaignState& Record = RecordOf(Holder);
    EXPECT_EQ(Record.ReplayCheck.commandCount, 2u);
    EXPECT_EQ(Record.ReplayCheck.mismatch, 0);
    EXPECT_EQ(Holder.GetReplayStatusText(), "Replay: MATCH · 2 commands · 0 turn boundaries");
    EXPECT_EQ(Holder.GetStatusText(), "Greece campaign 909 ready — select a population to found.");
    ASSERT_EQ(Record.EventFeed.size(), 3u) << "the world and seeding lines, then the match setup";
    // Compared as a prefix, so the rest of the explanation may change without breaking the test.
    EXPECT_EQ(Record.EventFeed[0].rfind(
                  "#0 World generated — radius 14.\nWhy: campaign world seed 909 and requested "
                  "radius 14;",
                  0),
              0u)
        << Record.EventFeed[0];
    EXPECT_EQ(FirstLineOf(Record.EventFeed[1]), "#1 Population 3 seeded at (4, -9), size 812.");
    EXPECT_EQ(Record.EventFeed.back(),
              "MATCH SETUP: Standard\nWhy: Normal aggression; standard walls and production, 3-warband "
              "recruitment target. Every match starts at peace.");
    // Just the two numbered lines, #0 and #1, use up event numbers. The match setup line is the
    // third entry in the feed but has no number, so feed size and sequence differ.
    EXPECT_EQ(Record.NextEventSequence, 2u);
    EXPECT_NE(Holder.GetRevision(), 0u);
    EXPECT_EQ(Record.Player, (FTavroCivilizationEntry{1, 1, 1}));
    // The rival is the other people: 2 when the player is 1, and 1 when the player is 2, as the
    // Persian campaign below shows.
    EXPECT_EQ(Record.Rival.Civilization, 2);
    EXPECT_NE(Record.Rival.Polity, 0u);
    EXPECT_EQ(Record.Difficulty, 2);
    EXPECT_EQ(Record.WorldKind, 1);
    EXPECT_EQ(Record.KnownArtMask, (std::uint64_t{1} << 13) - 1) << "Era One knows arts 1 to 13";
    EXPECT_EQ(Holder.GetMatchRules(), kDefaultCampaignRules);
}

TEST(HolderCreation, APersianAuthoredCampaignKeepsItsWorldKindAfterACommand) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder, 2, 2)) << Holder.GetStatusText();
    EXPECT_EQ(Holder.GetStatusText(), "Persia campaign 909 ready — select a population to found.");
    EXPECT_EQ(RecordOf(Holder).Player.Civilization, 2);
    EXPECT_EQ(RecordOf(Holder).Rival.Civilization, 1);
    // The command matters here: the world kind must survive the update of the record that follows
    // a command, not just creation.
    Holder.Submit(tavro::EndTurnPayload{});
    EXPECT_EQ(Holder.GetStatusText(), "Turn completed.");
    EXPECT_EQ(RecordOf(Holder).WorldKind, 2);
}

// One refused request: the two inputs that can be wrong, and the status text that must name the
// reason.
struct FRefusedCreation {
    const char* Name;
    std::uint8_t WorldKind;
    tavro::MatchRules Rules;
    const char* Status;
};

class HolderRefusedCreation : public ::testing::TestWithParam<FRefusedCreation> {};

TEST_P(HolderRefusedCreation, KeepsTheRunningCampaign) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    const std::uint64_t Revision = Holder.GetRevision();
    const std::size_t FeedLines = RecordOf(Holder).EventFeed.size();

    // The request differs from the running campaign in seed, radius, people and difficulty, so a
    // partial takeover would show, for instance as civilization 2 for the player.
    EXPECT_FALSE(Holder.CreateCampaign(77, 10, 2, 2, 3, GetParam().WorldKind, GetParam().Rules));
    EXPECT_EQ(Holder.GetStatusText(), GetParam().Status);
    EXPECT_TRUE(Holder.IsCampaignRunning());
    EXPECT_EQ(Holder.GetRevision(), Revision);
    EXPECT_EQ(RecordOf(Holder).EventFeed.size(), FeedLines);
    EXPECT_EQ(RecordOf(Holder).Player.Civilization, 1);
}

// Changes one field of the default rules, so a refusal can be put down to that field alone.
constexpr tavro::MatchRules WithFinalEra(std::uint8_t Era) {
    tavro::MatchRules Rules = kDefaultCampaignRules;
    Rules.finalEra = Era;
    return Rules;
}

constexpr tavro::MatchRules WithRevision(std::uint8_t Revision) {
    tavro::MatchRules Rules = kDefaultCampaignRules;
    Rules.gameplayRevision = Revision;
    return Rules;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HolderRefusedCreation,
    ::testing::Values(FRefusedCreation{"WorldKindZero", 0, kDefaultCampaignRules,
                                       "Campaign world-map selection is invalid."},
                      FRefusedCreation{"WorldKindThree", 3, kDefaultCampaignRules,
                                       "Campaign world-map selection is invalid."},
                      FRefusedCreation{"FinalEraTwo", 1, WithFinalEra(2), kEraOneRefusal},
                      FRefusedCreation{"RevisionTwenty", 1, WithRevision(20), kEraOneRefusal},
                      // The era check comes before the world check.
                      FRefusedCreation{"FinalEraTwoAndWorldKindZero", 0, WithFinalEra(2), kEraOneRefusal}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(HolderCreation, TheEraOneRefusalComesBeforeAnyCoreWork) {
    FTavroCampaignSession Holder;
    // No campaign exists to fall back on here, so the replay text shows that nothing half-built
    // was left behind.
    EXPECT_FALSE(Holder.CreateCampaign(909, 14, 2, 1, 2, 1, WithFinalEra(2)));
    EXPECT_FALSE(Holder.IsCampaignRunning());
    EXPECT_EQ(Holder.GetStatusText(), kEraOneRefusal);
    EXPECT_EQ(Holder.GetReplayStatusText(), "Replay: not available");
}

TEST(HolderCreation, ACampaignOfOnePeopleNeedsNoRival) {
    FTavroCampaignSession Holder;
    // The third argument is the number of peoples, here 1 instead of 2.
    ASSERT_TRUE(Holder.CreateCampaign(909, 14, 1, 1, 2, 1, kDefaultCampaignRules)) << Holder.GetStatusText();
    EXPECT_EQ(RecordOf(Holder).Player.Civilization, 1);
}

TEST(HolderCreation, VerifyingTheReplayNeedsACampaignAndMatchesAfterPlay) {
    FTavroCampaignSession Holder;
    EXPECT_FALSE(Holder.VerifyReplay());
    EXPECT_EQ(Holder.GetStatusText(), "Start a campaign before verifying its replay.");

    ASSERT_TRUE(CreateStartupCampaign(Holder));
    Holder.Submit(tavro::EndTurnPayload{});
    Holder.Submit(tavro::EndTurnPayload{});
    // A command makes the earlier replay result stale, and it stays so until the replay is
    // verified again.
    EXPECT_EQ(Holder.GetReplayStatusText(), "Replay: NOT VERIFIED since the latest command");
    EXPECT_TRUE(Holder.VerifyReplay());
    // Two setup commands and two ended turns make 4 commands, of which 2 are turn boundaries.
    EXPECT_EQ(Holder.GetReplayStatusText(), "Replay: MATCH · 4 commands · 2 turn boundaries");
    EXPECT_EQ(RecordOf(Holder).ReplayCheck.commandCount, 4u);
}

TEST(HolderCreation, ANewCampaignReplacesTheRunningOneWhole) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    // A turn is played first so that the turn of 0 checked below can come only from the new
    // campaign.
    Holder.Submit(tavro::EndTurnPayload{});
    ASSERT_TRUE(Holder.CreateCampaign(910, 12, 2, 2, 4, 1, kDefaultCampaignRules));
    EXPECT_EQ(Holder.GetPresentation().turn, 0u);
    EXPECT_EQ(RecordOf(Holder).Difficulty, 4);
    EXPECT_EQ(RecordOf(Holder).EventFeed.back().rfind("MATCH SETUP: Chill\nWhy: Rivals never start wars", 0),
              0u);
    EXPECT_EQ(Holder.GetStatusText(), "Persia campaign 910 ready — select a population to found.");
}

} // namespace
} // namespace tavro::saga::test
