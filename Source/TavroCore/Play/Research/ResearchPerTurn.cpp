/*
 * Works out the research points a polity gains each turn. A base amount is joined, for each of its
 * unoccupied settlements, by the star reckoning bonus, the learning focus bonus and the science of
 * the tiles the settlement works. The gameplay revision decides whether the two bonuses apply at
 * all.
 */
#include "Play/Settlements/FarmClaims.h"
#include "Rules/Arts.h"
#include "Rules/ResearchYields.h"
#include "Rules/RuleFeatures.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"
#include "World/HexCoord.h"
#include "World/TileYield.h"

#include <algorithm>
#include <limits>

namespace tavro {

namespace {

bool isFarmOf(const Settlement& settlement, HexCoord hex) {
    return std::find(settlement.farms.begin(), settlement.farms.end(), hex) != settlement.farms.end();
}

// The science of the settlement's worked tiles: its own, its six neighbours, then its farms farther out.
// The tile's own yield counts, whatever any polity has researched.
std::uint64_t workedTileScience(const SimulationState& state, const Settlement& settlement,
                                const FarmClaims& claims) {
    std::uint64_t science = 0;
    const auto work = [&](HexCoord hex) {
        // A tile the claims deny to this settlement adds nothing here, even its own neighbour.
        if (!claims.freeFor(settlement.id, hex)) {
            return;
        }
        if (const std::optional<TileYield> yield = state.tileYield(hex, isFarmOf(settlement, hex), 0)) {
            science += yield->science;
        }
    };
    work(settlement.location);
    for (const HexCoord neighbour : hexNeighbours(settlement.location)) {
        work(neighbour);
    }
    for (const HexCoord farm : settlement.farms) {
        // The centre and its neighbours lie at distance 0 and 1 and are already counted, so a farm
        // at distance 1 would otherwise be added twice.
        if (hexDistance(farm, settlement.location) >= 2) {
            work(farm);
        }
    }
    return science;
}

} // namespace

std::uint32_t SimulationState::researchPerTurn(EntityId polity) const {
    // A polity with no research record gets 0, not the base amount.
    if (findResearchState(researchStates(), polity) == nullptr) {
        return 0;
    }
    const GameplayRevision revision = gameplayRevision();
    const bool starReckoning = hasArtYields(revision) && hasMasteredArt(polity, kStarReckoningArt);
    const bool learningCounts = hasCitySpecialization(revision);
    std::uint64_t points = kBaseResearchPerTurn;
    // Built once, so the settlements in the loop are judged by the same claims.
    const FarmClaims claims = farmClaims();
    for (const Settlement& settlement : settlements()) {
        // An occupied town gives its new owner nothing to learn from, not even its focus.
        if (settlement.ownerPolity != polity || occupationOf(settlement.id)) {
            continue;
        }
        if (starReckoning) {
            points += kStarReckoningResearch;
        }
        if (learningCounts && settlement.focus == static_cast<std::uint8_t>(SettlementFocus::Learning)) {
            points += kLearningFocusResearch;
        }
        points += workedTileScience(*this, settlement, claims);
    }
    // The sum is kept in 64 bits and capped here, so a huge total stops at the 32-bit maximum
    // instead of wrapping to a small one.
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(points, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace tavro
