/*
 * Reads, writes and measures the explorer and unit lists of a state, and refuses units that an
 * older target cannot hold. The readers append to SimulationStateMembers and judge records against
 * the map, polities, settlements and population groups, which must be filled beforehand. The
 * writers emit the fields in the order the readers consume them. A change to a record therefore
 * has to be made in its reader, its writer and its record size together.
 */
#include "Codec/StateBlocks/StateBlocks.h"

#include "Codec/ListCount.h"
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Rules/ExplorerMovement.h"
#include "Rules/SettlementLimits.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"

#include <string>

namespace tavro {
namespace {

using std::to_string;

// Wayfaring settlements per polity, in polity order, so that each explorer costs one search.
std::vector<std::uint64_t> wayfaringByPolity(const SimulationStateMembers& m) {
    // The result runs parallel to m.polities, with 0 for a polity that has no such settlement.
    std::vector<std::uint64_t> wayfaring(m.polities.size(), 0);
    for (const Settlement& s : m.settlements) {
        if (s.focus == static_cast<std::uint8_t>(SettlementFocus::Wayfaring)) {
            // A settlement whose owner is not found is left out of the counts.
            if (const Polity* owner = findPolity(m.polities, s.ownerPolity)) {
                ++wayfaring[static_cast<std::size_t>(owner - m.polities.data())];
            }
        }
    }
    return wayfaring;
}

// The field order must match readUnits. The caller writes the list count.
void writeUnit(CanonicalWriter& w, const Unit& u, std::uint32_t target) {
    w.writeU64(u.id);
    w.writeU64(u.ownerPolity);
    writeHex(w, u.location);
    w.writeU8(u.kind);
    w.writeU32(u.strength);
    w.writeI32(u.health);
    w.writeU32(u.currentMovement);
    w.writeU8(u.posture);
    // Older targets lose these four fields. When such a state is read back, the budgets are
    // refilled from the unit kind and the moved marker is cleared, so what a unit had spent is
    // forgotten.
    if (target >= kFirstVersionWithUnitBudgets) {
        w.writeU8(u.ammunition);
        w.writeU8(u.reactions);
        w.writeU8(u.attacks);
        w.writeBool(u.movedMarker);
    }
}

} // namespace

// Loads explorers in strictly increasing id order. Movement limits depend on the owner's
// settlements and bands on the population groups, so both lists must be complete before this runs.
void readExplorers(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m) {
    const WorldMap& map = m.worldMap;
    const std::uint64_t count = reader.readU64("explorer count");
    if (count != 0 && !m.worldInitialized) {
        refuseState("explorer count " + to_string(count) +
                    " is inconsistent with world initialized marker 0");
    }
    // Comes before the reserve, so that a count the stream cannot hold is refused before memory is
    // set aside for it.
    requireRoomForList(reader, count, kExplorerRecordSize, "canonical stream is truncated for explorer count",
                       CountInMessage::Named);
    std::vector<Explorer>& explorers = m.explorers;
    explorers.reserve(static_cast<std::size_t>(count));
    // Carried bands by their group's position, so that a hostile order of bands costs no more than sorted.
    std::vector<bool> carried(m.populationGroups.size(), false);
    const std::vector<std::uint64_t> wayfaring = wayfaringByPolity(m);
    for (std::uint64_t i = 0; i < count; ++i) {
        Explorer e;
        e.id = reader.readU64("explorer id");
        e.ownerPolity = reader.readU64("explorer owner polity");
        e.location = readHex(reader, "explorer q coordinate", "explorer r coordinate");
        e.currentMovement = reader.readU32("explorer current movement");
        e.band = reader.readU64("explorer band");

        // Id 0 is refused outright, and comparing with the last accepted id also rules out
        // duplicates.
        if (e.id == 0 || (!explorers.empty() && e.id <= explorers.back().id)) {
            refuseState("explorer id " + to_string(e.id) + " is not strictly increasing at index " +
                        to_string(i));
        }
        const Polity* owner = findPolity(m.polities, e.ownerPolity);
        if (!owner) {
            refuseState("explorer " + to_string(e.id) + " references missing owner polity " +
                        to_string(e.ownerPolity));
        }
        // Must precede the terrain lookup, which is meant for tiles on the map.
        if (!map.contains(e.location)) {
            refuseState("explorer location " + formatHexCoord(e.location) + " is outside map radius " +
                        to_string(map.radius()));
        }
        const std::uint8_t terrain = terrainAt(map, e.location);
        // Ocean is accepted just from the version that introduced coastal carriers; before that an
        // explorer must stand on land.
        const bool atSea = reading.version >= kFirstVersionWithCoastalCarriers && terrain == kTerrainOcean;
        if (terrain != kTerrainLand && !atSea) {
            refuseState("explorer location " + formatHexCoord(e.location) + " is not passable Land");
        }
        // The limit varies with the owner's number of wayfaring settlements. The owner was found
        // above, so its offset is a valid index.
        const std::uint64_t maxMovement =
            explorerMovementLimit(wayfaring[static_cast<std::size_t>(owner - m.polities.data())]);
        if (e.currentMovement > maxMovement) {
            refuseState("explorer current movement " + to_string(e.currentMovement) + " exceeds maximum " +
                        to_string(maxMovement));
        }
        // Band 0 means that the explorer carries none. Any other value must name an unsettled
        // group on the explorer's own tile.
        if (e.band != 0) {
            const PopulationGroup* group = findPopulationGroup(m.populationGroups, e.band);
            if (!group || group->associationKind != kUnsettledGroup || group->location != e.location) {
                refuseState("explorer " + to_string(e.id) + " band " + to_string(e.band) +
                            " must reference an unsettled population group at the explorer's location");
            }
            const auto position = static_cast<std::size_t>(group - m.populationGroups.data());
            // Two explorers on one tile could both name the same group; the flag refuses the
            // second.
            if (carried[position]) {
                refuseState("population band " + to_string(e.band) + " is carried by more than one explorer");
            }
            carried[position] = true;
        }
        explorers.push_back(e);
    }
}

// Loads units in strictly increasing id order and holds each of them to the table row of its kind.
void readUnits(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m) {
    const std::uint32_t version = reading.version;
    const WorldMap& map = m.worldMap;
    const std::uint64_t count = reader.readU64("unit count");
    if (count != 0 && !m.worldInitialized) {
        refuseState("uninitialized world cannot contain units");
    }
    requireRoomForList(reader, count, unitRecordSize(version), "canonical stream is truncated for unit count",
                       CountInMessage::Named);
    std::vector<Unit>& units = m.units;
    units.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        Unit u;
        u.id = reader.readU64("unit id");
        u.ownerPolity = reader.readU64("unit owner polity");
        u.location = readHex(reader, "unit q coordinate", "unit r coordinate");
        u.kind = reader.readU8("unit kind");
        u.strength = reader.readU32("unit strength");
        u.health = reader.readI32("unit health");
        u.currentMovement = reader.readU32("unit current movement");
        u.posture = reader.readU8("unit posture");
        // Stays 0 for versions that store no marker, so their units load as not having moved.
        std::uint8_t moved = 0;
        if (version >= kFirstVersionWithUnitBudgets) {
            u.ammunition = reader.readU8("unit ammunition");
            u.reactions = reader.readU8("unit reactions");
            u.attacks = reader.readU8("unit attacks");
            moved = reader.readU8("unit moved marker");
        } else {
            // The kind has not been validated yet at this point; an unknown one is refused at the
            // row lookup below.
            u.ammunition = unitKindAmmunition(u.kind);
            u.reactions = unitKindReactionBudget(u.kind);
            u.attacks = unitKindActionBudget(u.kind);
        }

        if (u.id == 0 || (!units.empty() && u.id <= units.back().id)) {
            refuseState("unit id " + to_string(u.id) + " is not strictly increasing at index " +
                        to_string(i));
        }
        if (!findPolity(m.polities, u.ownerPolity)) {
            refuseState("unit " + to_string(u.id) + " references missing owner polity " +
                        to_string(u.ownerPolity));
        }
        if (!map.contains(u.location)) {
            refuseState("unit location " + formatHexCoord(u.location) + " is outside map radius " +
                        to_string(map.radius()));
        }
        const UnitKindRow* row = findUnitKindRow(u.kind);
        // A kind that exists but was introduced after this version is refused like an unknown one.
        if (!row || row->minStateVersion > version) {
            refuseState("unit kind " + to_string(u.kind) + " is invalid");
        }
        // Naval kinds must be on ocean and all others on land; unlike explorers, land units get no
        // exception at sea.
        const std::uint8_t wanted =
            row->movementDomain == MovementDomain::Naval ? kTerrainOcean : kTerrainLand;
        if (terrainAt(map, u.location) != wanted) {
            refuseState("unit location " + formatHexCoord(u.location) + " is not passable for unit kind " +
                        to_string(u.kind));
        }
        // Strength is fixed by the kind, so the stored value must equal the row exactly; health
        // and movement may be lower.
        if (u.strength != row->strength) {
            refuseState("unit strength " + to_string(u.strength) + " is invalid for unit kind " +
                        to_string(u.kind));
        }
        // Health is signed in the stream, so the lower bound catches negative values as well as 0.
        if (u.health < 1 || u.health > kMaxUnitHealth) {
            refuseState("unit health " + to_string(u.health) + " is outside supported range [1, " +
                        to_string(kMaxUnitHealth) + "]");
        }
        if (u.currentMovement > row->movement) {
            refuseState("unit current movement " + to_string(u.currentMovement) + " exceeds maximum " +
                        to_string(row->movement));
        }
        if (u.posture > kPostureFortified) {
            refuseState("unit posture " + to_string(u.posture) + " is invalid");
        }
        // The row gives upper limits, since a unit may have spent part of its budgets. The raw
        // moved byte is tested here, before it is turned into a bool.
        if (u.ammunition > row->ammunition || u.reactions > row->reactionBudget ||
            u.attacks > row->actionBudget || moved > 1) {
            refuseState("unit action or ammunition budget is invalid");
        }
        u.movedMarker = moved == 1;
        units.push_back(u);
    }
}

// Writes the count first, then the fields in the order readExplorers takes them.
void writeExplorers(CanonicalWriter& writer, const SimulationState& state) {
    writer.writeU64(state.explorers().size());
    for (const Explorer& e : state.explorers()) {
        writer.writeU64(e.id);
        writer.writeU64(e.ownerPolity);
        writeHex(writer, e.location);
        writer.writeU32(e.currentMovement);
        writer.writeU64(e.band);
    }
}

void writeUnits(CanonicalWriter& writer, const SimulationState& state, std::uint32_t target) {
    writer.writeU64(state.units().size());
    for (const Unit& u : state.units()) {
        writeUnit(writer, u, target);
    }
}

// Has to equal the number of bytes writeExplorers emits: the list count plus fixed-size records.
std::size_t explorersSize(const SimulationState& state) {
    return kListCountSize + state.explorers().size() * kExplorerRecordSize;
}

// Record size depends on the target, so pass the same target as to writeUnits.
std::size_t unitsSize(const SimulationState& state, std::uint32_t target) {
    return kListCountSize + state.units().size() * unitRecordSize(target);
}

// Stops at the first unit whose kind needs a later gameplay revision than maxRevision. A kind
// without a table row is refused too, as it has no revision to compare.
void refuseUnitsBeyondTarget(const SimulationState& state, GameplayRevision maxRevision) {
    for (const Unit& u : state.units()) {
        const UnitKindRow* row = findUnitKindRow(u.kind);
        if (!row || row->minGameplayRevision > maxRevision) {
            refuseState("unit kind requires a newer serialization target");
        }
    }
}

} // namespace tavro
