/*
 * Times the preview of one coordinated attack at two world sizes. The builder plays the opening
 * commands through the rules, then places the units, the knowledge and the war directly in the
 * state, and finally previews the order once to prove that it is accepted. The timed loop repeats
 * that preview on the unchanged campaign, and a last untimed one supplies the count of strikes
 * with the outcome Struck.
 */
#include "BenchmarkCampaign.h"
#include "Commands/Command.h"
#include "State/CoordinatedForecast.h"
#include "State/NewUnit.h"
#include "State/SimulationState.h"
#include "World/HexCoord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using tavro::bench::isLand;
using tavro::bench::kCampaignRules;
using tavro::bench::kPlayer;
using tavro::bench::landAtDistance;
using tavro::bench::requireAccepted;

// The two belong together: the order names its units by the ids they were given in this campaign.
struct Assault {
    tavro::SimulationState campaign;
    tavro::CoordinatedAttack order;
};

// A new campaign on a generated world of the radius, at war with the rival, whose fortified Spearline on
// the Land tile nearest the map's centre with room around it is beset by three Warbands on three of its
// neighbours and two Archers two hexes off.
Assault fiveFormationAssault(std::int32_t radius) {
    tavro::SimulationState campaign(909);
    requireAccepted(campaign.applyCommand(
        tavro::Command{tavro::kBootstrapIssuer, tavro::GenerateWorldPayload{radius, 909, 2}}));
    requireAccepted(campaign.applyCommand(tavro::Command{
        kPlayer, tavro::SetupMatchPayload{2, tavro::CivilizationKind::Greece, 2, kCampaignRules}}));
    if (campaign.polities().size() < 2) {
        throw std::logic_error("the benchmark campaign has no rival");
    }
    const tavro::EntityId rival = campaign.polities()[1].id;
    const tavro::WorldMap& map = campaign.worldMap();
    std::optional<tavro::HexCoord> target;
    // Rings are searched outward from the centre tile at ring 0, so the first match is a nearest
    // one. The break leaves only the inner loop; the test of target ends the outer one.
    for (std::uint32_t ring = 0; !target && ring <= static_cast<std::uint32_t>(radius); ++ring) {
        for (const tavro::HexCoord h : landAtDistance(map, {}, ring)) {
            // These minimums keep adjacent[0] to adjacent[2] and ranged[0] to ranged[1] within
            // bounds below.
            if (landAtDistance(map, h, 1).size() >= 3 && landAtDistance(map, h, 2).size() >= 2) {
                target = h;
                break;
            }
        }
    }
    if (!target) {
        throw std::logic_error("the benchmark world has no Land tile with room around it");
    }
    const std::vector<tavro::HexCoord> adjacent = landAtDistance(map, *target, 1);
    const std::vector<tavro::HexCoord> ranged = landAtDistance(map, *target, 2);
    tavro::Unit defender =
        tavro::newUnitRecord(campaign.allocateEntityId(), rival, *target, tavro::UnitKind::Spearline);
    defender.posture = tavro::kPostureFortified;
    campaign.units().push_back(defender);
    tavro::CoordinatedAttack order{.target = *target};
    for (std::size_t i = 0; i < 3; ++i) {
        const tavro::EntityId id = campaign.allocateEntityId();
        campaign.units().push_back(tavro::newUnitRecord(id, kPlayer, adjacent[i], tavro::UnitKind::Warband));
        order.frontline[i] = id;
    }
    for (std::size_t i = 0; i < 2; ++i) {
        const tavro::EntityId id = campaign.allocateEntityId();
        campaign.units().push_back(tavro::newUnitRecord(id, kPlayer, ranged[i], tavro::UnitKind::Archer));
        order.support[i] = id;
    }
    // Each polity learns radius 4, which covers the target, the attackers at distances 1 and 2 and
    // two more rings.
    for (tavro::KnownTileSet& known : campaign.polityKnowledge()) {
        known.revealRadius(map, *target, 4);
    }
    campaign.recordContact(kPlayer, rival);
    campaign.diplomaticRelationFor(kPlayer, rival).stance =
        static_cast<std::uint8_t>(tavro::DiplomaticStance::War);
    // A refused order has no preview, so the set-up ends here with the rule's message. The counter
    // in the benchmark dereferences its forecast on the strength of this check.
    if (!campaign.previewCoordinatedAttack(kPlayer, order)) {
        throw std::logic_error(campaign.validateCoordinatedAttack(kPlayer, order)->message);
    }
    // The reference map points into campaign, so it must not be used after this move.
    return {std::move(campaign), order};
}

// The preview of a five-formation assault: every strike resolved on a copy of the whole campaign. Target at
// radius 48: under 200 microseconds.
void PreviewFiveFormationAssault(benchmark::State& state) {
    const Assault assault = fiveFormationAssault(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        const std::optional<tavro::CoordinatedForecast> forecast =
            assault.campaign.previewCoordinatedAttack(kPlayer, assault.order);
        benchmark::DoNotOptimize(forecast);
    }
    const auto forecast = assault.campaign.previewCoordinatedAttack(kPlayer, assault.order);
    state.counters["struck"] = static_cast<double>(std::ranges::count_if(
        forecast->strikes, [](const auto& s) { return s.outcome == tavro::StrikeOutcome::Struck; }));
}
// A hexagonal world of radius 14 has 631 tiles and one of radius 48 has 7057, so the pair shows
// how the cost grows with the world.
BENCHMARK(PreviewFiveFormationAssault)->Arg(14)->Arg(48)->Unit(benchmark::kMicrosecond);

} // namespace
