#include "NullMapServices.h"
#include "OwnSaveFolder.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Session/TavroSaveListing.h"
#include "TavroSaga/Storage/TavroSaveFileWriting.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"

#include "Platform/Base/FileSystem.h"
#include "Platform/Base/ProcessFlags.h"
#include "World/WorldMap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

namespace {

using tavro::saga::ATavroPlayerController;
using tavro::saga::FTavroCampaignSession;
namespace platform = tavro::platform;

// The machine's files, except that flushes to disk return at once: what is measured is the game's work,
// not the disk's.
class UnflushedFiles final : public platform::FileSystem {
public:
    platform::Outcome<platform::FileInfo> status(const std::string& p) override { return local.status(p); }
    platform::Outcome<platform::FileInfo> statusOf(const platform::FileHandle& f) override {
        return local.statusOf(f);
    }
    platform::Outcome<platform::FileHandle> openForReading(const std::string& p) override {
        return local.openForReading(p);
    }
    platform::Outcome<platform::FileHandle> openForWriting(const std::string& p, bool exclusive) override {
        return local.openForWriting(p, exclusive);
    }
    platform::Outcome<std::size_t> readSome(platform::FileHandle f, std::span<std::uint8_t> into) override {
        return local.readSome(f, into);
    }
    platform::Outcome<std::size_t> writeSome(platform::FileHandle f,
                                             std::span<const std::uint8_t> b) override {
        return local.writeSome(f, b);
    }
    platform::Status flushToDisk(platform::FileHandle) override { return {}; }
    platform::Status close(platform::FileHandle f) override { return local.close(f); }
    platform::Status rename(const std::string& from, const std::string& to, bool overwrite) override {
        return local.rename(from, to, overwrite);
    }
    platform::Status flushFolder(const std::string&) override { return {}; }
    platform::Status remove(const std::string& p) override { return local.remove(p); }
    platform::Status makeFolder(const std::string& p) override { return local.makeFolder(p); }
    platform::Outcome<std::vector<platform::FolderEntry>> listFolder(const std::string& p) override {
        return local.listFolder(p);
    }
    platform::Status setLastWriteTime(const std::string& p, platform::UtcTime t) override {
        return local.setLastWriteTime(p, t);
    }

private:
    platform::LocalFileSystem local;
};

// A save folder of its own, with the files that skip the disk's flushes.
struct SaveFolder {
    tavro::bench::OwnSaveFolder own;
    UnflushedFiles files;

    SaveFolder() { platform::setFileSystemForTesting(&files); }
    ~SaveFolder() { platform::setFileSystemForTesting(nullptr); }
};

constexpr std::uint8_t kWarband = 1;

// The authored map forty turns or more into a Greek campaign, started as from the menus: the capital has
// trained Warbands, three of them walk journeys across the known land and two explore on their own, research
// is under way with every art of the era planned.
struct MidGame {
    SaveFolder folder;
    tavro::bench::NullMap map;
    ATavroPlayerController controller;
    FTavroCampaignSession& holder = *controller.GetCampaignSession();

    MidGame() {
        if (!holder.CreateCampaign(909, 14, 2, 1, 2, tavro::saga::kAuthoredWorldKind,
                                   tavro::saga::kDefaultCampaignRules)) {
            throw std::runtime_error(holder.GetStatusText());
        }
        holder.Submit(tavro::FoundSettlementPayload{holder.GetPresentation().explorers.front().location});
        const tavro::EntityId capital = holder.GetLastFoundedSettlementId();
        holder.Submit(tavro::SetProjectPayload{capital, kWarband});
        while (holder.GetPresentation().turn < 40 ||
               (ownUnits().size() < 5 && holder.GetPresentation().turn < 90)) {
            clearDeploymentSpace(capital);
            if (ownUnits().size() < 6 && isIdle(capital)) {
                holder.Submit(tavro::SetProjectPayload{capital, kWarband});
            }
            if (!holder.Submit(tavro::EndTurnPayload{})) {
                throw std::runtime_error(holder.GetStatusText());
            }
        }
        controller.MapActor = &map;
        controller.bCampaignStarted = true;
        controller.RefreshPresentation(true);
        for (std::uint8_t art = 2; art <= 13; ++art) {
            controller.ResearchPlan.push_back(art);
        }
        controller.AdvanceResearchPlan();

        const std::vector<tavro::EntityId> units = ownUnits();
        if (units.size() < 5) {
            throw std::runtime_error("the campaign trained fewer than five Warbands: " +
                                     std::to_string(units.size()) + " " + holder.GetStatusText());
        }
        for (std::size_t i = 0; i < 3; ++i) {
            sendOnAJourney(units[i]);
        }
        controller.AutoExploring.insert(units[3]);
        controller.AutoExploring.insert(units[4]);
        controller.Autosave();
    }

    // The capital's tile holds only so many; new Warbands step out beside it to make room for the next.
    void clearDeploymentSpace(tavro::EntityId capital) {
        tavro::HexCoord at;
        for (const auto& city : holder.GetPresentation().settlements) {
            if (city.id == capital) {
                at = city.location;
            }
        }
        for (const auto& unit : std::vector(holder.GetPresentation().units)) {
            if (unit.owned != 0 && unit.location == at && unit.movement > 0) {
                for (const tavro::HexCoord next : tavro::hexNeighbours(at)) {
                    if (holder.Submit(tavro::MoveUnitPayload{unit.id, next})) {
                        break;
                    }
                }
            }
        }
    }

    bool isIdle(tavro::EntityId settlement) const {
        for (const auto& city : holder.GetPresentation().settlements) {
            if (city.id == settlement) {
                return city.project == 0;
            }
        }
        return false;
    }

    std::vector<tavro::EntityId> ownUnits() const {
        std::vector<tavro::EntityId> ids;
        for (const auto& unit : holder.GetPresentation().units) {
            if (unit.owned != 0) {
                ids.push_back(unit.id);
            }
        }
        return ids;
    }

    // The farthest known land the Warband can head for that takes it more than one turn.
    void sendOnAJourney(tavro::EntityId unit) {
        controller.SelectUnit(unit, false);
        std::vector<tavro::HexCoord> candidates;
        for (const auto& tile : holder.GetPresentation().tiles) {
            if (tile.terrainClass == tavro::kTerrainLand && holder.GetTileKnowledge(tile.hex) >= 2) {
                candidates.push_back(tile.hex);
            }
        }
        const tavro::HexCoord from = controller.TargetHex;
        std::sort(candidates.begin(), candidates.end(), [&](tavro::HexCoord a, tavro::HexCoord b) {
            return tavro::hexDistance(from, a) > tavro::hexDistance(from, b);
        });
        for (std::size_t tried = 0; tried < candidates.size() && tried < 40; ++tried) {
            controller.TargetingMode = tavro::saga::ETavroTargetingMode::Move;
            controller.IssueOrderAtHex(candidates[tried]);
            if (controller.StandingOrders.contains(unit)) {
                return;
            }
        }
        throw std::runtime_error("no journey for a Warband");
    }

    // What the player has dealt with before pressing the key again: the cards and screens the turn opened.
    void dismissWhatTheTurnOpened() {
        controller.UnitIntroductions.Pending.clear();
        controller.bIntroductionCardOpen = false;
        controller.bResearchScreenOpen = false;
        controller.bDiplomacyOpen = false;
        controller.PendingMasteredArt = 0;
    }
};

// Space at peace, as the player waits for it: the refusal checks, the before-war image, the core's end-turn
// command, the turn work (journeys and explorers), the autosave with its rotation and the refresh.
void endOfTurn(benchmark::State& state) {
    MidGame game;
    state.counters["journeys at start"] = static_cast<double>(game.controller.StandingOrders.size());
    state.counters["explorers at start"] = static_cast<double>(game.controller.AutoExploring.size());
    for (auto _ : state) {
        state.PauseTiming();
        game.dismissWhatTheTurnOpened();
        const std::uint64_t turn = game.holder.GetTurn();
        state.ResumeTiming();
        game.controller.OnEndTurn();
        if (game.holder.GetTurn() != turn + 1) {
            state.SkipWithError(("the turn did not end: " + game.controller.StatusText).c_str());
            break;
        }
    }
    state.counters["journeys at end"] = static_cast<double>(game.controller.StandingOrders.size());
    state.counters["explorers at end"] = static_cast<double>(game.controller.AutoExploring.size());
    state.counters["turn"] = static_cast<double>(game.holder.GetTurn());
}
BENCHMARK(endOfTurn)->Unit(benchmark::kMillisecond)->Iterations(10);

// A named save over its earlier file, with the autosave it refreshes.
void namedSaveWithItsAutosave(benchmark::State& state) {
    MidGame game;
    for (auto _ : state) {
        if (!game.controller.SaveToSlot("Mid-game", "campaign-bench", true)) {
            state.SkipWithError(game.controller.StatusText.c_str());
            break;
        }
    }
    std::vector<std::uint8_t> image;
    game.controller.BuildSaveImage("size", image);
    state.counters["bytes"] = static_cast<double>(image.size());
}
BENCHMARK(namedSaveWithItsAutosave)->Unit(benchmark::kMillisecond);

// The saved-games list over a full folder: ten named saves, both autosaves and the checkpoint.
void listingThirteenSaves(benchmark::State& state) {
    MidGame game;
    std::vector<std::uint8_t> image;
    game.controller.BuildSaveImage("Mid-game", image);
    std::string error;
    for (int named = 0; named < 10; ++named) {
        tavro::saga::WriteCampaignSave("campaign-" + std::to_string(named), image, true, error,
                                       game.folder.own.path);
    }
    tavro::saga::WriteCampaignSave("before-storm", image, true, error, game.folder.own.path);
    game.controller.Autosave();
    std::size_t listed = 0;
    for (auto _ : state) {
        const std::vector<tavro::saga::FTavroSaveListEntry> entries =
            tavro::saga::ListCampaignSaves(game.folder.own.path);
        listed = entries.size();
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["saves"] = static_cast<double>(listed);
}
BENCHMARK(listingThirteenSaves)->Unit(benchmark::kMillisecond);

// The turn button's caption, which the shell paints every frame.
void reminderText(benchmark::State& state) {
    MidGame game;
    for (auto _ : state) {
        std::string text = game.controller.GetReminderText();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetLabel(game.controller.GetReminderText());
}
BENCHMARK(reminderText)->Unit(benchmark::kMicrosecond);

} // namespace
