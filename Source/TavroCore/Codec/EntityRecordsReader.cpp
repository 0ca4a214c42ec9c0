#include "Codec/DecodedState.h"
#include "Codec/ReaderRuleLookups.h"
#include "Codec/StateReadingHelpers.h"
#include "Codec/StateVersions.h"

#include "Foundation/CanonicalReader.h"
#include "Foundation/Pcg32Stream.h"
#include "Rules/SettlementProjects.h"
#include "Rules/UnitKinds.h"
#include "State/EntityIds.h"
#include "State/EntityLookups.h"

#include <algorithm>
#include <string>

namespace tavro {

namespace {

using std::to_string;

constexpr std::uint32_t kMaxSettlementPopulation = 3600;
constexpr std::uint32_t kExpansionThreshold = 3;
constexpr std::uint8_t kMaxHappiness = 100;

std::string hex(HexCoord h) {
    return formatHexCoord(h);
}

// The marker's label also names it in the refusal.
bool readMarker(CanonicalReader& reader, const char* label) {
    const std::uint8_t value = reader.readU8(label);
    if (value > 1) {
        refuseState(std::string(label) + " " + to_string(value) + " is invalid; expected 0 or 1");
    }
    return value == 1;
}

void readHeader(CanonicalReader& reader, DecodedState& d) {
    d.version = reader.readU32("serialization version");
    if (!isReadableStateVersion(d.version)) {
        refuseState(unsupportedStateVersionMessage(d.version));
    }
    const std::uint32_t radius = reader.readU32("map radius");
    if (radius > static_cast<std::uint32_t>(kMaxWorldRadius)) {
        refuseState("map radius " + to_string(radius) + " is outside the supported range [0, " +
                    to_string(kMaxWorldRadius) + "]");
    }
    d.turn = reader.readU64("turn counter");
    d.nextEntityId = reader.readU64("next entity id");
    d.nextEventSequence = reader.readU64("next domain event sequence");
    d.rngState = reader.readU64("population seeding RNG state");
    d.rngStream = reader.readU64("population seeding RNG stream");
    if (d.rngStream != kPopulationSeedingStream) {
        refuseState("population seeding RNG stream " + to_string(d.rngStream) + " is invalid");
    }
    d.worldInitialized = readMarker(reader, "world initialized marker");
    d.populationsSeeded = readMarker(reader, "populations seeded marker");
    d.map.emplace(WorldMap::readSurfaceCanonical(reader, static_cast<std::int32_t>(radius)));
}

// Farms and settlement tiles claimed so far, by canonical tile index.
class TileClaims {
public:
    explicit TileClaims(const WorldMap& map) : map_(map) {}

    // False when the tile was claimed before.
    bool claim(HexCoord h) {
        if (words_.empty()) {
            words_.assign(static_cast<std::size_t>(knownTileWordCount(map_)), 0);
        }
        const std::uint64_t index = *map_.tileIndex(h);
        std::uint64_t& word = words_[static_cast<std::size_t>(index / 64)];
        const std::uint64_t bit = std::uint64_t{1} << (index % 64);
        const bool fresh = (word & bit) == 0;
        word |= bit;
        return fresh;
    }

private:
    const WorldMap& map_;
    std::vector<std::uint64_t> words_;
};

void readFarms(CanonicalReader& reader, const DecodedState& d, const SettlementFormatLimits& limits,
               Settlement& s, TileClaims& farmClaims) {
    const WorldMap& map = *d.map;
    const std::uint8_t count = reader.readU8("settlement farm count");
    if (count > limits.mostFarms) {
        refuseState("settlement farm count " + to_string(count) + " exceeds maximum " +
                    to_string(limits.mostFarms));
    }
    s.farms.reserve(count);
    for (std::uint8_t k = 0; k < count; ++k) {
        HexCoord farm;
        farm.q = reader.readI32("settlement farm q coordinate");
        farm.r = reader.readI32("settlement farm r coordinate");
        if (!s.farms.empty()) {
            const HexCoord previous = s.farms.back();
            if (std::pair(farm.r, farm.q) <= std::pair(previous.r, previous.q)) {
                refuseState("settlement farms are not strictly ordered by r then q at farm index " +
                            to_string(k));
            }
        }
        if (!map.contains(farm)) {
            refuseState("settlement farm location " + hex(farm) + " is outside map radius " +
                        to_string(map.radius()));
        }
        if (state_codec::terrainAt(map, farm) != kTerrainLand) {
            refuseState("settlement farm location " + hex(farm) + " is not habitable Land");
        }
        // The settlement's own location is not yet known to be on the map; the distance is taken in 64 bits.
        const std::uint32_t distance = hexDistance(farm, s.location);
        if (distance < 1 || distance > limits.farthestFarm) {
            refuseState("settlement farm location " + hex(farm) + " is not adjacent to settlement " +
                        hex(s.location));
        }
        if (!farmClaims.claim(farm)) {
            refuseState("settlement farm location " + hex(farm) + " is claimed by more than one settlement");
        }
        s.farms.push_back(farm);
    }
}

void checkSettlementProject(const DecodedState& d, const Settlement& s) {
    if (s.project == 0) {
        if (s.projectProgress != 0) {
            refuseState("settlement without a project cannot carry progress " + to_string(s.projectProgress));
        }
        return;
    }
    if (!findSettlementProject(s.project) || !state_codec::projectStorableAtVersion(s.project, d.version)) {
        refuseState("settlement project " + to_string(s.project) + " is invalid");
    }
    const std::uint32_t cost = state_codec::projectCost(s.project);
    // A unit project parks at its cost while no deployment hex is free; a Supply Caravan parks there at
    // the caravan limit (the campaign's rules are checked once the match block is read).
    const bool mayPark =
        d.version >= 40 && (findUnitProjectRow(s.project) != nullptr ||
                            s.project == static_cast<std::uint8_t>(SettlementProject::SupplyCaravan));
    if (s.projectProgress > cost || (s.projectProgress == cost && !mayPark)) {
        refuseState("settlement project progress " + to_string(s.projectProgress) + " must be below cost " +
                    to_string(cost));
    }
}

void readSettlements(CanonicalReader& reader, DecodedState& d) {
    const WorldMap& map = *d.map;
    const SettlementFormatLimits limits = settlementFormatLimits(d.version);
    const std::uint64_t count = reader.readU64("settlement count");
    if (count > reader.remaining() / settlementMinimumRecordSize(d.version)) {
        refuseState("canonical stream is truncated for settlement count " + to_string(count));
    }
    d.settlements.reserve(static_cast<std::size_t>(count));
    TileClaims farmClaims(map);
    TileClaims locations(map);
    for (std::uint64_t i = 0; i < count; ++i) {
        Settlement s;
        s.id = reader.readU64("settlement id");
        s.location.q = reader.readI32("settlement q coordinate");
        s.location.r = reader.readI32("settlement r coordinate");
        s.population = reader.readU32("settlement population");
        s.focus = reader.readU8("settlement focus");
        s.expansionProgress = reader.readU32("settlement expansion progress");
        s.ownerPolity = reader.readU64("settlement owner polity");
        const std::int32_t defense = reader.readI32("settlement defense");
        s.project = reader.readU8("settlement project");
        s.projectProgress = reader.readU32("settlement project progress");
        const std::uint8_t storehouse = reader.readU8("settlement storehouse marker");
        const std::uint8_t monument = reader.readU8("settlement monument marker");
        s.storedFood = reader.readU32("settlement stored food");
        readFarms(reader, d, limits, s, farmClaims);
        s.happiness = 55;
        if (d.version >= 14) {
            s.happiness = reader.readU8("settlement happiness");
            if (s.happiness > kMaxHappiness) {
                refuseState("settlement happiness " + to_string(s.happiness) +
                            " is outside supported range [0, " + to_string(kMaxHappiness) + "]");
            }
        }
        const std::uint8_t market = d.version >= 25 ? reader.readU8("settlement market marker") : 0;

        if (s.id == 0 || (!d.settlements.empty() && s.id <= d.settlements.back().id)) {
            refuseState("settlement id " + to_string(s.id) + " is not strictly increasing at index " +
                        to_string(i));
        }
        if (!map.contains(s.location)) {
            refuseState("settlement location " + hex(s.location) + " is outside map radius " +
                        to_string(map.radius()));
        }
        if (!locations.claim(s.location)) {
            refuseState("duplicate settlement location " + hex(s.location) + " at index " + to_string(i));
        }
        if (s.population < 1 || s.population > kMaxSettlementPopulation) {
            refuseState("settlement population " + to_string(s.population) +
                        " is outside supported range [1, " + to_string(kMaxSettlementPopulation) + "]");
        }
        if (s.focus > limits.highestFocus) {
            refuseState("settlement focus " + to_string(s.focus) + " is invalid");
        }
        if (s.expansionProgress >= kExpansionThreshold) {
            refuseState("settlement expansion progress " + to_string(s.expansionProgress) +
                        " must be below threshold " + to_string(kExpansionThreshold));
        }
        const std::int64_t maxDefense = state_codec::maximumDefense(s.population) * 5 / 4;
        if (defense < 1 || defense > maxDefense) {
            refuseState("settlement defense " + to_string(defense) + " is outside supported range [1, " +
                        to_string(maxDefense) + "]");
        }
        s.defense = static_cast<std::uint32_t>(defense);
        checkSettlementProject(d, s);
        if (storehouse > 1 || monument > 1 || market > 1) {
            refuseState("settlement improvement markers must be 0 or 1");
        }
        s.storehouseMarker = storehouse == 1;
        s.monumentMarker = monument == 1;
        s.marketMarker = market == 1;
        const std::uint32_t capacity = (s.storehouseMarker ? 60u : 20u) + limits.extraFoodStorage;
        if (s.storedFood > capacity) {
            refuseState("settlement stored food " + to_string(s.storedFood) + " exceeds storage capacity " +
                        to_string(capacity));
        }
        d.settlements.push_back(std::move(s));
    }
    const state_codec::FarmClaims claims(d.settlements);
    for (const Settlement& s : d.settlements) {
        if (d.version < 43 && s.project == static_cast<std::uint8_t>(SettlementProject::Farm) &&
            !claims.hasCandidate(map, s, d.version >= 42)) {
            refuseState("settlement " + to_string(s.id) +
                        " active farm project has no eligible adjacent unclaimed Land tile");
        }
        if (state_codec::isNavalUnitProject(s.project) && !state_codec::hasOceanNeighbour(map, s.location)) {
            refuseState("settlement " + to_string(s.id) + " active naval project requires adjacent Ocean");
        }
    }
}

void readPopulationGroups(CanonicalReader& reader, DecodedState& d) {
    const WorldMap& map = *d.map;
    const std::uint64_t count = reader.readU64("population group count");
    if (count > reader.remaining() / kPopulationGroupRecordSize) {
        refuseState("canonical stream is truncated for population group count " + to_string(count));
    }
    d.groups.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        PopulationGroup g;
        g.id = reader.readU64("population group id");
        g.location.q = reader.readI32("population group q coordinate");
        g.location.r = reader.readI32("population group r coordinate");
        g.size = reader.readU32("population group size");
        g.cultureTag = reader.readU8("population group culture tag");
        g.occupationClass = reader.readU8("population group occupation class");
        g.associationKind = reader.readU8("population group association kind");
        g.associatedSettlement = reader.readU64("population group associated settlement");

        if (g.id == 0 || (!d.groups.empty() && g.id <= d.groups.back().id)) {
            refuseState("population group id " + to_string(g.id) + " is not strictly increasing at index " +
                        to_string(i));
        }
        if (!map.contains(g.location)) {
            refuseState("population group location " + hex(g.location) + " is outside map radius " +
                        to_string(map.radius()));
        }
        const bool settled = g.associationKind == 1;
        const std::uint8_t terrain = state_codec::terrainAt(map, g.location);
        if (terrain != kTerrainLand && !(d.version >= 42 && !settled && terrain == kTerrainOcean)) {
            refuseState("population group location " + hex(g.location) + " is not habitable Land");
        }
        const std::uint32_t lo = settled ? 1 : 200;
        const std::uint32_t hi = settled ? 3600 : 1200;
        if (g.size < lo || g.size > hi) {
            refuseState("population group size " + to_string(g.size) + " is outside supported range [" +
                        to_string(lo) + ", " + to_string(hi) + "]");
        }
        if (g.cultureTag != 1) {
            refuseState("population group culture tag " + to_string(g.cultureTag) + " is invalid");
        }
        if (g.occupationClass != 1) {
            refuseState("population group occupation class " + to_string(g.occupationClass) + " is invalid");
        }
        if (g.associationKind > 1) {
            refuseState("population group association kind " + to_string(g.associationKind) + " is invalid");
        }
        if (settled && g.associatedSettlement == 0) {
            refuseState("settled population group has invalid settlement id");
        }
        if (!settled && g.associatedSettlement != 0) {
            refuseState("unsettled population group has associated settlement " +
                        to_string(g.associatedSettlement));
        }
        d.groups.push_back(g);
    }
}

void readPolities(CanonicalReader& reader, DecodedState& d) {
    const std::uint64_t count = reader.readU64("polity count");
    if ((count != 0) != d.worldInitialized) {
        refuseState("polity count " + to_string(count) + " is inconsistent with world initialized marker " +
                    to_string(d.worldInitialized ? 1 : 0));
    }
    if (count > reader.remaining() / kPolityMinimumRecordSize) {
        refuseState("canonical stream is truncated for polity count " + to_string(count));
    }
    d.polities.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        Polity p;
        p.id = reader.readU64("polity id");
        p.civilization = reader.readU8("polity civilization");
        if (p.id == 0 || (!d.polities.empty() && p.id <= d.polities.back().id)) {
            refuseState("polity id " + to_string(p.id) + " is not strictly increasing at index " +
                        to_string(i));
        }
        if (p.civilization != 0 && !isPlayableCivilization(p.civilization)) {
            refuseState("polity civilization " + to_string(p.civilization) + " is invalid at index " +
                        to_string(i));
        }
        if (d.populationsSeeded && p.civilization == 0) {
            refuseState("seeded polity has no civilization at index " + to_string(i));
        }
        d.polities.push_back(p);
    }
    if (d.worldInitialized) {
        for (const Settlement& s : d.settlements) {
            if (!findPolity(d.polities, s.ownerPolity)) {
                refuseState("settlement " + to_string(s.id) + " references missing owner polity " +
                            to_string(s.ownerPolity));
            }
        }
    }
}

void readExplorers(CanonicalReader& reader, DecodedState& d) {
    const WorldMap& map = *d.map;
    const std::uint64_t count = reader.readU64("explorer count");
    if (count != 0 && !d.worldInitialized) {
        refuseState("explorer count " + to_string(count) +
                    " is inconsistent with world initialized marker 0");
    }
    if (count > reader.remaining() / kExplorerRecordSize) {
        refuseState("canonical stream is truncated for explorer count " + to_string(count));
    }
    d.explorers.reserve(static_cast<std::size_t>(count));
    // Carried bands by their group's position, so that a hostile order of bands costs no more than sorted.
    std::vector<bool> carried(d.groups.size(), false);
    // Wayfaring settlements per polity, in polity order, so that each explorer costs one search.
    std::vector<std::uint64_t> wayfaring(d.polities.size(), 0);
    for (const Settlement& s : d.settlements) {
        if (s.focus == static_cast<std::uint8_t>(SettlementFocus::Wayfaring)) {
            if (const Polity* owner = findPolity(d.polities, s.ownerPolity)) {
                ++wayfaring[static_cast<std::size_t>(owner - d.polities.data())];
            }
        }
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        Explorer e;
        e.id = reader.readU64("explorer id");
        e.ownerPolity = reader.readU64("explorer owner polity");
        e.location.q = reader.readI32("explorer q coordinate");
        e.location.r = reader.readI32("explorer r coordinate");
        e.currentMovement = reader.readU32("explorer current movement");
        e.band = reader.readU64("explorer band");

        if (e.id == 0 || (!d.explorers.empty() && e.id <= d.explorers.back().id)) {
            refuseState("explorer id " + to_string(e.id) + " is not strictly increasing at index " +
                        to_string(i));
        }
        const Polity* owner = findPolity(d.polities, e.ownerPolity);
        if (!owner) {
            refuseState("explorer " + to_string(e.id) + " references missing owner polity " +
                        to_string(e.ownerPolity));
        }
        if (!map.contains(e.location)) {
            refuseState("explorer location " + hex(e.location) + " is outside map radius " +
                        to_string(map.radius()));
        }
        const std::uint8_t terrain = state_codec::terrainAt(map, e.location);
        if (terrain != kTerrainLand && !(d.version >= 42 && terrain == kTerrainOcean)) {
            refuseState("explorer location " + hex(e.location) + " is not passable Land");
        }
        const std::uint64_t maxMovement = 4 + wayfaring[static_cast<std::size_t>(owner - d.polities.data())];
        if (e.currentMovement > maxMovement) {
            refuseState("explorer current movement " + to_string(e.currentMovement) + " exceeds maximum " +
                        to_string(maxMovement));
        }
        if (e.band != 0) {
            const PopulationGroup* group = findPopulationGroup(d.groups, e.band);
            if (!group || group->associationKind != 0 || group->location != e.location) {
                refuseState("explorer " + to_string(e.id) + " band " + to_string(e.band) +
                            " must reference an unsettled population group at the explorer's location");
            }
            const auto position = static_cast<std::size_t>(group - d.groups.data());
            if (carried[position]) {
                refuseState("population band " + to_string(e.band) + " is carried by more than one explorer");
            }
            carried[position] = true;
        }
        d.explorers.push_back(e);
    }
}

void readUnits(CanonicalReader& reader, DecodedState& d) {
    const WorldMap& map = *d.map;
    const std::uint64_t count = reader.readU64("unit count");
    if (count != 0 && !d.worldInitialized) {
        refuseState("uninitialized world cannot contain units");
    }
    if (count > reader.remaining() / unitRecordSize(d.version)) {
        refuseState("canonical stream is truncated for unit count " + to_string(count));
    }
    d.units.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        Unit u;
        u.id = reader.readU64("unit id");
        u.ownerPolity = reader.readU64("unit owner polity");
        u.location.q = reader.readI32("unit q coordinate");
        u.location.r = reader.readI32("unit r coordinate");
        u.kind = reader.readU8("unit kind");
        u.strength = reader.readU32("unit strength");
        u.health = reader.readI32("unit health");
        u.currentMovement = reader.readU32("unit current movement");
        u.posture = reader.readU8("unit posture");
        std::uint8_t moved = 0;
        if (d.version >= 34) {
            u.ammunition = reader.readU8("unit ammunition");
            u.reactions = reader.readU8("unit reactions");
            u.attacks = reader.readU8("unit attacks");
            moved = reader.readU8("unit moved marker");
        } else {
            u.ammunition = unitKindAmmunition(u.kind);
            u.reactions = unitKindReactionBudget(u.kind);
            u.attacks = unitKindActionBudget(u.kind);
        }

        if (u.id == 0 || (!d.units.empty() && u.id <= d.units.back().id)) {
            refuseState("unit id " + to_string(u.id) + " is not strictly increasing at index " +
                        to_string(i));
        }
        if (!findPolity(d.polities, u.ownerPolity)) {
            refuseState("unit " + to_string(u.id) + " references missing owner polity " +
                        to_string(u.ownerPolity));
        }
        if (!map.contains(u.location)) {
            refuseState("unit location " + hex(u.location) + " is outside map radius " +
                        to_string(map.radius()));
        }
        const UnitKindRow* row = findUnitKindRow(u.kind);
        if (!row || row->minStateVersion > d.version) {
            refuseState("unit kind " + to_string(u.kind) + " is invalid");
        }
        const std::uint8_t wanted =
            row->movementDomain == MovementDomain::Naval ? kTerrainOcean : kTerrainLand;
        if (state_codec::terrainAt(map, u.location) != wanted) {
            refuseState("unit location " + hex(u.location) + " is not passable for unit kind " +
                        to_string(u.kind));
        }
        if (u.strength != row->strength) {
            refuseState("unit strength " + to_string(u.strength) + " is invalid for unit kind " +
                        to_string(u.kind));
        }
        if (u.health < 1 || u.health > 100) {
            refuseState("unit health " + to_string(u.health) + " is outside supported range [1, 100]");
        }
        if (u.currentMovement > row->movement) {
            refuseState("unit current movement " + to_string(u.currentMovement) + " exceeds maximum " +
                        to_string(row->movement));
        }
        if (u.posture > 2) {
            refuseState("unit posture " + to_string(u.posture) + " is invalid");
        }
        if (u.ammunition > row->ammunition || u.reactions > row->reactionBudget ||
            u.attacks > row->actionBudget || moved > 1) {
            refuseState("unit action or ammunition budget is invalid");
        }
        u.movedMarker = moved == 1;
        d.units.push_back(u);
    }
}

void readKnowledge(CanonicalReader& reader, DecodedState& d) {
    const std::uint64_t count = reader.readU64("polity knowledge count");
    if (count != d.polities.size()) {
        refuseState("polity knowledge count " + to_string(count) + " does not match polity count " +
                    to_string(d.polities.size()));
    }
    if (count > reader.remaining() / kKnowledgeMinimumRecordSize) {
        refuseState("canonical stream is truncated for polity knowledge count " + to_string(count));
    }
    d.knowledge.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t j = 0; j < count; ++j) {
        d.knowledge.push_back(KnownTileSet::readCanonical(reader, *d.map, d.polities[j].id, j));
    }
}

} // namespace

void readFrameAndEntities(CanonicalReader& reader, DecodedState& d) {
    readHeader(reader, d);
    readSettlements(reader, d);
    readPopulationGroups(reader, d);
    readPolities(reader, d);
    readExplorers(reader, d);
    readUnits(reader, d);
    readKnowledge(reader, d);
}

} // namespace tavro
