/*
 * Checks the session's read accessors against a real campaign: first just after start-up, then
 * after a city was founded and a Warband trained, and last with treasury figures written straight
 * into the record. Expected ids are taken from the presentation snapshot where possible, so the
 * accessors and the snapshot must agree.
 */
#include "QueriesCampaignFixture.h"

#include <string>

namespace tavro::saga::test {
namespace {

TEST(QueriesCampaign, TheStartupCampaignAnswersFromItsRecord) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    ASSERT_TRUE(Holder.IsCampaignRunning());
    const tavro::EntityId Party = Holder.GetFirstSettlerPartyId();
    const tavro::presentation_v9::PresentationSnapshot& Snapshot = Holder.GetPresentation();
    ASSERT_EQ(Snapshot.explorers.size(), 1u);
    EXPECT_EQ(Party, Snapshot.explorers.front().id);
    EXPECT_EQ(Holder.GetSettlerPartyHex(Party), Snapshot.explorers.front().location);
    EXPECT_TRUE(Holder.HasSettlerParty());
    EXPECT_TRUE(Holder.IsSettlerParty(Party));
    // Guards against 0, the "no party" answer, being matched as if it were an id.
    EXPECT_FALSE(Holder.IsSettlerParty(0)) << "id 0 is no party even with a party listed";
    EXPECT_FALSE(Holder.IsSupplyCaravan(Party));
    EXPECT_EQ(Holder.GetMapRadius(), 14);
    EXPECT_EQ(Holder.GetTurn(), 0u);
    EXPECT_EQ(Holder.GetDifficulty(), 2);
    EXPECT_EQ(Holder.GetWorldKind(), 1);
    EXPECT_EQ(Holder.GetPlayerCivilization().Civilization, 1);
    EXPECT_EQ(Holder.GetPlayerCivilization().Polity, Snapshot.playerPolity);
    EXPECT_EQ(Holder.GetRivalCivilization().Civilization, 2);
    EXPECT_NE(Holder.GetRivalCivilization().Polity, 0u);
    EXPECT_FALSE(Holder.IsAtWar());
}

TEST(QueriesCampaign, ACityAndItsWarband) {
    FoundedCampaign Campaign;
    FoundAndTrain(Campaign);
    // An ASSERT inside FoundAndTrain leaves that helper but not this test, and the helper can also
    // return without a Warband. This check stops the test before the queries below run on id 0.
    ASSERT_NE(Campaign.Warband, 0u);
    const FTavroCampaignSession& Holder = Campaign.Holder;
    ASSERT_EQ(Holder.GetPresentation().settlements.size(), 1u);
    EXPECT_EQ(Campaign.City, Holder.GetPresentation().settlements.front().id);
    EXPECT_EQ(Holder.GetCityName(Campaign.City), "Athens");
    EXPECT_FALSE(Holder.HasSettlerParty());
    // Founding used up the settler party, so the lookup falls back to 0.
    EXPECT_EQ(Holder.GetFirstSettlerPartyId(), 0u);
    EXPECT_GT(Holder.GetTurn(), 0u);

    EXPECT_EQ(Holder.GetUnitType(Campaign.Warband), 1);
    EXPECT_EQ(Holder.GetUnitName(Campaign.Warband), "Warband");
    EXPECT_EQ(Holder.GetUnitAttackRange(Campaign.Warband), 1);
    EXPECT_EQ(Holder.GetUnitDomain(Campaign.Warband), 1);
    // Range 1 covers distance 1 alone: distance 0 is refused as well as 2.
    const struct {
        std::int32_t Distance;
        bool Within;
    } Reaches[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& Reach : Reaches) {
        EXPECT_EQ(Holder.IsWithinAttackRange(Campaign.Warband, Reach.Distance), Reach.Within)
            << Reach.Distance;
    }
    // A city id names no unit, so the fallback name comes back.
    EXPECT_EQ(Holder.GetUnitName(Campaign.City), "Unknown Unit");

    EXPECT_EQ(Holder.FindRetreatStatus(Campaign.Warband).Value.unit, Campaign.Warband);
    EXPECT_EQ(Holder.FindRestForecast(Campaign.Warband).Found, 1);
    // Each lookup is also asked with the other kind of id, which must give Found 0 and not a
    // neighbouring record.
    EXPECT_EQ(Holder.FindRestForecast(Campaign.City).Found, 0);
    EXPECT_EQ(Holder.FindSettlementOccupation(Campaign.City).Value.settlement, Campaign.City);
    EXPECT_EQ(Holder.FindSettlementOccupation(Campaign.Warband).Found, 0);
    const tavro::FocusOption* Learning = Holder.FindCityResearchBenefit(Campaign.City, 5);
    // The result is a pointer that is null for an unknown city or focus, as the two checks further
    // down show, so it must be tested before it is read.
    ASSERT_NE(Learning, nullptr);
    EXPECT_EQ(Learning->focus, 5);
    EXPECT_EQ(Holder.FindCityResearchBenefit(0, 5), nullptr);
    EXPECT_EQ(Holder.FindCityResearchBenefit(Campaign.City, 9), nullptr);

    // Total income must stay the exact sum of its three sources.
    EXPECT_EQ(Holder.GetIncomePerTurn(),
              Holder.GetLocalCommerceIncome() + Holder.GetMarketIncome() + Holder.GetCaravanIncomePerTurn());
    EXPECT_GT(Holder.GetTreasuryGold(), 0u);
    EXPECT_EQ(Holder.GetTotalGoldSpent(), 0u) << "nothing was bought";
}

} // namespace
} // namespace tavro::saga::test

namespace tavro::saga::test {
namespace {

TEST(QueriesCampaign, GoldSpentIsWhatWasEarnedAndIsNoLongerHeld) {
    const struct {
        const char* Name;
        std::uint64_t Balance;
        std::uint64_t Spent;
    } Cases[] = {
        {"part of the earnings spent", 4, 6}, {"nothing spent", 10, 0}, {"more held than earned", 25, 0}};
    for (const auto& Case : Cases) {
        // A new campaign for each row keeps one row's edited treasury out of the next.
        FTavroCampaignSession Holder;
        ASSERT_TRUE(CreateStartupCampaign(Holder));
        EditRecord(Holder, [&](FTavroCampaignState& Record) {
            // Earnings are 3 + 2 + 5 = 10 in every row, and spending is earnings less balance: 10
            // - 4 = 6 and 10 - 10 = 0. With 25 held the difference would be negative, which the
            // unsigned result cannot hold, so the answer has to stop at 0.
            Record.Treasury.balance = Case.Balance;
            Record.Treasury.settledTradeGold = 3;
            Record.Treasury.marketGoldEarned = 2;
            Record.Treasury.localCommerceGoldEarned = 5;
        });
        EXPECT_EQ(Holder.GetTotalGoldEarned(), 10u) << Case.Name;
        EXPECT_EQ(Holder.GetTotalGoldSpent(), Case.Spent) << Case.Name;
    }
}

} // namespace
} // namespace tavro::saga::test
