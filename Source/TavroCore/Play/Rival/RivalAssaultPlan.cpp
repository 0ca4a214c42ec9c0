/*
 * Builds one coordinated attack on a target hex from a rival's units, or returns nothing. Units
 * are filtered to those that are placed, in range, supplied and sure of a damaging forecast; they
 * are then dealt into frontline and support places, and the finished plan must pass the same
 * preview as an order would. Nothing is changed here: the caller applies the plan.
 */
#include "Play/Supply/SupplyAsks.h"
#include "Rules/AssaultSlots.h"
#include "Rules/CoordinatedAssault.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <vector>

namespace tavro {
namespace {

// A strained formation below this health is left out of an assault.
constexpr std::int32_t kStrainedAssaultHealthBelow = 50;

struct AssaultCandidate {
    EntityId unit = 0;
    HexCoord hex;
    AssaultSlot slot = AssaultSlot::None;
    bool selected = false;
};

// Only a retreat still in the planned state bars the unit; orders with another status do not.
bool hasPlannedRetreat(const std::vector<RetreatOrder>& orders, EntityId unit) {
    return std::ranges::any_of(orders, [unit](const RetreatOrder& order) {
        return order.unit == unit && order.status == static_cast<std::uint8_t>(RetreatStatus::Planned);
    });
}

// A cut-off unit is never fit. A strained one is fit from 50 health up, so 49 is refused and 50
// accepted; other states pass at whatever health.
bool fitForAssault(const UnitSupplyRecord& supply, std::int32_t health) {
    const auto status = static_cast<SupplyStatus>(supply.status);
    return status != SupplyStatus::CutOff &&
           !(status == SupplyStatus::Strained && health < kStrainedAssaultHealthBelow);
}

} // namespace

std::optional<CoordinatedAttack> SimulationState::planRivalAssault(EntityId rival, HexCoord target) const {
    // The target must be in the rival's sight, so a plan never rests on a hex it cannot see.
    if (!hasOrganizedWarfare(gameplayRevision()) || !isHexVisible(rival, target)) {
        return std::nullopt;
    }
    std::vector<AssaultCandidate> candidates;
    SupplyAsks supply;
    for (const Unit& unit : units()) {
        if (unit.ownerPolity != rival || hasPlannedRetreat(retreatOrders(), unit.id)) {
            continue;
        }
        const AssaultSlot slot = assaultSlotOfRole(unit.kind);
        const std::uint32_t distance = hexDistance(unit.location, target);
        const std::uint32_t range = unitKindMaxRange(unit.kind);
        // Frontline units must stand at exactly the strike distance, while support units need a
        // long enough reach. A unit with no slot is never placed.
        const bool placed = (slot == AssaultSlot::Frontline && distance == kFrontlineStrikeDistance) ||
                            (slot == AssaultSlot::Support && range >= kLeastSupportRange);
        if (!placed || distance < 1 || distance > range) {
            continue;
        }
        const std::optional<AttackForecast> forecast = forecastAttack(rival, AttackPayload{unit.id, target});
        // The supply record is asked for last, so units without a damaging forecast never cost a
        // lookup.
        if (!forecast || forecast->damage <= 0 ||
            !fitForAssault(supplyRecordOfOneUnit(unit.id, supply), unit.health)) {
            continue;
        }
        candidates.push_back({unit.id, unit.location, slot});
    }

    const std::size_t frontlinePlaces = formationSlotCapacity(AssaultSlot::Frontline);
    const std::size_t supportPlaces = formationSlotCapacity(AssaultSlot::Support);
    std::vector<EntityId> frontline;
    std::vector<HexCoord> frontlineHexes;
    // The first pass takes one frontline unit per hex, in unit order. With two places and A and B
    // on one hex and C on another, it picks A and C; B would get in only if a place were left.
    for (AssaultCandidate& candidate : candidates) {
        if (candidate.slot == AssaultSlot::Frontline && frontline.size() < frontlinePlaces &&
            std::ranges::find(frontlineHexes, candidate.hex) == frontlineHexes.end()) {
            candidate.selected = true;
            frontline.push_back(candidate.unit);
            frontlineHexes.push_back(candidate.hex);
        }
    }
    // Only frontline formations passed over for sharing a hex may take the frontline places left: a
    // surplus ranged formation in a frontline place would make the whole order refused.
    std::vector<EntityId> support;
    for (AssaultCandidate& candidate : candidates) {
        // Support units fill their own places in unit order, and those beyond the capacity are
        // dropped.
        if (candidate.slot == AssaultSlot::Support) {
            if (support.size() < supportPlaces) {
                candidate.selected = true;
                support.push_back(candidate.unit);
            }
        } else if (!candidate.selected && frontline.size() < frontlinePlaces) {
            candidate.selected = true;
            frontline.push_back(candidate.unit);
        }
    }
    // A lone attacker is not an assault; the caller can still let it strike by itself.
    if (frontline.size() + support.size() < 2) {
        return std::nullopt;
    }
    CoordinatedAttack plan{.target = target};
    // Both lists were capped at their slot capacity above, which these copies into the plan rely
    // on.
    std::ranges::copy(frontline, plan.frontline.begin());
    std::ranges::copy(support, plan.support.begin());
    if (!previewCoordinatedAttack(rival, plan)) {
        return std::nullopt;
    }
    return plan;
}

} // namespace tavro
