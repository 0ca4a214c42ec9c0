#include "TavroSaga/Controller/TavroBackgroundLoad.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Controller/TavroSaveSidecar.h"
#include "TavroSaga/Research/TavroDefaultCampaignRules.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Storage/TavroSaveFileWriting.h"

#include "Session/CampaignSession.h"
#include "Session/HistoryOpening.h"
#include "Session/SaveFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace {

using tavro::saga::FTavroCampaignSession;

constexpr std::uint8_t kAuthoredWorld = 2;
constexpr std::uint64_t kTurns = 150;

// The authored map played 150 turns: the capital founded, Warbands trained whenever the city stands idle,
// every turn ended; saved with the payload of an empty controller.
const std::vector<std::uint8_t>& PlayedSave() {
    static const std::vector<std::uint8_t> Image = [] {
        FTavroCampaignSession Holder;
        if (!Holder.CreateCampaign(909, 14, 2, 1, 2, kAuthoredWorld, tavro::saga::kDefaultCampaignRules)) {
            throw std::runtime_error(Holder.GetStatusText());
        }
        Holder.Submit(tavro::FoundSettlementPayload{Holder.GetPresentation().explorers.front().location});
        const tavro::EntityId Capital = Holder.GetCampaignState()->LastCommandValue;
        while (Holder.IsCampaignRunning() && Holder.GetPresentation().turn < kTurns) {
            Holder.Submit(tavro::SetProjectPayload{Capital, 1});
            if (!Holder.Submit(tavro::EndTurnPayload{})) {
                break;
            }
        }
        tavro::SessionStatus Status;
        std::vector<std::uint8_t> Saved;
        if (!Holder.SerializeSave(Status,
                                  {"Benchmark", "Tavro Saga / bench", 1766000000,
                                   tavro::saga::WriteSaveSidecar(tavro::saga::FTavroSaveSidecar{})},
                                  Saved)) {
            throw std::runtime_error(std::string(Status.text()));
        }
        return Saved;
    }();
    return Image;
}

double Seconds(std::chrono::steady_clock::time_point Since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Since).count();
}

// Target: the worker's whole load (reading the file, the verified load, the holder's refresh and the
// payload's checks) within 50 ms of the core's own verified load of the same save, measured in this run.
void WorkerLoadOverCoreLoad(benchmark::State& Bench) {
    const std::vector<std::uint8_t>& Image = PlayedSave();
    const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "tavro-load-bench";
    std::filesystem::create_directories(Folder);
    std::string Error;
    if (!tavro::saga::WriteCampaignSave("campaign-bench", Image, true, Error, Folder.string())) {
        Bench.SkipWithError(Error.c_str());
        return;
    }
    double CoreSeconds = 1e9;
    for (int Round = 0; Round < 3; ++Round) {
        const auto Start = std::chrono::steady_clock::now();
        tavro::CampaignSession Handle;
        tavro::SaveMetadata Metadata;
        std::vector<std::uint8_t> Payload;
        if (Handle.loadVerifiedSave(Image, Metadata, Payload, nullptr, nullptr).code != 0) {
            Bench.SkipWithError("the core refused the save");
            return;
        }
        CoreSeconds = std::min(CoreSeconds, Seconds(Start));
    }
    // The fastest of each, so that one slow round of either does not decide.
    double WorkerSeconds = 1e9;
    for (auto _ : Bench) {
        const auto Start = std::chrono::steady_clock::now();
        tavro::saga::FTavroPendingLoad Pending;
        tavro::saga::FTavroLoadResult Result =
            tavro::saga::LoadCampaignInBackground("campaign-bench", Folder.string(), Pending);
        WorkerSeconds = std::min(WorkerSeconds, Seconds(Start));
        if (Result.Session == nullptr) {
            Bench.SkipWithError(Result.Error.c_str());
            break;
        }
    }
    std::filesystem::remove_all(Folder);
    Bench.counters["bytes"] = static_cast<double>(Image.size());
    Bench.counters["coreMs"] = CoreSeconds * 1e3;
    Bench.counters["overCoreMs"] = (WorkerSeconds - CoreSeconds) * 1e3;
}
BENCHMARK(WorkerLoadOverCoreLoad)->Iterations(3)->Unit(benchmark::kMillisecond);

// Target: under 5 ms for the game thread's install of a loaded campaign, without a map to rebuild.
void GameThreadInstall(benchmark::State& Bench) {
    const std::vector<std::uint8_t>& Image = PlayedSave();
    tavro::platform::TaskPool Inline(0);
    tavro::saga::ATavroPlayerController Controller;
    for (auto _ : Bench) {
        Bench.PauseTiming();
        auto Pending = std::make_shared<tavro::saga::FTavroPendingLoad>();
        Pending->Result = tavro::platform::submitTask(
            Inline, [&Image, Pending] { return tavro::saga::LoadCampaignFromImage(Image, *Pending); });
        Controller.PendingLoad = Pending;
        Bench.ResumeTiming();
        Controller.CompleteCampaignLoad();
        if (Controller.HasPendingLoad() || !Controller.GetCampaignSession()->IsCampaignRunning()) {
            Bench.SkipWithError(Controller.StatusText.c_str());
            break;
        }
    }
}
BENCHMARK(GameThreadInstall)->Iterations(5)->Unit(benchmark::kMillisecond);

// Part of the worker's load above: the check of the history's opening before anything replays.
void HistoryOpeningCheck(benchmark::State& Bench) {
    const std::vector<std::uint8_t>& Image = PlayedSave();
    for (auto _ : Bench) {
        const tavro::SaveContents Contents = tavro::readSaveHeader(Image);
        const tavro::ReplayRecord Record = tavro::readReplayRecord(Contents.replayBlock);
        benchmark::DoNotOptimize(tavro::historyOpensOnSavedCampaign(Record, Contents.stateBlock));
    }
}
BENCHMARK(HistoryOpeningCheck)->Unit(benchmark::kMillisecond);

} // namespace
