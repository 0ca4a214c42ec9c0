#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/UI/DrawList.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/WidgetHost.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tavro::saga;

constexpr tavro::EntityId kCapital = 8;
constexpr tavro::EntityId kFirstWarband = 10;

// The default campaign played to turn 3: the capital founded where the settlers stand, its first Warband out.
std::unique_ptr<ATavroPlayerController> PlayedCampaignController() {
    auto Controller = std::make_unique<ATavroPlayerController>();
    FTavroCampaignSession& Holder = *Controller->GetCampaignSession();
    if (!Holder.CreateCampaign(909, 14, 2, 1, 2, 1, kDefaultCampaignRules) ||
        !Holder.Submit(tavro::FoundSettlementPayload{Holder.GetFirstSettlerPartyHex()}) ||
        !Holder.Submit(tavro::SetProjectPayload{kCapital, 1})) {
        return nullptr;
    }
    while (Holder.IsCampaignRunning() && Holder.GetPresentation().turn < 3) {
        Holder.Submit(tavro::EndTurnPayload{});
    }
    return Controller;
}

// One layout and paint of the whole shell at 1920 x 1080 over the played campaign, set up by Open.
template <typename Open> void LayoutAndPaintWith(benchmark::State& State, Open&& OpenPanels) {
    SetInterfaceTextureLoader({});
    auto Fonts = tavro::platform::FontLibrary::open();
    auto Controller = PlayedCampaignController();
    if (!Fonts.ok() || !Controller) {
        State.SkipWithError("no fonts or no campaign");
        return;
    }
    auto FontLibrary = std::move(Fonts).value();
    auto Shell = STavroGameShell::Create(
        STavroGameShell::FArguments().OwnerController(Controller.get()).bShowMenu(false));
    Controller->Shell = Shell;
    OpenPanels(*Controller, *Shell);
    tavro::platform::WidgetHost Host(*FontLibrary);
    Host.setViewportSize({1920, 1080});
    Host.addLayer(Shell, 100);
    tavro::platform::DrawList List;
    for (auto _ : State) {
        List.clear();
        Host.paint(List);
        benchmark::DoNotOptimize(List.elements().data());
    }
}

// The command card of a Warband linked with two others, its retreat stepper open. Target: under 2 ms.
void BM_LayoutAndPaintShellWithTheCardOfALinkedUnit(benchmark::State& State) {
    LayoutAndPaintWith(State, [](ATavroPlayerController& Controller, STavroGameShell& Shell) {
        Controller.SelectUnit(kFirstWarband, false);
        Controller.LinkUnitsAsGroup({kFirstWarband, 9001, 9002});
        Shell.SetRetreatStepperShown(true);
    });
}
BENCHMARK(BM_LayoutAndPaintShellWithTheCardOfALinkedUnit)->Unit(benchmark::kMicrosecond);

// The city dashboard of the capital with a full production queue. Target: under 2 ms.
void BM_LayoutAndPaintShellWithTheCityDashboard(benchmark::State& State) {
    LayoutAndPaintWith(State, [](ATavroPlayerController& Controller, STavroGameShell& Shell) {
        for (int Entry = 0; Entry < 10; ++Entry) {
            Controller.EditProductionQueue(kCapital, 4);
        }
        Shell.SelectCity(kCapital);
    });
}
BENCHMARK(BM_LayoutAndPaintShellWithTheCityDashboard)->Unit(benchmark::kMicrosecond);

// The city decisions screen of the capital. Target: under 2 ms.
void BM_LayoutAndPaintShellWithTheCityDecisions(benchmark::State& State) {
    LayoutAndPaintWith(
        State, [](ATavroPlayerController&, STavroGameShell& Shell) { Shell.SetInspectedCity(kCapital); });
}
BENCHMARK(BM_LayoutAndPaintShellWithTheCityDecisions)->Unit(benchmark::kMicrosecond);

} // namespace
