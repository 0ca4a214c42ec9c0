#include "OwnSaveFolder.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Base/ProcessFlags.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/WidgetHost.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tavro::saga;

// The controller over the default campaign the game starts with.
std::unique_ptr<ATavroPlayerController> DefaultCampaignController() {
    auto Controller = std::make_unique<ATavroPlayerController>();
    if (!Controller->GetCampaignSession()->CreateCampaign(909, 14, 2, 1, 2, 1, kDefaultCampaignRules)) {
        return nullptr;
    }
    return Controller;
}

std::shared_ptr<STavroGameShell> MakeShell(ATavroPlayerController& Controller) {
    return STavroGameShell::Create(
        STavroGameShell::FArguments().OwnerController(&Controller).bShowMenu(false));
}

// What the paint benchmarks paint with: no interface textures (none ship), the fonts and the default
// campaign; the texture loader is put back when the benchmark ends.
struct PaintedShellRig {
    PaintedShellRig() {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const tavro::platform::UiImage>(); });
        if (auto Opened = tavro::platform::FontLibrary::open(); Opened.ok()) {
            Fonts = std::move(Opened).value();
        }
        Controller = DefaultCampaignController();
    }
    ~PaintedShellRig() { SetInterfaceTextureLoader({}); }
    PaintedShellRig(const PaintedShellRig&) = delete;
    PaintedShellRig& operator=(const PaintedShellRig&) = delete;

    bool Ready(benchmark::State& State) const {
        if (!Fonts || !Controller) {
            State.SkipWithError("no fonts or no campaign");
            return false;
        }
        return true;
    }

    std::unique_ptr<tavro::platform::FontLibrary> Fonts;
    std::unique_ptr<ATavroPlayerController> Controller;
};

// Target: under 3 ms. The shell lists the saves of a folder of its own, empty: the list over a full
// folder is measured beside the saves.
void BM_BuildShellOverTheDefaultCampaign(benchmark::State& State) {
    const tavro::bench::OwnSaveFolder Saves;
    SetInterfaceTextureLoader(
        [](std::string_view) { return std::shared_ptr<const tavro::platform::UiImage>(); });
    auto Controller = DefaultCampaignController();
    if (!Controller) {
        State.SkipWithError("the default campaign did not start");
        return;
    }
    for (auto _ : State) {
        auto Shell = MakeShell(*Controller);
        benchmark::DoNotOptimize(Shell.get());
    }
    SetInterfaceTextureLoader({});
}
BENCHMARK(BM_BuildShellOverTheDefaultCampaign)->Unit(benchmark::kMicrosecond);

// One layout and paint of the whole shell at 1920 x 1080. Target: under 1 ms.
void BM_LayoutAndPaintShellAt1080p(benchmark::State& State) {
    PaintedShellRig Rig;
    if (!Rig.Ready(State)) {
        return;
    }
    auto& Controller = Rig.Controller;
    auto Shell = MakeShell(*Controller);
    Controller->bTreasuryOpen = true; // the close button shows
    Shell->ShowHoverHint("Grassland · Food 2 · Production 1", {900, 500}, {1920, 1080});
    tavro::platform::WidgetHost Host(*Rig.Fonts);
    Host.setViewportSize({1920, 1080});
    Host.addLayer(Shell, 100);
    tavro::platform::DrawList List;
    for (auto _ : State) {
        List.clear();
        Host.paint(List);
        benchmark::DoNotOptimize(List.elements().data());
    }
}
BENCHMARK(BM_LayoutAndPaintShellAt1080p)->Unit(benchmark::kMicrosecond);

// The play HUD in full at 1920 x 1080: the top bar, the inspector, the Why Chronicle, then the notice strip
// with four notices in its place, every text bound and read at paint. Target: under 1 ms a paint.
void BM_LayoutAndPaintHudAt1080p(benchmark::State& State) {
    PaintedShellRig Rig;
    if (!Rig.Ready(State)) {
        return;
    }
    auto& Controller = Rig.Controller;
    FTavroCampaignSession& Holder = *Controller->GetCampaignSession();
    auto Record = Holder.TakeCampaignState();
    Record->Notices = {{1, "SUPPLY LOSSES", "Rations ran out.", 0},
                       {2, "Envoy arrived", "The rival sends word.", 0},
                       {3, "City founded", "A new city rises.", 0},
                       {4, "Bronze mastered", "The forges glow.", 0},
                       {5, "Units moved", "The march goes on.", 0}};
    Holder.InstallCampaignState(std::move(Record));
    auto Shell = MakeShell(*Controller);
    Controller->Shell = Shell;
    Controller->ToggleLeftPanel();
    tavro::platform::WidgetHost Host(*Rig.Fonts);
    Host.setViewportSize({1920, 1080});
    Host.addLayer(Shell, 100);
    tavro::platform::DrawList List;
    bool bChronicle = false;
    for (auto _ : State) {
        // Every other paint swaps the chronicle for the notice strip.
        bChronicle = Controller->ToggleRightPanel();
        List.clear();
        Host.paint(List);
        benchmark::DoNotOptimize(List.elements().data());
    }
    benchmark::DoNotOptimize(bChronicle);
}
BENCHMARK(BM_LayoutAndPaintHudAt1080p)->Unit(benchmark::kMicrosecond);

// The theme switch from the settings page: the whole shell rebuilt in the other palette, every page and
// panel with it, then one layout and paint at 1920 x 1080. The run counts as unattended, so the switch
// writes no settings file of the machine's, and the rebuilt title menu lists a save folder of its own.
// Target: under 10 ms.
void BM_ThemeSwitchRebuildAndPaintAt1080p(benchmark::State& State) {
    const tavro::bench::OwnSaveFolder Saves;
    PaintedShellRig Rig;
    if (!Rig.Ready(State)) {
        return;
    }
    auto& Controller = Rig.Controller;
    const bool bWasUnattended = tavro::platform::ProcessFlags::isUnattended();
    tavro::platform::ProcessFlags::setUnattendedForTesting(true);
    auto Shell = STavroGameShell::Create(
        STavroGameShell::FArguments().OwnerController(Controller.get()).bShowMenu(true));
    Controller->Shell = Shell;
    Shell->SetPage(ETavroShellPage::Settings);
    tavro::platform::WidgetHost Host(*Rig.Fonts);
    Host.setViewportSize({1920, 1080});
    Host.addLayer(Shell, 100);
    tavro::platform::DrawList List;
    bool bDark = false;
    for (auto _ : State) {
        bDark = !bDark;
        Shell->ApplyDarkMode(bDark);
        List.clear();
        Host.paint(List);
        benchmark::DoNotOptimize(List.elements().data());
    }
    Shell->ApplyDarkMode(false);
    Controller->Shell.reset();
    tavro::platform::ProcessFlags::setUnattendedForTesting(bWasUnattended);
}
BENCHMARK(BM_ThemeSwitchRebuildAndPaintAt1080p)->Unit(benchmark::kMillisecond);

} // namespace
