#include "NullMapServices.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include "World/WorldMap.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using tavro::saga::ATavroPlayerController;
using tavro::saga::FTavroCampaignSession;

// The authored map twenty turns into a Greek campaign: the capital founded, Warbands trained, the first
// Warband selected and hovered.
struct PlayedController {
    tavro::bench::NullMap map;
    ATavroPlayerController controller;

    PlayedController() {
        FTavroCampaignSession& holder = *controller.GetCampaignSession();
        if (!holder.CreateCampaign(909, 14, 2, 1, 2, tavro::saga::kAuthoredWorldKind,
                                   tavro::saga::kDefaultCampaignRules)) {
            throw std::runtime_error(holder.GetStatusText());
        }
        holder.Submit(tavro::FoundSettlementPayload{holder.GetPresentation().explorers.front().location});
        holder.Submit(tavro::SetProjectPayload{holder.GetLastFoundedSettlementId(), 1});
        while (holder.GetPresentation().turn < 20) {
            if (!holder.Submit(tavro::EndTurnPayload{})) {
                throw std::runtime_error(holder.GetStatusText());
            }
        }
        controller.MapActor = &map;
        for (const auto& unit : holder.GetPresentation().units) {
            if (unit.owned != 0) {
                controller.SelectUnit(unit.id, false);
                break;
            }
        }
        if (controller.SelectedUnit == 0) {
            throw std::runtime_error("the campaign has no unit of the player's to select");
        }
        // The hover over the selected hex and a shown route, which every refresh redraws.
        controller.bHoverInfoShown = true;
        controller.HoverHex = controller.TargetHex;
        controller.RoutePreviewText = "Route: 2 steps.";
    }
};

// Everything of a refresh but the map's rebuild: the selection check, the hand-over, the cues and notices,
// the markers and the focus.
void controllerShareOfARefresh(benchmark::State& state) {
    PlayedController played;
    for (auto _ : state) {
        played.controller.RefreshPresentation(false);
    }
    const FTavroCampaignSession& holder = *played.controller.GetCampaignSession();
    state.counters["units"] = static_cast<double>(holder.GetPresentation().units.size());
    state.counters["notices"] = holder.GetNoticeCount();
    state.counters["cities"] = static_cast<double>(holder.GetCityNames().size());
}
BENCHMARK(controllerShareOfARefresh)->Unit(benchmark::kMicrosecond);

// What the shell reads of the selected unit on every frame.
void selectedUnitInspector(benchmark::State& state) {
    PlayedController played;
    for (auto _ : state) {
        std::string text = played.controller.DescribeSelectedUnit();
        std::string name = played.controller.GetSelectedUnitName();
        const tavro::saga::FTavroSelectedHealth health = played.controller.GetSelectedHealth();
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(name.data());
        benchmark::DoNotOptimize(health);
    }
}
BENCHMARK(selectedUnitInspector)->Unit(benchmark::kMicrosecond);

// The selected Warband's nearest known land tile away from it: where the orders below point.
tavro::HexCoord nearbyDestination(PlayedController& played) {
    FTavroCampaignSession& holder = *played.controller.GetCampaignSession();
    const tavro::HexCoord from = played.controller.TargetHex;
    for (const auto& tile : holder.GetPresentation().tiles) {
        if (tile.terrainClass == tavro::kTerrainLand && tavro::hexDistance(from, tile.hex) == 2 &&
            holder.GetTileKnowledge(tile.hex) >= 2 &&
            holder.PreviewUnitMove(played.controller.SelectedUnit, tile.hex) &&
            holder.GetUnitMovePreview().RouteCost != 0) {
            return tile.hex;
        }
    }
    throw std::runtime_error("no known land tile two hexes from the Warband");
}

// One auto-explore step of the Warband from where it stands, its moves included; each round starts again
// from the same campaign.
void autoExploreStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        PlayedController played;
        const tavro::EntityId unit = played.controller.SelectedUnit;
        played.controller.AutoExploring.insert(unit);
        state.ResumeTiming();
        played.controller.StepAutoExplore(unit);
        benchmark::DoNotOptimize(played.controller.ExplorationStatusText.data());
    }
}
BENCHMARK(autoExploreStep)->Unit(benchmark::kMillisecond)->Iterations(8);

// The route preview of a hovered hex in move targeting.
void hoveredMovePreview(benchmark::State& state) {
    PlayedController played;
    const tavro::HexCoord destination = nearbyDestination(played);
    played.controller.TargetingMode = tavro::saga::ETavroTargetingMode::Move;
    for (auto _ : state) {
        played.controller.UpdateTargetPreview(destination);
        benchmark::DoNotOptimize(played.controller.RoutePreviewText.data());
    }
}
BENCHMARK(hoveredMovePreview)->Unit(benchmark::kMicrosecond);

// A journey order at a hex: the order, its first move's submission and the refresh after it.
void orderAtHex(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        PlayedController played;
        const tavro::HexCoord destination = nearbyDestination(played);
        played.controller.TargetingMode = tavro::saga::ETavroTargetingMode::Move;
        state.ResumeTiming();
        played.controller.IssueOrderAtHex(destination);
        benchmark::DoNotOptimize(played.controller.OrderStatusText.data());
    }
}
BENCHMARK(orderAtHex)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
