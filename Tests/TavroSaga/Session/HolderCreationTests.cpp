#include "HolderFixture.h"

#include <gtest/gtest.h>

namespace tavro::saga::test {
namespace {

TEST(HolderCreation, AFreshHolderRunsNoCampaign) {
    const FTavroCampaignSession Holder;
    EXPECT_FALSE(Holder.IsCampaignRunning());
    EXPECT_EQ(Holder.GetStatusText(), "No campaign is running.");
    EXPECT_EQ(Holder.GetReplayStatusText(), "Replay: not available");
    EXPECT_EQ(Holder.GetRevision(), 0u);
    EXPECT_EQ(RecordOf(Holder).NextNoticeId, -1);
    EXPECT_EQ(RecordOf(Holder).EventWindow, 4096u);
}

TEST(HolderCreation, TheStartupCampaignHoldsTheWorldAndTheMatchSetupOnly) {
    FTavroCampaignSession Holder;
    CreateStartupCampaign(Holder);
    ASSERT_TRUE(Holder.IsCampaignRunning()) << Holder.GetStatusText();
    const FTavroCampaignState& Record = RecordOf(Holder);
    EXPECT_EQ(Record.ReplayCheck.commandCount, 2u);
    EXPECT_EQ(Record.ReplayCheck.mismatch, 0);
    EXPECT_EQ(Holder.GetReplayStatusText(), "Replay: MATCH · 2 commands · 0 turn boundaries");
    EXPECT_EQ(Holder.GetStatusText(), "Greece campaign 909 ready — select a population to found.");
    ASSERT_FALSE(Record.EventFeed.empty());
    EXPECT_EQ(Record.EventFeed.back(),
              "MATCH SETUP: Standard\nWhy: Normal aggression; standard walls and production, 3-warband "
              "recruitment target. Every match starts at peace.");
    EXPECT_GT(Record.EventFeed.size(), 1u) << "the world and seeding events come first";
    EXPECT_NE(Holder.GetRevision(), 0u);
    EXPECT_EQ(Record.Player.Civilization, 1);
    EXPECT_EQ(Record.Rival.Civilization, 2);
    EXPECT_EQ(Record.Difficulty, 2);
    EXPECT_EQ(Record.WorldKind, 1);
}

} // namespace
} // namespace tavro::saga::test
