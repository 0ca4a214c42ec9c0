/*
 * Counts and weighs units for the rival's decisions, by walking the unit list afresh on each call
 * and storing nothing in the state. The census covers the rival's own forces, strength sums can be
 * limited to what a viewer sees, and the last check looks for foreigners in sight.
 */
#include "Play/Rival/RivalForces.h"

#include "Play/Combat/AttackArithmetic.h"
#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"

namespace tavro {

std::uint32_t rivalMilitaryCount(const std::vector<Unit>& units, EntityId polity) {
    std::uint32_t count = 0;
    for (const Unit& unit : units) {
        if (unit.ownerPolity == polity && unitKindCapturesCities(unit.kind)) {
            ++count;
        }
    }
    return count;
}

RivalCensus takeRivalCensus(const SimulationState& state, EntityId polity) {
    RivalCensus census;
    census.militaryCount = rivalMilitaryCount(state.units(), polity);
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity != polity) {
            continue;
        }
        // Asked apart from the switch below, so a naval unit can raise this count and also set its
        // kind's flag.
        if (unitKindMovementDomain(unit.kind) == static_cast<std::uint8_t>(MovementDomain::Naval)) {
            ++census.navalCount;
        }
        switch (static_cast<UnitKind>(unit.kind)) {
        case UnitKind::Archer:
            census.archer = true;
            break;
        case UnitKind::Spearline:
            census.spearline = true;
            break;
        case UnitKind::Swordband:
            census.swordband = true;
            break;
        case UnitKind::JavelinHunters:
            census.javelinHunters = true;
            break;
        case UnitKind::Slingers:
            census.slingers = true;
            break;
        case UnitKind::CompositeBowmen:
            census.compositeBowmen = true;
            break;
        case UnitKind::Catapult:
            census.catapult = true;
            break;
        case UnitKind::WarGalley:
            census.warGalley = true;
            break;
        // Kinds without a flag still enter the counts above.
        default:
            break;
        }
    }
    return census;
}

// The two filters combine: with a viewer and CityCapturing, a unit must both capture cities and
// stand on a hex the viewer sees.
std::uint64_t forceStrength(const SimulationState& state, EntityId owner, ForceKinds kinds, EntityId viewer) {
    std::uint64_t total = 0;
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity != owner) {
            continue;
        }
        if (kinds == ForceKinds::CityCapturing && !unitKindCapturesCities(unit.kind)) {
            continue;
        }
        // A viewer of 0 means no viewer, so hidden units are counted too.
        if (viewer != 0 && !state.isHexVisible(viewer, unit.location)) {
            continue;
        }
        // Health enters through effectiveStrength, so the sum is not one of the units' listed
        // strengths.
        total += effectiveStrength(unit.strength, unit.health);
    }
    return total;
}

// Relations are not asked about: units and towns of a polity at peace count just as an enemy's do.
// The first one seen ends the search.
bool seesForeignPresence(const SimulationState& state, EntityId polity) {
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity != polity && state.isHexVisible(polity, unit.location)) {
            return true;
        }
    }
    for (const Settlement& settlement : state.settlements()) {
        if (settlement.ownerPolity != polity && state.isHexVisible(polity, settlement.location)) {
            return true;
        }
    }
    return false;
}

} // namespace tavro
