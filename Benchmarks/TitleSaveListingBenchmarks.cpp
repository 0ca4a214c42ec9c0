#include "OwnSaveFolder.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Research/TavroDefaultCampaignRules.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Storage/TavroSaveFileWriting.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"

#include "Platform/UI/DrawList.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/WidgetHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace tavro::saga;

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kMostFrames = 600;

double MillisecondsSince(std::chrono::steady_clock::time_point Start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
}

// Target: no frame over 100 ms. The title page opened over a save folder of its own holding ten named
// saves and a 256 MiB autosave (its header a real save's, the rest a sparse hole, made here and removed
// with the folder): each frame ticks and paints the shell at 1920 x 1080 until the listing has landed.
// Reports the longest frame and the frames the listing took to land.
void BM_TitlePageOverTenSavesAndA256MiBFile(benchmark::State& State) {
    const tavro::bench::OwnSaveFolder Saves;
    SetInterfaceTextureLoader(
        [](std::string_view) { return std::shared_ptr<const tavro::platform::UiImage>(); });
    auto Fonts = tavro::platform::FontLibrary::open();
    auto Controller = std::make_unique<ATavroPlayerController>();
    if (!Fonts.ok() ||
        !Controller->GetCampaignSession()->CreateCampaign(909, 14, 2, 1, 2, 1, kDefaultCampaignRules)) {
        State.SkipWithError("no fonts or no campaign");
        return;
    }
    Controller->bCampaignStarted = true;
    std::vector<std::uint8_t> Image;
    std::string Error;
    if (!Controller->BuildSaveImage("Listed", Image)) {
        State.SkipWithError(Controller->StatusText.c_str());
        return;
    }
    for (int Named = 0; Named < 10; ++Named) {
        if (!WriteCampaignSave("campaign-" + std::to_string(Named), Image, true, Error, Saves.path)) {
            State.SkipWithError(Error.c_str());
            return;
        }
    }
    const std::string Big = SaveFilePath(Saves.path, kAutosaveId);
    if (!WriteCampaignSave(std::string(kAutosaveId), Image, true, Error, Saves.path)) {
        State.SkipWithError(Error.c_str());
        return;
    }
    std::filesystem::resize_file(Big, kMostSaveFileBytes);

    auto Shell = STavroGameShell::Create(
        STavroGameShell::FArguments().OwnerController(Controller.get()).bShowMenu(true));
    Controller->Shell = Shell;
    std::unique_ptr<tavro::platform::FontLibrary> Library = std::move(Fonts).value();
    tavro::platform::WidgetHost Host(*Library);
    Host.setViewportSize({1920, 1080});
    Host.addLayer(Shell, 100);
    tavro::platform::DrawList List;
    double Longest = 0;
    int Frames = 0;
    for (auto _ : State) {
        Shell->WaitForSaveList();
        Frames = 0;
        // The frame the title opens on lists the folder again; the later frames run until the rows land.
        for (bool bListing = true; bListing && Frames < kMostFrames; ++Frames) {
            const auto Start = std::chrono::steady_clock::now();
            if (Frames == 0) {
                Shell->OpenTitleMenu();
            }
            Host.tick(kFrameSeconds);
            List.clear();
            Host.paint(List);
            benchmark::DoNotOptimize(List.elements().data());
            Longest = std::max(Longest, MillisecondsSince(Start));
            bListing = Shell->IsListingSaves();
        }
        if (Shell->GetSaveList().size() != 11 || Shell->GetContinueSaveId() != kAutosaveId) {
            State.SkipWithError("the title does not list the folder");
            break;
        }
    }
    State.counters["longest frame ms"] = Longest;
    State.counters["frames to land"] = Frames;
    if (Longest > 100) {
        const std::string Over = "a frame took " + std::to_string(Longest) + " ms, over 100 ms";
        State.SkipWithError(Over.c_str());
    }
    Controller->Shell.reset();
    SetInterfaceTextureLoader({});
}
BENCHMARK(BM_TitlePageOverTenSavesAndA256MiBFile)->Unit(benchmark::kMillisecond);

} // namespace
