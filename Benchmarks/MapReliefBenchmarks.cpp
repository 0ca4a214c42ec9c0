/*
 * Times what the map actor does when a move uncovers tiles beside mountains, first as a whole
 * refresh and then for the mountain surfaces alone. The move is not written down but searched for:
 * a generated campaign is started, candidate moves are tried one by one, and the first that
 * reveals tiles gives the snapshots before and after it. Both benchmarks run that search before
 * timing and skip with an error when it finds nothing, so a change to the seed, radius or rules
 * can leave them without a figure.
 */
#include "Rules/MatchSetup.h"
#include "Session/CampaignSession.h"
#include "TavroSaga/Map/MountainRanges.h"
#include "TavroSaga/Map/TavroHexMapActor.h"
#include "TavroSaga/Geometry/TileClassification.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/World/World.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using tavro::HexCoord;
using tavro::presentation_v9::PresentationEvent;
using tavro::presentation_v9::PresentationSnapshot;

// The seed and the radius fix the generated world, and with it which move the search below finds;
// changing them makes the figures incomparable with earlier ones.
constexpr std::uint64_t kSeed = 909;
constexpr std::int32_t kRadius = 14;
constexpr tavro::EntityId kPlayer = 1;
constexpr tavro::MatchRules kRules{3, 150, 1, 1, 1, 22};

// A command can fail in two ways, as a session error or as a rejection in the verdict, and both
// throw, so setup never goes on from a half-made campaign.
void submit(tavro::CampaignSession& session, const tavro::Command& command) {
    tavro::CommandVerdict verdict;
    if (session.submitAndCommit(command, verdict) != tavro::kSessionDone || verdict.rejected) {
        throw std::runtime_error("submission failed");
    }
}

// The default campaign as it starts.
tavro::CampaignSession defaultCampaign() {
    tavro::CampaignSession session;
    session.create(kSeed, tavro::kMostEventWindow);
    submit(session, tavro::Command{tavro::kBootstrapIssuer, tavro::GenerateWorldPayload{kRadius, kSeed, 2}});
    submit(session,
           tavro::Command{kPlayer, tavro::SetupMatchPayload{tavro::kSkirmishGroupCount,
                                                            tavro::CivilizationKind::Greece, 2, kRules}});
    return session;
}

PresentationSnapshot snapshotOf(const tavro::CampaignSession& session) {
    PresentationSnapshot snapshot;
    if (session.copyPresentationSnapshot(snapshot) != tavro::kSessionDone) {
        throw std::runtime_error("no snapshot");
    }
    return snapshot;
}

// A tile counts as known when its visibility is anything but 0, so one that goes from one non-zero
// value to another does not count as revealed.
std::size_t knownTiles(const PresentationSnapshot& snapshot) {
    std::size_t known = 0;
    for (const auto& tile : snapshot.tiles) {
        known += tile.visibility != 0 ? 1 : 0;
    }
    return known;
}

// A move of one of the player's units or parties toward a known mountain that reveals tiles, with the
// snapshot and the events after it.
struct RevealingMove {
    PresentationSnapshot before;
    PresentationSnapshot after;
    std::vector<PresentationEvent> events;
};

// Returns the first move that raises the number of known tiles, or nothing. Units are tried before
// exploring parties, each against every hex beside a mountain, so the result depends on the order
// of the snapshot's lists.
std::optional<RevealingMove> findRevealingMove(tavro::CampaignSession&& session) {
    RevealingMove move;
    move.before = snapshotOf(session);
    std::vector<HexCoord> nearMountains;
    for (const auto& tile : move.before.tiles) {
        if (tavro::saga::IsMountainTile(tile)) {
            for (const HexCoord near : tavro::hexNeighbours(tile.hex)) {
                // A hex between two mountains is listed twice, and one may be a mountain itself or
                // lie off the map. No filter is needed, because a move that is refused is passed
                // over below.
                nearMountains.push_back(near);
            }
        }
    }
    std::vector<tavro::Command> moves;
    for (const auto& unit : move.before.units) {
        if (unit.owned != 0) {
            for (const HexCoord destination : nearMountains) {
                // Every unit is paired with every hex, so 3 units and 40 hexes make 120
                // candidates. The search stops at the first that fits, and all of it stays outside
                // the timing.
                moves.push_back({kPlayer, tavro::MoveUnitPayload{unit.id, destination}});
            }
        }
    }
    for (const auto& party : move.before.explorers) {
        if (party.owner == move.before.playerPolity) {
            for (const HexCoord destination : nearMountains) {
                moves.push_back({kPlayer, tavro::MoveExplorerPayload{party.id, destination}});
            }
        }
    }
    for (const tavro::Command& command : moves) {
        tavro::CampaignSession successor;
        tavro::CommandVerdict verdict;
        // The result goes into a separate successor and the session is not committed, so each
        // candidate starts from the same state that the first snapshot shows.
        if (session.submitCommand(command, successor, verdict) != tavro::kSessionDone || verdict.rejected) {
            continue;
        }
        PresentationSnapshot after = snapshotOf(successor);
        // Only a strict rise is accepted, which also keeps the unsigned subtraction behind the
        // revealed counter from wrapping: 120 known tiles before and 126 after give 6.
        if (knownTiles(after) <= knownTiles(move.before)) {
            continue;
        }
        tavro::PresentationEventPage page;
        // The events are read from the successor, where the move has taken place, and in a single
        // page.
        successor.readPresentationEvents(0, tavro::kMostEventPage, move.events, page);
        move.after = std::move(after);
        return move;
    }
    return std::nullopt;
}

// Target: under 30 ms. The move reveals tiles, so the terrain and the mountain range beside it are rebuilt.
void RefreshAfterARevealingMoveBesideAMountainRange(benchmark::State& bench) {
    const std::optional<RevealingMove> move = findRevealingMove(defaultCampaign());
    if (!move) {
        bench.SkipWithError("no move reveals tiles beside a mountain range");
        return;
    }
    tavro::platform::AssetRegistry assets;
    tavro::platform::World world;
    auto& actor =
        world.spawnActor<tavro::saga::ATavroHexMapActor>(tavro::platform::Transform::identity(), assets);
    world.beginPlay();
    for (auto _ : bench) {
        bench.PauseTiming();
        // Each pass first puts the map back to the state before the move, with the timer paused.
        // Without this, later passes would refresh a map that already shows the revealed tiles.
        actor.RefreshFromSnapshot(move->before, false, 0, {});
        bench.ResumeTiming();
        actor.RefreshFromSnapshot(move->after, false, 0, move->events);
    }
    bench.counters["revealed"] = static_cast<double>(knownTiles(move->after) - knownTiles(move->before));
    bench.counters["mountain triangles"] =
        static_cast<double>(actor.MountainRockMesh ? actor.MountainRockMesh->data().triangleCount() : 0);
}
BENCHMARK(RefreshAfterARevealingMoveBesideAMountainRange)->Unit(benchmark::kMillisecond);

// The mountain part of that refresh alone: the ranges and their surfaces after the move.
void MountainSurfacesAfterARevealingMove(benchmark::State& bench) {
    const std::optional<RevealingMove> move = findRevealingMove(defaultCampaign());
    if (!move) {
        bench.SkipWithError("no move reveals tiles beside a mountain range");
        return;
    }
    tavro::platform::AssetRegistry assets;
    tavro::platform::World world;
    auto& actor =
        world.spawnActor<tavro::saga::ATavroHexMapActor>(tavro::platform::Transform::identity(), assets);
    world.beginPlay();
    // The mountain steps in the loop ask the actor for tile heights, so one full refresh with the
    // later snapshot has to come first.
    actor.RefreshFromSnapshot(move->after, false, 0, move->events);
    std::size_t hexes = 0;
    for (auto _ : bench) {
        const auto ranges = tavro::saga::BuildMountainRanges(move->after, 100.0, actor.TileHeightCallback());
        // Reset in every pass, so the counter gives the hexes of one pass: 40 mountain hexes stay
        // 40 after three passes and do not become 120.
        hexes = 0;
        for (const auto& range : ranges) {
            hexes += range.Hexes.size();
        }
        // Every range built afresh, as after a load.
        actor.MountainRangeMeshes.Clear();
        actor.BuildMountainSurfaces(ranges);
    }
    // Summed after the loop over the meshes of the last pass. A surface with no mesh adds 0, as a
    // range need not produce all four.
    double triangles = 0;
    for (const auto& mesh :
         {actor.MountainRockMesh, actor.MountainUpperMesh, actor.MountainSnowMesh, actor.MountainCliffMesh}) {
        triangles += mesh ? static_cast<double>(mesh->data().triangleCount()) : 0.0;
    }
    bench.counters["mountain hexes"] = static_cast<double>(hexes);
    bench.counters["triangles"] = triangles;
}
BENCHMARK(MountainSurfacesAfterARevealingMove)->Unit(benchmark::kMillisecond);

} // namespace
