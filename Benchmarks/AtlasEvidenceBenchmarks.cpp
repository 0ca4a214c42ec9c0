/*
 * Times how the evidence panel answers a changed search text over 2000 generated records held in
 * memory. The records are built and sorted first; the panel then receives the browser by pointer
 * and the index through a callback. Each iteration sends a text to the panel's search handler and
 * reads the result count back from the browser, the state both sides share.
 */
#include "TavroSaga/Atlas/TavroEvidencePanel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

using namespace tavro::saga;

// Two thousand historical entries of the pack's shape: claims, web and print citations, regions, links.
FTavroAtlasIndex EvidenceRecords() {
    FTavroAtlasIndex Index;
    for (int Number = 0; Number < 2000; ++Number) {
        const std::string Suffix = std::to_string(Number);
        FTavroAtlasEntry Entry;
        Entry.Id = "history.generated-" + Suffix;
        // 7919 shares no factor with 2000, so the titles take every number from 0 to 1999 once,
        // but out of order: records 0, 1 and 2 get 0, 1919 and 1838.
        Entry.Title = "Generated entry " + std::to_string((Number * 7919) % 2000);
        Entry.EntryType = Number % 3 == 0 ? "military_event" : "settlement";
        Entry.Summary = "Greek cities of Ionia rose against Persian rule in the year " + Suffix + ".";
        // Each record spans a hundred years. Record 650 has remainder 50 and runs from -750 to
        // -650; starts stay between -800 and -201.
        Entry.StartYear = -800 + Number % 600;
        Entry.EndYear = -700 + Number % 600;
        Entry.Regions = {"Ionia", Number % 2 == 0 ? "Caria" : "Lydia"};
        Entry.Review.State = "approved";
        for (int I = 0; I < 4; ++I) {
            Entry.Claims.push_back({"claim-" + std::to_string(I),
                                    "The Ionian cities rose against the satrap.",
                                    I % 2 == 0 ? "literary_source" : "archaeology",
                                    {"cite-" + std::to_string(I % 3)}});
        }
        for (int I = 0; I < 3; ++I) {
            FTavroAtlasCitation Citation;
            Citation.Id = "cite-" + std::to_string(I);
            Citation.Kind = I == 2 ? "inscription" : "book";
            Citation.Title = "Histories, book " + std::to_string(I + 1);
            Citation.IdentifierType = "url";
            Citation.Identifier = "https://example.org/histories/" + Suffix + "/" + std::to_string(I);
            Entry.Citations.push_back(std::move(Citation));
        }
        // Wrapping at 2000 makes every link name an existing record: 1999 points to 0 here and to
        // 1 below. Links go by id, so the sort after the loop leaves them intact.
        Entry.Relationships = {{"history.generated-" + std::to_string((Number + 1) % 2000), "next"}};
        Entry.MechanicLinks = {"history.generated-" + std::to_string((Number + 2) % 2000)};
        Index.Entries.push_back(std::move(Entry));
    }
    std::stable_sort(Index.Entries.begin(), Index.Entries.end(), AtlasEntryLess);
    return Index;
}

// One keystroke in the search box: the query over every record, the sort, the first hundred rows and
// the selected record's web sources and linked pages, all rebuilt.
void BM_EvidenceSearchKeystroke(benchmark::State& State) {
    // The index and the browser are declared before the panel and so outlive it; the panel is
    // given a pointer to one and a lambda that captures the other by reference.
    const FTavroAtlasIndex Index = EvidenceRecords();
    FTavroEvidenceBrowser Browser;
    auto Panel = STavroEvidencePanel::Create(
        STavroEvidencePanel::FArguments().Browser(&Browser).AtlasIndex([&Index] { return &Index; }));
    Panel->ShowEvidenceTimeline();
    // Alternating two texts makes every call a real change of the search. Apart from case, both
    // occur in every generated title, so the result list stays long.
    bool bLonger = false;
    for (auto _ : State) {
        Panel->OnEvidenceSearchChanged(bLonger ? "generated e" : "generated");
        bLonger = !bLonger;
        benchmark::DoNotOptimize(Browser.GetResultCount());
    }
    State.counters["results"] = Browser.GetResultCount();
}
BENCHMARK(BM_EvidenceSearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
