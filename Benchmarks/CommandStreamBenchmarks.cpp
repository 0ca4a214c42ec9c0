/*
 * Measures how fast a long list of commands is encoded into bytes and how fast those bytes are
 * decoded again. Both benchmarks take the same generated list, so their item rates can be compared
 * directly, and both prepare their input before the timed loop starts. The decoding side gets its
 * bytes from the encoder, so it reads exactly the layout that the encoder writes. Its two counters
 * set the size of the stream beside that of the decoded list in memory.
 */
#include "Commands/CommandStream.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace tavro {
namespace {

// One list holds 3703 full rounds of the 27 kinds and 19 commands more, so cases 0 to 18 occur
// 3704 times and the others 3703 times.
constexpr std::size_t kCommandCount = 100000;

// A campaign-like mix of every fixed-size kind; the authored world is left out since one such command
// carries thousands of tiles and would measure the tile loop instead.
std::vector<Command> mixedCommands() {
    std::vector<Command> commands;
    commands.reserve(kCommandCount);
    for (std::size_t i = 0; commands.size() < kCommandCount; ++i) {
        const EntityId id = 100 + i;
        // The casts come before the subtractions because i is unsigned: at i = 0 the hex is (-48,
        // -44), where an unsigned 0 - 48 would wrap around. 97 and 89 share no factor, so a pair
        // of coordinates returns only after 8633 commands.
        const HexCoord hex{static_cast<std::int32_t>(i % 97) - 48, static_cast<std::int32_t>(i % 89) - 44};
        switch (i % 27) {
        case 0:
            commands.emplace_back(2, FoundSettlementPayload{hex});
            break;
        case 1:
            commands.emplace_back(2, EndTurnPayload{});
            break;
        case 2:
            commands.emplace_back(1, GenerateWorldPayload{48, i, 2});
            break;
        case 3:
            commands.emplace_back(
                2, SetupMatchPayload{0, CivilizationKind::Greece, 2, MatchRules{1, 250, 2, 1, 1, 22}});
            break;
        case 4:
            commands.emplace_back(2, MoveExplorerPayload{id, hex});
            break;
        case 5:
            commands.emplace_back(2, SetFocusPayload{id, 3});
            break;
        case 6:
            // This case sees i = 6, 33, 60, 87, 114 and so on; 27 and 15 share the factor 3, so
            // the value cycles through 7, 4, 1, 13 and 10.
            commands.emplace_back(2, SetProjectPayload{id, static_cast<std::uint8_t>(1 + i % 15)});
            break;
        case 7:
            commands.emplace_back(2, MoveUnitPayload{id, hex});
            break;
        case 8:
            commands.emplace_back(2, AttackPayload{id, hex});
            break;
        case 9:
            commands.emplace_back(2, RestPayload{id});
            break;
        case 10:
            commands.emplace_back(2, FortifyPayload{id});
            break;
        case 11:
            commands.emplace_back(2, ContinueMatchPayload{});
            break;
        case 12:
            commands.emplace_back(2, DeclareWarPayload{3});
            break;
        case 13:
            // Here i = 13, 40, 67 and 94 give 15, 6, 33 and 24, and then the cycle repeats.
            commands.emplace_back(2, ChooseResearchPayload{static_cast<std::uint8_t>(2 + i % 36)});
            break;
        case 14:
            commands.emplace_back(2, SendEnvoyPayload{3});
            break;
        case 15:
            commands.emplace_back(2, OpenTradePayload{3});
            break;
        case 16:
            commands.emplace_back(2, OfferPeacePayload{3});
            break;
        case 17:
            commands.emplace_back(2, AcceptPeacePayload{3});
            break;
        case 18:
            commands.emplace_back(2, ProcureProjectPayload{id});
            break;
        case 19:
            commands.emplace_back(2, AcceptAccordPayload{3});
            break;
        case 20:
            commands.emplace_back(2, DeclineAccordPayload{3});
            break;
        case 21:
            commands.emplace_back(2, DeclinePeacePayload{3});
            break;
        case 22:
            // Two frontline ids and one support id, with zero in the slot left over in each group.
            commands.emplace_back(2, CoordinatedAttack{hex, {id, id + 1, 0}, {id + 2, 0}});
            break;
        case 23:
            commands.emplace_back(2, PlanRetreatPayload{id, hex, 40});
            break;
        case 24:
            commands.emplace_back(2, CancelRetreatPayload{id});
            break;
        case 25:
            commands.emplace_back(2, AssignSupplyRoutePayload{id, id + 1, hex});
            break;
        default:
            commands.emplace_back(2, ClearSupplyRoutePayload{id});
            break;
        }
    }
    return commands;
}

void BM_EncodeCommandStream38(benchmark::State& state) {
    const std::vector<Command> commands = mixedCommands();
    for (auto _ : state) {
        // The result is a temporary, so releasing it is timed along with the encoding.
        benchmark::DoNotOptimize(encodeCommandStream(commands));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * commands.size()));
}
BENCHMARK(BM_EncodeCommandStream38)->Unit(benchmark::kMillisecond);

void BM_DecodeCommandStream38(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = encodeCommandStream(mixedCommands());
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeCommandList(bytes));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCommandCount));
    state.counters["stream_bytes"] = static_cast<double>(bytes.size());
    // The decoder reserves exactly count * sizeof(Command), and only after the count fits the bytes.
    state.counters["list_bytes"] = static_cast<double>(kCommandCount * sizeof(Command));
}
BENCHMARK(BM_DecodeCommandStream38)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavro
