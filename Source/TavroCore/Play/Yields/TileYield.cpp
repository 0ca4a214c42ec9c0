#include "World/TileYield.h"
#include "Rules/Arts.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementLimits.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {

namespace {

bool isFarmOfPolity(const std::vector<Settlement>& settlements, EntityId polity, HexCoord hex) {
    return std::ranges::any_of(settlements, [&](const Settlement& settlement) {
        return settlement.ownerPolity == polity &&
               std::ranges::find(settlement.farms, hex) != settlement.farms.end();
    });
}

} // namespace

std::optional<TileYield> SimulationState::tileYield(HexCoord hex, bool farm, EntityId polity) const {
    const std::optional<SurfaceTile> surface = worldMap_.surfaceAt(hex);
    const std::optional<ClimateTile> climate = climate_.climateAt(worldMap_, hex);
    if (!surface || !climate) {
        return std::nullopt;
    }
    const GameplayRevision revision = matchRules_.gameplayRevision;
    TileYield yield = tileYieldOf(hex, *surface, *climate, farm, hasResearchLandscape(revision));
    // Grain cultivation comes a revision before the other art effects, so it is not an artEffectActive test.
    if (farm && yield.farmFood != 0 && hasArtYields(revision) &&
        hasMasteredArt(polity, kGrainCultivationArt) && isFarmOfPolity(settlements_, polity, hex)) {
        yield.farmFood += kGrainCultivationFarmBonus;
        yield.totalFood += kGrainCultivationFarmBonus;
    }
    return yield;
}

} // namespace tavro
