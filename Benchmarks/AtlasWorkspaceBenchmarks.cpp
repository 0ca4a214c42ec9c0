/*
 * Times the construction of the Atlas workspace and its response to a keystroke, over the
 * repository's pack and over a thousand generated entries. Both indexes are function-local
 * statics, built on first use and kept until the program ends, so workspaces and browse states can
 * hold plain pointers to them. Keystrokes are measured at two depths: the row filter called
 * directly on a prepared catalog, and a search text set through a live workspace's browser.
 */
#include "Platform/Base/FileSystem.h"
#include "TavroSaga/Atlas/TavroAtlasBrowser.h"
#include "TavroSaga/Atlas/TavroAtlasCatalog.h"
#include "TavroSaga/Atlas/TavroAtlasPackLoader.h"
#include "TavroSaga/Atlas/TavroAtlasSearch.h"
#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace tavro::saga;

// The pack is read on the first call and every later call returns the same object, so the
// benchmarks share one load. The lambda fills a local index, which lets the static itself be
// const.
const FTavroAtlasIndex& ShippedIndex() {
    static const FTavroAtlasIndex Index = [] {
        FTavroAtlasIndex Loaded;
        std::string Error;
        LoadAtlasBasePack(tavro::platform::fileSystem(), TAVRO_REPOSITORY_CONTENT_DIR, Loaded, Error);
        return Loaded;
    }();
    return Index;
}

// A thousand historical entries of a few claims each, in index order.
const FTavroAtlasIndex& GeneratedIndex() {
    static const FTavroAtlasIndex Index = [] {
        FTavroAtlasIndex Generated;
        // Every fifth number is a person, which gives 200 persons and 800 events. The number also
        // goes into the title, summary and alias, so no two entries have the same text there.
        for (int Number = 0; Number < 1000; ++Number) {
            FTavroAtlasEntry Entry;
            Entry.Id = "history.generated-" + std::to_string(Number);
            Entry.Title = "Generated entry " + std::to_string(Number);
            Entry.EntryType = Number % 5 == 0 ? "person" : "event";
            Entry.Summary = "Greek cities of Ionia rose against Persian rule in the year " + std::to_string(Number);
            Entry.Aliases = {"Revolt " + std::to_string(Number)};
            Entry.Regions = {"Ionia", "Caria"};
            for (int Claim = 0; Claim < 4; ++Claim) {
                Entry.Claims.push_back({"claim-" + std::to_string(Claim),
                                        "Miletus led the rising against the satrap, and the cities followed.",
                                        "literary_source",
                                        {}});
            }
            Generated.Entries.push_back(std::move(Entry));
        }
        std::sort(Generated.Entries.begin(), Generated.Entries.end(), AtlasEntryLess);
        return Generated;
    }();
    return Index;
}

// A value-initialised port: nothing here supplies a narrator to the workspace.
FTavroAtlasNarrationPort SilentNarration() { return {}; }

// The workspace lives for one iteration, so the measured time takes in its release as well as its
// creation.
void Construction(benchmark::State& State, const FTavroAtlasIndex& Index) {
    for (auto _ : State) {
        auto Workspace = STavroAtlasWorkspace::Create(
            STavroAtlasWorkspace::FArguments().AtlasIndex(&Index).Narration(SilentNarration()));
        benchmark::DoNotOptimize(Workspace.get());
    }
}

// The index is an argument and is therefore ready before Construction starts its loop; even the
// first benchmark to ask for it does not time the load.
void BM_AtlasConstructionShippedPack(benchmark::State& State) { Construction(State, ShippedIndex()); }
void BM_AtlasConstructionGeneratedPack(benchmark::State& State) { Construction(State, GeneratedIndex()); }

// One keystroke: filter, rank and sort every row of the catalog under a topic.
void Keystroke(benchmark::State& State, const FTavroAtlasIndex& Index, ETavroAtlasTopic Topic) {
    // The catalog is built once outside the loop, so only the work of a keystroke is timed, not
    // the gathering of rows from the index.
    const std::vector<FTavroAtlasCatalogRow> Catalog = BuildAtlasCatalog(&Index);
    FTavroAtlasBrowse Browse{&Index, Topic, ETavroAtlasStatusFilter::All, "ar"};
    // Kept across iterations so that refilling can reuse the storage of the previous pass.
    std::vector<std::int32_t> Rows;
    for (auto _ : State) {
        FillAtlasResultRows(Browse, Catalog, Rows);
        benchmark::DoNotOptimize(Rows.data());
    }
}

void BM_AtlasKeystrokeShippedUnits(benchmark::State& State) {
    Keystroke(State, ShippedIndex(), ETavroAtlasTopic::Units);
}
// Same catalog and search text as the Units run; only the topic differs, so comparing the two
// shows what the topic costs.
void BM_AtlasKeystrokeShippedResearch(benchmark::State& State) {
    Keystroke(State, ShippedIndex(), ETavroAtlasTopic::Research);
}
// The generated index holds historical entries alone, hence this topic for it.
void BM_AtlasKeystrokeGeneratedHistory(benchmark::State& State) {
    Keystroke(State, GeneratedIndex(), ETavroAtlasTopic::HistoryAndSources);
}

} // namespace

BENCHMARK(BM_AtlasConstructionShippedPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtlasConstructionGeneratedPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtlasKeystrokeShippedUnits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtlasKeystrokeShippedResearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtlasKeystrokeGeneratedHistory)->Unit(benchmark::kMicrosecond);

namespace {

// One keystroke's whole rebuild: the result buttons and the page's widgets, over the shipped pack.
void BM_AtlasKeystrokeRebuildsListAndPage(benchmark::State& State) {
    // One workspace serves all iterations, so its construction stays out of this timing.
    auto Workspace = tavro::saga::STavroAtlasWorkspace::Create(
        tavro::saga::STavroAtlasWorkspace::FArguments().AtlasIndex(&ShippedIndex()).Narration({}));
    // The text flips between "ar" and "a", starting with "ar", so each iteration changes the
    // search instead of setting the same text twice.
    bool bShort = false;
    for (auto _ : State) {
        Workspace->GetBrowser().SetSearchText(bShort ? "a" : "ar");
        bShort = !bShort;
    }
}

} // namespace

BENCHMARK(BM_AtlasKeystrokeRebuildsListAndPage)->Unit(benchmark::kMillisecond);
