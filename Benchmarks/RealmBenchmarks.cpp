/*
 * Times two pieces of the realm's interface: a full rebuild of the treasury ledger's rows, and
 * banner updates that bring the same rows again. Both widgets are filled with made-up data and
 * called directly, without a window or a campaign.
 */
#include "TavroSaga/Realm/TavroSettlementBanner.h"
#include "TavroSaga/Realm/TavroTreasuryLedgerScreen.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace tavro::saga {
namespace {

// Goal: the ledger's rows are built again from the holder's 4096 lines in under 10 ms.
void BM_LedgerRebuildOf4096Lines(benchmark::State& State) {
    std::vector<FTavroLedgerLine> Lines;
    // The remainders spread the lines over nine kinds and seven values of the fifth field:
    // sequence 10 gives kind 1, third field 3, fifth field 3 and amount 1010.
    for (std::uint64_t Sequence = 0; Sequence < 4096; ++Sequence) {
        const auto Kind = static_cast<ETavroLedgerKind>(Sequence % 9);
        Lines.push_back({Sequence, Sequence, Sequence / 3, Kind, Sequence % 7, 1000 + Sequence,
                         "Changed city priority (settlement 8)"});
    }
    // The screen gets a pointer to Lines, not a copy, so Lines is declared first and outlives it.
    auto Screen =
        platform::makeWidget<STavroTreasuryLedgerScreen>(STavroTreasuryLedgerScreen::Arguments()
                                                             .Totals([] { return FTavroTreasuryTotals{}; })
                                                             .Lines([&Lines] { return &Lines; })
                                                             .Generation([] { return std::uint64_t{1}; }));
    for (auto _ : State) {
        Screen->Rebuild();
        benchmark::DoNotOptimize(Screen->GetRowCount());
    }
}
BENCHMARK(BM_LedgerRebuildOf4096Lines)->Unit(benchmark::kMillisecond);

// Goal: 1,000 banner updates whose formations did not change take under 0.2 ms: the list is left alone.
void BM_ThousandBannerUpdatesWithUnchangedRows(benchmark::State& State) {
    const std::vector<FTavroBannerUnitRow> Rows{
        {10, "Warband", 100, 1, 3, "Frontline", 0},
        {11, "Warband", 80, 1, 3, "Frontline", 4},
        {12, "Archer", 90, 2, 2, "Support", 4},
        {13, "Slingers", 70, 2, 2, "Support", 0},
    };
    auto Banner = platform::makeWidget<STavroSettlementBanner>(STavroSettlementBanner::Arguments());
    const STavroSettlementBanner::FLinkUnits Link = [](tavro::EntityId, tavro::EntityId, bool) {};
    // The rows are set once beforehand, so even the first timed update finds them unchanged.
    Banner->SetUnitRows(std::vector<FTavroBannerUnitRow>(Rows), {}, Link);
    std::vector<std::vector<FTavroBannerUnitRow>> Updates;
    for (auto _ : State) {
        State.PauseTiming();
        // Each update is moved into the banner, so a thousand fresh copies are needed per
        // iteration; they are made off the clock.
        Updates.assign(1000, Rows);
        State.ResumeTiming();
        for (std::vector<FTavroBannerUnitRow>& Update : Updates) {
            Banner->SetUnitRows(std::move(Update), {}, Link);
        }
        benchmark::DoNotOptimize(Banner->GetUnitRows().size());
    }
}
BENCHMARK(BM_ThousandBannerUpdatesWithUnchangedRows)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavro::saga
