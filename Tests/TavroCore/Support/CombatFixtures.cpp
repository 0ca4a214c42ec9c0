/*
 * Prepares a campaign for combat tests and gives direct access to its units and settlements. A
 * test takes the cleared campaign, places units under ids of its own choosing, and looks them up
 * again by id.
 */
#include "Support/CombatFixtures.h"

#include "Support/PlayStates.h"

#include "State/EntityLookups.h"

#include <algorithm>
#include <stdexcept>

namespace tavro::test {

SimulationState combatCampaign(GameplayRevision revision) {
    SimulationState state = midGameCampaign(revision);
    state.units().clear();
    // Leaves the unused ids below 100 for units placed by hand, while ids allocated by the state
    // start at 100.
    state.nextEntityId() = 100;
    return state;
}

// The id must be unused. The returned reference holds only until the next unit is placed, since
// inserting may move the vector's elements.
Unit& placeUnit(SimulationState& state, EntityId id, EntityId owner, UnitKind kind, HexCoord at) {
    const std::uint8_t k = static_cast<std::uint8_t>(kind);
    const Unit unit{.id = id,
                    .ownerPolity = owner,
                    .location = at,
                    .kind = k,
                    .strength = unitKindStrength(k),
                    .health = kMaxUnitHealth,
                    .currentMovement = unitKindMovement(k),
                    .ammunition = unitKindAmmunition(k),
                    .reactions = unitKindReactionBudget(k),
                    .attacks = unitKindActionBudget(k)};
    std::vector<Unit>& units = state.units();
    // Keeps the list sorted by id: with 10 and 30 present, 20 goes in before 30.
    const auto slot = std::lower_bound(units.begin(), units.end(), id,
                                       [](const Unit& u, EntityId wanted) { return u.id < wanted; });
    return *units.insert(slot, unit);
}

Unit& unitIn(SimulationState& state, EntityId id) {
    Unit* unit = findUnit(state.units(), id);
    // Throwing ends the test with a clear message instead of a null dereference.
    if (unit == nullptr) {
        throw std::logic_error("fixture unit missing");
    }
    return *unit;
}

Settlement& settlementIn(SimulationState& state, EntityId id) {
    Settlement* settlement = findSettlement(state.settlements(), id);
    if (settlement == nullptr) {
        throw std::logic_error("fixture settlement missing");
    }
    return *settlement;
}

void setPopulation(SimulationState& state, EntityId settlement, std::uint32_t population) {
    // Throws for an unknown settlement before anything is changed.
    settlementIn(state, settlement).population = population;
    // A settlement without a founding group just gets the new population.
    if (PopulationGroup* group = findFoundingGroup(state.populationGroups(), settlement)) {
        group->size = population;
    }
}

} // namespace tavro::test
