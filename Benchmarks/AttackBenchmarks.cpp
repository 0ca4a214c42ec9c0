#include "Commands/Command.h"
#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"
#include "World/HexCoord.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>

namespace {

constexpr tavro::MatchRules kCampaignRules{3, 150, 1, 1, 1, 22};
constexpr tavro::EntityId kPlayer = 1;

void requireAccepted(const tavro::CommandOutcome& outcome) {
    if (outcome.rejection) {
        throw std::runtime_error(outcome.rejection->message);
    }
}

tavro::Unit freshWarband(tavro::SimulationState& campaign, tavro::EntityId owner, tavro::HexCoord at) {
    const auto kind = static_cast<std::uint8_t>(tavro::UnitKind::Warband);
    return tavro::Unit{.id = campaign.allocateEntityId(),
                       .ownerPolity = owner,
                       .location = at,
                       .kind = kind,
                       .strength = tavro::unitKindStrength(kind),
                       .health = tavro::kMaxUnitHealth,
                       .currentMovement = tavro::unitKindMovement(kind),
                       .reactions = tavro::unitKindReactionBudget(kind),
                       .attacks = tavro::unitKindActionBudget(kind)};
}

struct Skirmish {
    tavro::SimulationState campaign;
    tavro::AttackPayload attack;
};

// A new campaign on a generated world of the radius, at war, with a player's Warband next to a rival's on
// the last pair of Land tiles in map order, far from the start: the validation walks every list it reads.
Skirmish skirmish(std::int32_t radius) {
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
    std::optional<std::pair<tavro::HexCoord, tavro::HexCoord>> pair;
    map.forEachTile([&](tavro::HexCoord h) {
        if (map.surfaceAt(h)->terrainClass != tavro::kTerrainLand) {
            return;
        }
        for (const tavro::HexCoord n : tavro::hexNeighbours(h)) {
            if (map.contains(n) && map.surfaceAt(n)->terrainClass == tavro::kTerrainLand) {
                pair = {h, n};
            }
        }
    });
    if (!pair) {
        throw std::logic_error("the benchmark world has no two Land neighbours");
    }
    campaign.units().push_back(freshWarband(campaign, kPlayer, pair->first));
    campaign.units().push_back(freshWarband(campaign, rival, pair->second));
    campaign.diplomaticRelationFor(kPlayer, rival).stance =
        static_cast<std::uint8_t>(tavro::DiplomaticStance::War);
    const tavro::AttackPayload attack{campaign.units()[campaign.units().size() - 2].id, pair->second};
    if (!campaign.forecastAttack(kPlayer, attack)) {
        throw std::logic_error("the benchmark attack is refused");
    }
    return {std::move(campaign), attack};
}

// The forecast the player sees before an attack, its validation included. Target at radius 48: under
// 20 microseconds.
void ForecastAttack(benchmark::State& state) {
    const Skirmish s = skirmish(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        const std::optional<tavro::AttackForecast> forecast = s.campaign.forecastAttack(kPlayer, s.attack);
        benchmark::DoNotOptimize(forecast);
    }
}
BENCHMARK(ForecastAttack)->Arg(14)->Arg(48)->Unit(benchmark::kMicrosecond);

} // namespace
