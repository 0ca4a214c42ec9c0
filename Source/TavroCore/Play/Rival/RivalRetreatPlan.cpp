#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace tavro {
namespace {

// A rival formation this hurt, yet still able to move off, plans to fall back; it keeps falling back at
// most from half health.
constexpr std::int32_t kRetreatHealthLeast = 2;
constexpr std::int32_t kRetreatHealthMost = 60;
constexpr std::int32_t kRetreatThresholdMost = 50;
// The distance to the nearest threat where there is none.
constexpr std::uint32_t kNoThreatDistance = 10000;

std::uint32_t nearestThreat(const std::vector<HexCoord>& threats, HexCoord hex) {
    std::uint32_t nearest = kNoThreatDistance;
    for (const HexCoord threat : threats) {
        nearest = std::min(nearest, hexDistance(hex, threat));
    }
    return nearest;
}

} // namespace

bool SimulationState::planRivalRetreat(EntityId rival, EntityId unitId) {
    const Unit* found = findUnit(units(), unitId);
    if (!hasTacticalRetreat(gameplayRevision()) || found == nullptr || found->health < kRetreatHealthLeast ||
        found->health > kRetreatHealthMost) {
        return false;
    }
    const Unit unit = *found;
    const bool kindKnown = findUnitKindRow(unit.kind) != nullptr;
    const std::uint8_t layer = unitKindTargetLayer(unit.kind);
    // Whatever can strike the formation where it stands next turn: within its range plus a step.
    std::vector<HexCoord> threats;
    for (const Unit& other : units()) {
        if (other.ownerPolity == rival || !areAtWar(other.ownerPolity, rival) ||
            !isHexVisible(rival, other.location) || !kindKnown || findUnitKindRow(other.kind) == nullptr ||
            !unitKindCanEngage(other.kind, layer)) {
            continue;
        }
        if (std::uint64_t{hexDistance(other.location, unit.location)} <=
            std::uint64_t{unitKindMaxRange(other.kind)} + 1) {
            threats.push_back(other.location);
        }
    }
    if (threats.empty()) {
        return false;
    }
    std::array<HexCoord, 6> fallbacks = hexNeighbours(unit.location);
    std::ranges::sort(fallbacks, [&threats](HexCoord a, HexCoord b) {
        const std::uint32_t nearA = nearestThreat(threats, a);
        const std::uint32_t nearB = nearestThreat(threats, b);
        return std::tuple(nearB, a.q, a.r) < std::tuple(nearA, b.q, b.r);
    });
    const std::uint32_t here = nearestThreat(threats, unit.location);
    const auto threshold = static_cast<std::uint32_t>(std::min(unit.health - 1, kRetreatThresholdMost));
    for (const HexCoord fallback : fallbacks) {
        if (nearestThreat(threats, fallback) > here &&
            !applyPlanRetreat(rival, PlanRetreatPayload{unitId, fallback, threshold})) {
            return true;
        }
    }
    return false;
}

} // namespace tavro
