/*
 * Times the save sidecar at three points: writing it from ready-made parts, reading it back, and
 * building it from a live controller. The three benchmarks draw on one fixed set of parts, so
 * their figures describe the same load. The first two call the sidecar functions directly with no
 * campaign. The third starts a campaign, copies the parts into the controller's own containers and
 * times only the repeated build.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Controller/TavroSaveSidecar.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include "World/WorldMap.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using tavro::saga::ATavroPlayerController;
using tavro::saga::FTavroCampaignSession;
using tavro::saga::FTavroSaveSidecar;

// A busy campaign's payload: 200 orders, 20 queues, 30 groups, 12 planned arts and 40 introduced ids.
FTavroSaveSidecar BusyParts() {
    FTavroSaveSidecar parts;
    for (std::uint64_t id = 1; id <= 200; ++id) {
        // The kind cycles with the id: id 3 gives order 9 of kind 1 to (0, 0), id 4 gives order 12
        // of kind 2 to (5, -4), id 5 gives order 15 of kind 3.
        parts.Orders.push_back(
            {id * 3, static_cast<std::uint8_t>(1 + id % 3), id % 3 == 0 ? 0 : 5, id % 3 == 0 ? 0 : -4});
    }
    for (std::uint8_t art = 2; art <= 13; ++art) {
        parts.ResearchPlan.push_back(art);
    }
    for (std::uint64_t city = 1; city <= 20; ++city) {
        parts.ProductionQueues.push_back({1000 + city, {1, 2, 3, 15, 1, 4, 8, 1, 2, 15}});
    }
    for (std::uint64_t group = 0; group < 30; ++group) {
        // A stride of four with three members leaves a gap, 2000 to 2002 then 2004 to 2006, so no
        // unit falls in two groups.
        parts.LinkedGroups.push_back({2000 + group * 4, 2001 + group * 4, 2002 + group * 4});
    }
    parts.Introductions.bPresent = 1;
    parts.Introductions.KnownCodes = {1, 2, 3, 4, 5, 1003};
    for (std::uint16_t code = 1; code <= 4; ++code) {
        std::vector<std::uint64_t> ids;
        for (std::uint64_t id = 0; id < 10; ++id) {
            // The code picks the hundred, so ids never repeat across codes: code 1 holds 3100 to
            // 3109, code 4 holds 3400 to 3409.
            ids.push_back(3000 + code * 100 + id);
        }
        parts.Introductions.Pending.push_back({code, std::uint64_t{5} + code, 1, 10, ids});
    }
    return parts;
}

void writeSaveSidecarOfABusyPayload(benchmark::State& state) {
    const FTavroSaveSidecar parts = BusyParts();
    for (auto _ : state) {
        std::vector<std::uint8_t> block = tavro::saga::WriteSaveSidecar(parts);
        benchmark::DoNotOptimize(block.data());
    }
    // Written once more after the loop, so measuring the size adds nothing to the timing.
    state.counters["bytes"] = static_cast<double>(tavro::saga::WriteSaveSidecar(parts).size());
}
BENCHMARK(writeSaveSidecarOfABusyPayload)->Unit(benchmark::kMicrosecond);

void readSaveSidecarOfABusyPayload(benchmark::State& state) {
    const std::vector<std::uint8_t> block = tavro::saga::WriteSaveSidecar(BusyParts());
    // An empty block means the write failed; stopping here keeps the loop from timing reads of
    // nothing.
    if (block.empty()) {
        throw std::runtime_error("the busy payload does not write");
    }
    for (auto _ : state) {
        // A fresh target each pass keeps earlier contents out of the read; its construction and
        // destruction count in the figure.
        FTavroSaveSidecar read;
        benchmark::DoNotOptimize(tavro::saga::ReadSaveSidecar(block, read));
        benchmark::DoNotOptimize(read.Orders.data());
    }
}
BENCHMARK(readSaveSidecarOfABusyPayload)->Unit(benchmark::kMicrosecond);

// The controller's whole build over a running campaign holding the busy state: every order is checked
// against the campaign (those of units it does not hold are dropped), the queues against its cities.
void buildSavePayloadOfABusyController(benchmark::State& state) {
    ATavroPlayerController controller;
    FTavroCampaignSession& holder = *controller.GetCampaignSession();
    if (!holder.CreateCampaign(909, 14, 2, 1, 2, tavro::saga::kAuthoredWorldKind,
                               tavro::saga::kDefaultCampaignRules)) {
        throw std::runtime_error(holder.GetStatusText());
    }
    // The city must be founded before the queues are filled, because its id keys one of them
    // below.
    holder.Submit(tavro::FoundSettlementPayload{holder.GetPresentation().explorers.front().location});
    const FTavroSaveSidecar parts = BusyParts();
    controller.PausedSavePayload = tavro::saga::WriteSaveSidecar(parts.Orders);
    for (const auto& order : parts.Orders) {
        // Kind 3 orders live in the explorer set by id alone, the rest as standing orders with a
        // destination: 67 and 133 of the 200.
        if (order.Kind == 3) {
            controller.AutoExploring.insert(order.Id);
        } else {
            controller.StandingOrders[order.Id] = {order.Kind, {order.DestinationQ, order.DestinationR}, {}};
        }
    }
    controller.ResearchPlan = parts.ResearchPlan;
    for (const auto& saved : parts.ProductionQueues) {
        tavro::ProductionQueue queue;
        for (const std::uint8_t project : saved.Projects) {
            queue.append(project);
        }
        controller.ProductionQueues[saved.Settlement] = queue;
    }
    // The ids 1001 to 1020 are invented, so the founded city gets a copy of a queue too. The loop
    // above must run first, as begin() needs an entry.
    controller.ProductionQueues[holder.GetLastFoundedSettlementId()] =
        controller.ProductionQueues.begin()->second;
    for (const auto& group : parts.LinkedGroups) {
        controller.LinkUnitsAsGroup(group);
    }
    controller.UnitIntroductions = parts.Introductions;
    // One untimed build proves the state can be written before the loop starts.
    if (controller.BuildSavePayload().empty()) {
        throw std::runtime_error("the busy controller does not write");
    }
    for (auto _ : state) {
        std::vector<std::uint8_t> block = controller.BuildSavePayload();
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["units"] = static_cast<double>(holder.GetPresentation().units.size());
}
BENCHMARK(buildSavePayloadOfABusyController)->Unit(benchmark::kMicrosecond);

} // namespace
