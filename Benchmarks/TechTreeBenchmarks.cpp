#include "TavroSaga/Research/TavroTechTreeBindings.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"
#include "TavroSaga/Research/TavroTechTreeWireRouting.h"

#include "Platform/UI/DrawList.h"
#include "Platform/UI/FixedMetricsFont.h"
#include "Platform/UI/WidgetHost.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tavro::saga;

// Every wire of the tree routed again, as each selection and refresh does, with a path lit.
void BM_RebuildTechTreeWires(benchmark::State& State) {
    FTavroResearchView View = MakeResearchView();
    ApplyResearchSnapshot(View, {"flintknapping", "trapping", "bowyery"}, "weaving", 4, 6,
                          tavro::kDefaultMatchRules);
    SelectResearchArt(View, "composite-bows");
    const FTavroArtIdSet Path = BuildSelectionPathSet(View);
    for (auto _ : State) {
        benchmark::DoNotOptimize(BuildTechTreeWires(View, Path));
    }
}
BENCHMARK(BM_RebuildTechTreeWires)->Unit(benchmark::kMillisecond);

// Layout and paint of the whole research screen into the draw list at the usual window size.
void BM_ResearchScreenLayoutAndPaint(benchmark::State& State) {
    tavro::platform::FixedMetricsFont Font;
    tavro::platform::WidgetHost Host(Font);
    Host.setViewportSize({1280, 720});
    auto Screen = tavro::platform::makeWidget<STavroTechTreeScreen>(STavroTechTreeScreen::FArguments());
    Host.addLayer(Screen, 0);
    Screen->SetResearchSnapshot({"flintknapping", "trapping", "bowyery"}, "weaving", 4, 6,
                                tavro::kDefaultMatchRules);
    Screen->SetResearchPlan({"herbal-lore"}, "");
    Screen->SelectArt("composite-bows");
    Host.tick(0.033f);
    tavro::platform::DrawList List;
    for (auto _ : State) {
        List.clear();
        Host.paint(List);
        benchmark::DoNotOptimize(List.elements().size());
    }
}
BENCHMARK(BM_ResearchScreenLayoutAndPaint)->Unit(benchmark::kMillisecond);

} // namespace
