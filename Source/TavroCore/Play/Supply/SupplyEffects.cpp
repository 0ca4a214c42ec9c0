/*
 * Applies one upkeep of supply to the units: camp stock, ammunition, healing, then the toll of
 * isolation. The records of every polity's units are drawn up first and the units changed
 * afterwards, so stock drawn for one unit leaves the records already made as they are. Units that
 * are cut off go into a fresh isolation list that replaces the old one, so a unit back in supply
 * starts again from no count.
 */
#include "Play/Supply/SupplyRules.h"
#include "Play/Supply/SupplyView.h"
#include "Rules/Arts.h"
#include "Rules/RuleFeatures.h"
#include "Rules/Supply.h"
#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <map>

namespace tavro {
namespace {

// Supplied and strained units heal alike unless they rest. Any other status, cut off included,
// heals nothing, resting or not.
std::uint32_t baseHealing(std::uint8_t status, bool resting) {
    switch (static_cast<SupplyStatus>(status)) {
    case SupplyStatus::Supplied:
        return resting ? kSuppliedRestHealing : kUnrestedHealing;
    case SupplyStatus::Strained:
        return resting ? kStrainedRestHealing : kUnrestedHealing;
    default:
        return 0;
    }
}

// Each polity is looked at once: its sight, the foreign forces and its anchors serve all its units.
std::map<EntityId, UnitSupplyRecord> supplyOfEveryUnit(const SimulationState& state) {
    std::map<EntityId, UnitSupplyRecord> byUnit;
    // The search's per-tile arrays are sized to the map here once and serve every polity and unit
    // in turn.
    RingSearch search(state.worldMap());
    const bool camps = hasSupplyRoutes(state.gameplayRevision());
    for (const Polity& polity : state.polities()) {
        const SupplyView view(state, polity.id);
        if (camps) {
            for (const UnitSupplyRecord& record : politySupplyRecords(view, search)) {
                byUnit.emplace(record.unit, record);
            }
            continue;
        }
        for (const Unit& unit : state.units()) {
            if (unit.ownerPolity == polity.id) {
                byUnit.emplace(unit.id, settlementSupplyOf(view, unit, search));
            }
        }
    }
    return byUnit;
}

// Takes one from the first matching camp that has stock. The stock test keeps the unsigned count
// from wrapping from 0 to 65535; with no such camp nothing changes.
void drawCampStock(std::vector<SupplyCamp>& camps, EntityId owner, HexCoord location) {
    for (SupplyCamp& camp : camps) {
        if (camp.ownerPolity == owner && camp.location == location && camp.stock > 0) {
            camp.stock = static_cast<std::uint16_t>(camp.stock - 1);
            return;
        }
    }
}

} // namespace

std::uint32_t SimulationState::restHealing(EntityId polity, std::uint8_t status, std::uint8_t posture) const {
    const bool resting = posture == kPostureResting;
    // The cut-off test is needed because the bonus is added on top of the base healing: without it
    // a resting unit that is cut off would heal by the bonus although its base is 0.
    const bool herbalLore = resting && status != static_cast<std::uint8_t>(SupplyStatus::CutOff) &&
                            hasHerbalLoreHealing(gameplayRevision()) &&
                            hasMasteredArt(polity, kHerbalLoreArt);
    return baseHealing(status, resting) + (herbalLore ? kHerbalLoreRestBonus : 0);
}

void SimulationState::applySupplyEffects() {
    if (!hasSupplyAndOccupation(gameplayRevision())) {
        return;
    }
    const std::map<EntityId, UnitSupplyRecord> records = supplyOfEveryUnit(*this);
    std::vector<IsolationRecord> isolated;
    for (Unit& unit : units()) {
        const auto found = records.find(unit.id);
        // A unit whose owner is not among the polities has no entry in the map, so its record is
        // asked for on its own.
        const UnitSupplyRecord record = found != records.end() ? found->second : unitSupplyRecord(unit.id);
        if (record.campSupplied != 0) {
            drawCampStock(supplyCamps(), unit.ownerPolity, record.campLocation);
        }
        if (unit.posture == kPostureResting && unitKindUsesAmmunition(unit.kind)) {
            const std::uint8_t full = unitKindAmmunition(unit.kind);
            // Summed in 32 bits and capped before it is narrowed: a strained unit holding 4 of 5
            // takes in 3, and the 7 becomes 5.
            const std::uint32_t refilled = unit.ammunition + ammunitionResupply(record.status, full);
            unit.ammunition = static_cast<std::uint8_t>(std::min<std::uint32_t>(refilled, full));
        }
        // The sum is made in 64 bits so that it cannot overflow before the cap brings it back into
        // range.
        const std::int64_t healed = static_cast<std::int64_t>(unit.health) +
                                    restHealing(unit.ownerPolity, record.status, unit.posture);
        unit.health = static_cast<std::int32_t>(std::min<std::int64_t>(healed, kMaxUnitHealth));
        if (record.status != static_cast<std::uint8_t>(SupplyStatus::CutOff)) {
            continue;
        }
        std::uint8_t turns = record.isolatedTurns;
        bool attrition = true;
        // A count at the cap is held there, which also keeps the byte from wrapping, and such a
        // unit suffers attrition without the threshold test. Below the cap the count is raised
        // first and then tested, so the turn that reaches the threshold already hurts.
        if (turns >= kMostTurnsIsolated) {
            turns = kMostTurnsIsolated;
        } else {
            ++turns;
            attrition = turns >= kTurnsIsolatedBeforeAttrition;
        }
        if (attrition) {
            const std::int32_t before = unit.health;
            // Health stops at 1, so isolation by itself does not destroy a unit. One already at 1
            // stays there and its event is still appended, with equal health before and after.
            unit.health = std::max(unit.health - kIsolationAttrition, 1);
            const bool naval = record.domain == static_cast<std::uint8_t>(MovementDomain::Naval);
            appendDomainEvent(IsolationAttritionEvent{0, unit.ownerPolity, unit.id, unit.location,
                                                      static_cast<std::uint32_t>(before),
                                                      static_cast<std::uint32_t>(unit.health), turns,
                                                      static_cast<std::uint8_t>(SupplyStatus::CutOff),
                                                      naval ? kNavalMostSupplyRange : kLandMostSupplyRange,
                                                      static_cast<std::uint32_t>(kIsolationAttrition)});
        }
        isolated.push_back(IsolationRecord{unit.id, turns});
    }
    isolations() = std::move(isolated);
    // Comes after the loop, so the camps are looked at with the stock left once all units have
    // drawn.
    if (hasSupplyRoutes(gameplayRevision())) {
        removeIdleCamps();
    }
}

} // namespace tavro
