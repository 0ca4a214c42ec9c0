/*
 * Checks three read-only queries of the campaign holder: city history text, procurement price and
 * ledger generation. Each test first asks an empty holder, then creates the startup campaign,
 * founds the capital and asks again. Where a test needs particular contents, it edits the record
 * directly or takes it out of the holder and installs it again, so the queries are seen to follow
 * the record that is installed now.
 */
#include "HolderFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

TEST(HolderCityQueries, TheHistoryJoinsItsLinesWithABlankLine) {
    FTavroCampaignSession Holder;
    EXPECT_EQ(Holder.GetCityHistoryText(kCapital), "No city is selected.") << "no campaign";
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    FoundCapitalAndTrainWarbands(Holder);
    EXPECT_EQ(Holder.GetCityHistoryText(0), "No city is selected.");

    const std::vector<std::pair<std::vector<std::string>, std::string>> Cases{
        {{"Founded.", "Grew to 2.", "Trained a Warband."}, "Founded.\n\nGrew to 2.\n\nTrained a Warband."},
        {{"Founded."}, "Founded."},
        {{}, "No observer-visible city history yet."},
    };
    // Every case replaces the capital's stored lines whole, so nothing carries over from the case
    // before. A lone line gets no separator, and an empty list gives the placeholder.
    for (const auto& [Lines, Text] : Cases) {
        EditRecord(Holder, [&](FTavroCampaignState& Record) { Record.CityHistories[kCapital] = Lines; });
        EXPECT_EQ(Holder.GetCityHistoryText(kCapital), Text);
    }
    // An id without a history entry reads like a city with an empty history, whereas id 0 means
    // that no city is selected.
    EXPECT_EQ(Holder.GetCityHistoryText(kCapital + 100), "No observer-visible city history yet.");
}

TEST(HolderCityQueries, TheProcurementPriceComesEvenWhenBuyingIsRefused) {
    FTavroCampaignSession Holder;
    EXPECT_EQ(Holder.QueryProcurement(kCapital), 0u) << "no campaign";
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    FoundCapitalAndTrainWarbands(Holder);
    const auto& City = Holder.GetPresentation().settlements.front();
    ASSERT_EQ(City.id, kCapital);
    // The remaining cost must be above zero. Otherwise the price expected below would be 0, the
    // same as the answer for no campaign or an unknown settlement, and the test would prove
    // nothing.
    ASSERT_GT(City.projectCost, City.projectProgress);
    EXPECT_FALSE(Holder.CanProcureProject(kCapital)) << "the arts that allow it are not mastered";
    // The price is twice the work still to do: a project costing 40 with 10 done would cost 60.
    EXPECT_EQ(Holder.QueryProcurement(kCapital), 2 * (City.projectCost - City.projectProgress));
    EXPECT_EQ(Holder.QueryProcurement(kCapital + 100), 0u) << "no such settlement";
}

TEST(HolderCityQueries, TheLedgerGenerationChangesWithTheLinesNotTheirCount) {
    FTavroCampaignSession Holder;
    EXPECT_TRUE(Holder.GetLedgerLines().empty());
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    FoundCapitalAndTrainWarbands(Holder);
    EndTurnsUntil(Holder, 4);
    ASSERT_FALSE(Holder.GetLedgerLines().empty());
    const std::uint64_t Before = Holder.GetLedgerGeneration();

    // Even an edit that changes nothing must move the generation, so a reader that kept the old
    // number knows to fetch the lines again.
    EditRecord(Holder, [](FTavroCampaignState&) {});
    const std::uint64_t AfterRoundTrip = Holder.GetLedgerGeneration();
    EXPECT_NE(AfterRoundTrip, Before) << "the record was away and came back";
    Holder.InstallCampaignState(nullptr);
    EXPECT_EQ(Holder.GetLedgerGeneration(), AfterRoundTrip) << "nothing was installed";

    // A load with as many lines, one of them different.
    std::unique_ptr<FTavroCampaignState> Record = Holder.TakeCampaignState();
    // Read while the record is out of the holder, so the check after the install shows that
    // installing moves the number by itself.
    const std::uint64_t WhileAway = Holder.GetLedgerGeneration();
    // Taken before the install, because the record pointer is empty once it has been moved from.
    const std::size_t Count = Record->Ledger.size();
    Record->Ledger.back().Amount += 1;
    Holder.InstallCampaignState(std::move(Record));
    EXPECT_NE(Holder.GetLedgerGeneration(), WhileAway);
    EXPECT_EQ(Holder.GetLedgerLines().size(), Count);

    // A command that leaves the lines as they are keeps the generation.
    const std::uint64_t Settled = Holder.GetLedgerGeneration();
    const std::vector<FTavroLedgerLine> Lines = Holder.GetLedgerLines();
    Holder.Submit(tavro::SetFocusPayload{kCapital, 1});
    // Both sides must agree: same generation with same lines, or new generation with new lines.
    // The check therefore holds whether or not this command touches the ledger.
    EXPECT_EQ(Holder.GetLedgerGeneration() == Settled, Holder.GetLedgerLines() == Lines);
}

} // namespace
} // namespace tavro::saga::test
