/*
 * Answers what a tile yields to a polity, with or without a farm on it. The base yield does not
 * depend on the polity, so it can be kept and shared between queries; the grain bonus does, and is
 * added afterwards to a copy. The two public queries differ only in how they establish that the
 * farm belongs to the polity.
 */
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

// The grain bonus asks whether the farm is one of the polity's only when it could apply.
// The yield before any art's bonus, from the kept yields when there are any.
std::optional<TileYield> baseYield(const SimulationState& state, KeptTileYields* kept, HexCoord hex,
                                   bool farm) {
    const std::optional<std::uint64_t> index = state.worldMap().tileIndex(hex);
    if (kept != nullptr && index) {
        // Each tile has two keys: tile 7 uses 14 without a farm and 15 with one.
        if (const TileYield* found = kept->find(*index * 2 + (farm ? 1 : 0))) {
            return *found;
        }
    }
    const std::optional<SurfaceTile> surface = state.worldMap().surfaceAt(hex);
    const std::optional<ClimateTile> climate = state.climate().climateAt(state.worldMap(), hex);
    // Without a surface or a climate there is no yield, and nothing is kept for the tile.
    if (!surface || !climate) {
        return std::nullopt;
    }
    const TileYield yield =
        tileYieldOf(hex, *surface, *climate, farm, hasResearchLandscape(state.gameplayRevision()));
    if (kept != nullptr && index) {
        kept->keep(*index * 2 + (farm ? 1 : 0), yield);
    }
    return yield;
}

template <typename PolityFarm>
std::optional<TileYield> yieldOfTile(const SimulationState& state, KeptTileYields* kept, HexCoord hex,
                                     bool farm, EntityId polity, PolityFarm isPolityFarm) {
    const GameplayRevision revision = state.gameplayRevision();
    const std::optional<TileYield> base = baseYield(state, kept, hex, farm);
    if (!base) {
        return std::nullopt;
    }
    TileYield yield = *base;
    // Grain cultivation comes a revision before the other art effects, so it is not an artEffectActive test.
    if (farm && yield.farmFood != 0 && hasArtYields(revision) &&
        state.hasMasteredArt(polity, kGrainCultivationArt) && isPolityFarm()) {
        // The bonus goes into both fields, which keeps the total in step with the farm's part.
        yield.farmFood += kGrainCultivationFarmBonus;
        yield.totalFood += kGrainCultivationFarmBonus;
    }
    return yield;
}

} // namespace

std::optional<TileYield> SimulationState::tileYield(HexCoord hex, bool farm, EntityId polity) const {
    return yieldOfTile(*this, keptTileYields_.kept.get(), hex, farm, polity,
                       [&] { return isFarmOfPolity(settlements_, polity, hex); });
}

// Takes the caller's word that the farm is the polity's, which saves the walk over the
// settlements.
std::optional<TileYield> SimulationState::ownTileYield(HexCoord hex, bool ownFarm, EntityId polity) const {
    return yieldOfTile(*this, keptTileYields_.kept.get(), hex, ownFarm, polity, [] { return true; });
}

// Asking to keep again replaces the store with an empty one, so it also drops yields kept before a
// change to the map or climate.
void SimulationState::keepTileYields(bool keep) const {
    keptTileYields_.kept = keep ? std::make_unique<KeptTileYields>() : nullptr;
}

} // namespace tavro
