#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroArtEffectTexts.h"
#include "TavroSaga/Research/TavroArtHistoricalContext.h"
#include "TavroSaga/Research/TavroResearchDetailTexts.h"
#include "TavroSaga/Research/TavroResearchView.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tavro::saga;

// A campaign some way into Era Two: eight arts mastered, one under research, three planned.
FTavroResearchView MidGameView() {
    FTavroResearchView View = MakeResearchView();
    View.Plan = {"irrigation", "fermentation", "crop-rotation"};
    tavro::MatchRules Rules;
    Rules.eraPacing = 3;
    ApplyResearchSnapshot(View,
                          {"flintknapping", "watch-cairns", "trapping", "grain-cultivation", "bowyery",
                           "boundary-stones", "weaving", "herbal-lore"},
                          "copper-working", 17, 6, Rules);
    return View;
}

// One full browse of the tree: every art selected in turn with every text of the detail panel.
void BM_DetailTextsOfEveryArt(benchmark::State& State) {
    FTavroResearchView View = MidGameView();
    std::vector<std::string> Arts{std::string(TheHearthArtId)};
    for (const FTavroArtContent& Row : ArtContentTable()) {
        Arts.emplace_back(Row.Id);
    }
    // An Atlas that holds a short approved entry for every art.
    const FTavroResearchAtlasLookup Atlas = [](std::string_view) {
        return std::optional<FTavroResearchAtlasEntry>(
            FTavroResearchAtlasEntry{true, true, "A sourced summary."});
    };
    for (auto _ : State) {
        std::size_t Characters = 0;
        for (const std::string& Art : Arts) {
            SelectResearchArt(View, Art);
            Characters += GetDetailTitleText(View).size() + GetDetailHeaderText(View).size() +
                          GetResearchProgressText(View).size() + GetResearchPathText(View).size() +
                          GetUnlocksText(View).size() + GetLeadsToText(View).size() +
                          GetContextText(View, Atlas).size();
            benchmark::DoNotOptimize(GetDetailTitleColor());
        }
        benchmark::DoNotOptimize(Characters);
    }
    State.counters["arts"] = static_cast<double>(Arts.size());
}
BENCHMARK(BM_DetailTextsOfEveryArt)->Unit(benchmark::kMicrosecond);

} // namespace
