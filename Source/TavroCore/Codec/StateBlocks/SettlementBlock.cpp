/*
 * Decodes, validates, encodes and sizes the settlement and population group lists of the canonical
 * state. The readers fill SimulationStateMembers one record at a time and stop at the first broken
 * rule through refuseState; they need the world map to be in place already, as coordinates are
 * judged against it. Farm lists and projects have their own helpers, and the rule for farm
 * projects serves both reading and the checks made before writing for an older target. The writers
 * take no version and put out whole records, so their field order must stay in step with the
 * readers and their byte count with the size functions.
 */
#include "Codec/StateBlocks/StateBlocks.h"

#include "Codec/ListCount.h"
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Play/Settlements/CoastalSettlement.h"
#include "Play/Settlements/FarmCandidates.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/SettlementLimits.h"
#include "Rules/SettlementProjects.h"
#include "Rules/UnitKinds.h"
#include "World/KnownTileSet.h"

#include <algorithm>
#include <optional>
#include <string>

namespace tavro {
namespace {

using std::to_string;

// Farms and settlement tiles claimed so far, by canonical tile index.
class TileClaims {
public:
    explicit TileClaims(const WorldMap& map) : map_(map) {}

    // False when the tile was claimed before.
    bool claim(HexCoord h) {
        // The bit set is sized on the first claim, so a list without farms or settlements
        // allocates nothing.
        if (words_.empty()) {
            words_.assign(static_cast<std::size_t>(knownTileWordCount(map_)), 0);
        }
        // The index is dereferenced unchecked, so callers must have refused off-map tiles with
        // map.contains first. Tile 70, for example, lands in word 1 (70 / 64) at bit 6 (70 % 64).
        const std::uint64_t index = *map_.tileIndex(h);
        std::uint64_t& word = words_[static_cast<std::size_t>(index / 64)];
        const std::uint64_t bit = std::uint64_t{1} << (index % 64);
        const bool fresh = (word & bit) == 0;
        word |= bit;
        return fresh;
    }

private:
    // Held by reference, so the map must outlive the claims.
    const WorldMap& map_;
    std::vector<std::uint64_t> words_;
};

// Reads the farm list in the middle of a settlement record, so s.location is already filled but
// not yet checked. Each farm passes the order, map, terrain, distance and claim checks before it
// joins s.farms. The caller passes the same farmClaims for every settlement, which is how a tile
// shared by two of them is found.
void readFarms(CanonicalReader& reader, const WorldMap& map, const SettlementFormatLimits& limits,
               Settlement& s, TileClaims& farmClaims) {
    const std::uint8_t count = reader.readU8("settlement farm count");
    if (count > limits.mostFarms) {
        refuseState("settlement farm count " + to_string(count) + " exceeds maximum " +
                    to_string(limits.mostFarms));
    }
    s.farms.reserve(count);
    for (std::uint8_t k = 0; k < count; ++k) {
        const HexCoord farm = readHex(reader, "settlement farm q coordinate", "settlement farm r coordinate");
        if (!s.farms.empty()) {
            const HexCoord previous = s.farms.back();
            // Comparing (r, q) pairs gives one valid order for a set of farms: q=2, r=0 may be
            // followed by q=0, r=1, but not the other way round. Equal pairs are refused too, so a
            // repeat within one settlement stops here and the claim check below is left with
            // repeats between settlements.
            if (std::pair(farm.r, farm.q) <= std::pair(previous.r, previous.q)) {
                refuseState("settlement farms are not strictly ordered by r then q at farm index " +
                            to_string(k));
            }
        }
        // This has to come before the claim below, which needs a tile that has an index on the
        // map.
        if (!map.contains(farm)) {
            refuseState("settlement farm location " + formatHexCoord(farm) + " is outside map radius " +
                        to_string(map.radius()));
        }
        if (terrainAt(map, farm) != kTerrainLand) {
            refuseState("settlement farm location " + formatHexCoord(farm) + " is not habitable Land");
        }
        // The settlement's own location is not yet known to be on the map; the distance is taken in 64 bits.
        const std::uint32_t distance = hexDistance(farm, s.location);
        // Distance 0 would put the farm on the settlement's own tile. The upper limit comes from
        // the format version, so the reach can exceed one ring even though the message says
        // adjacent.
        if (distance < 1 || distance > limits.farthestFarm) {
            refuseState("settlement farm location " + formatHexCoord(farm) +
                        " is not adjacent to settlement " + formatHexCoord(s.location));
        }
        if (!farmClaims.claim(farm)) {
            refuseState("settlement farm location " + formatHexCoord(farm) +
                        " is claimed by more than one settlement");
        }
        s.farms.push_back(farm);
    }
}

// Checks the project code and its progress together. Code 0 means no project and allows only zero
// progress; any other code must be known and storable at this version before its cost is looked
// up.
void checkSettlementProject(std::uint32_t version, const Settlement& s) {
    if (s.project == 0) {
        if (s.projectProgress != 0) {
            refuseState("settlement without a project cannot carry progress " + to_string(s.projectProgress));
        }
        return;
    }
    if (!findSettlementProject(s.project) || !projectStorableAtVersion(s.project, version)) {
        refuseState("settlement project " + to_string(s.project) + " is invalid");
    }
    const std::uint32_t cost = projectProductionCost(s.project);
    // A unit project parks at its cost while no deployment hex is free; a Supply Caravan parks there at
    // the caravan limit (the campaign's rules are checked once the match block is read).
    const bool mayPark = version >= kFirstVersionWithProjectsParkedAtCost &&
                         (findUnitProjectRow(s.project) != nullptr ||
                          s.project == static_cast<std::uint8_t>(SettlementProject::SupplyCaravan));
    // Progress normally stays below the cost. If the cost were 40, 39 would pass for any project,
    // 40 only for one that may park, and 41 for none.
    if (s.projectProgress > cost || (s.projectProgress == cost && !mayPark)) {
        refuseState("settlement project progress " + to_string(s.projectProgress) + " must be below cost " +
                    to_string(cost));
    }
}

// Below the version that judges it by research, a farm project needs a free tile by the version's reach.
bool farmProjectFitsVersion(const FarmCandidateIndex& claims, const WorldMap& map, const Settlement& s,
                            std::uint32_t version) {
    // The tests run from cheap to dear: the candidate search is reached only for a farm project
    // below the research version. The last argument tells the search whether the version has the
    // farm reach rule. The version may be that of a stream being read or a target about to be
    // written.
    return version >= kFirstVersionWithFarmCandidatesByResearch ||
           s.project != static_cast<std::uint8_t>(SettlementProject::Farm) ||
           !farmCandidateTiles(map, claims, s, version >= kFirstVersionWithFarmReach).empty();
}

// Writes the fields in the order readSettlements takes them. Happiness and the market marker are
// written unconditionally, while the reader expects them only from certain versions on, so this
// layout suits targets that have both.
void writeSettlement(CanonicalWriter& w, const Settlement& s) {
    w.writeU64(s.id);
    writeHex(w, s.location);
    w.writeU32(s.population);
    w.writeU8(s.focus);
    w.writeU32(s.expansionProgress);
    w.writeU64(s.ownerPolity);
    // Defense is unsigned in memory but signed in the stream; the reader takes it back as signed
    // and refuses anything below 1.
    w.writeI32(static_cast<std::int32_t>(s.defense));
    w.writeU8(s.project);
    w.writeU32(s.projectProgress);
    w.writeBool(s.storehouseMarker);
    w.writeBool(s.monumentMarker);
    w.writeU32(s.storedFood);
    // The count takes one byte, so a settlement must hold no more than 255 farms for the list to
    // read back.
    w.writeU8(static_cast<std::uint8_t>(s.farms.size()));
    for (const HexCoord farm : s.farms) {
        writeHex(w, farm);
    }
    w.writeU8(s.happiness);
    w.writeBool(s.marketMarker);
}

} // namespace

// Reads each record in full, then judges it, apart from farms and happiness, which are judged as
// they are read. A second pass over the finished list handles the project checks that depend on
// farms or coast. The order of the checks decides which fault is reported when a record has
// several, so moving one changes the message.
void readSettlements(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m) {
    const std::uint32_t version = reading.version;
    const WorldMap& map = m.worldMap;
    const SettlementFormatLimits limits = settlementFormatLimits(version);
    // The smallest record for the version, one without farms, is the measure for the count, so
    // that a count too large for the stream is refused before reserve asks for memory.
    const std::uint64_t count =
        readListCount(reader, "settlement count", settlementMinimumRecordSize(version),
                      "canonical stream is truncated for settlement count", CountInMessage::Named);
    std::vector<Settlement>& settlements = m.settlements;
    settlements.reserve(static_cast<std::size_t>(count));
    // Both sets live for the whole list, so a repeat is found between any two settlements and not
    // just between neighbours in the list.
    TileClaims farmClaims(map);
    TileClaims locations(map);
    for (std::uint64_t i = 0; i < count; ++i) {
        Settlement s;
        s.id = reader.readU64("settlement id");
        s.location = readHex(reader, "settlement q coordinate", "settlement r coordinate");
        s.population = reader.readU32("settlement population");
        s.focus = reader.readU8("settlement focus");
        s.expansionProgress = reader.readU32("settlement expansion progress");
        s.ownerPolity = reader.readU64("settlement owner polity");
        // Kept in a signed local until its range is checked, as s.defense is unsigned and would
        // turn a negative value into a large one.
        const std::int32_t defense = reader.readI32("settlement defense");
        s.project = reader.readU8("settlement project");
        s.projectProgress = reader.readU32("settlement project progress");
        // Markers are read as raw bytes and become bools only after the check below, so a byte of
        // 2 is refused instead of passing for true.
        const std::uint8_t storehouse = reader.readU8("settlement storehouse marker");
        const std::uint8_t monument = reader.readU8("settlement monument marker");
        s.storedFood = reader.readU32("settlement stored food");
        readFarms(reader, map, limits, s, farmClaims);
        // Streams from before happiness was stored get the starting value; later ones overwrite it
        // with the byte they carry.
        s.happiness = kStartingHappiness;
        if (version >= kFirstVersionWithHappiness) {
            s.happiness = reader.readU8("settlement happiness");
            if (s.happiness > kMaxHappiness) {
                refuseState("settlement happiness " + to_string(s.happiness) +
                            " is outside supported range [0, " + to_string(kMaxHappiness) + "]");
            }
        }
        // An older stream has no such byte, so nothing is read and the settlement has no market.
        const std::uint8_t market =
            version >= kFirstVersionWithMarkets ? reader.readU8("settlement market marker") : 0;

        // Ids start at 1 and must rise, which also rules out duplicates. Gaps are fine: 1, 4, 9
        // passes, while 1, 4, 4 is refused at index 2.
        if (s.id == 0 || (!settlements.empty() && s.id <= settlements.back().id)) {
            refuseState("settlement id " + to_string(s.id) + " is not strictly increasing at index " +
                        to_string(i));
        }
        // The map check must precede the claim, which cannot index a tile off the map.
        if (!map.contains(s.location)) {
            refuseState("settlement location " + formatHexCoord(s.location) + " is outside map radius " +
                        to_string(map.radius()));
        }
        if (!locations.claim(s.location)) {
            refuseState("duplicate settlement location " + formatHexCoord(s.location) + " at index " +
                        to_string(i));
        }
        if (s.population < 1 || s.population > kMaxSettlementPopulation) {
            refuseState("settlement population " + to_string(s.population) +
                        " is outside supported range [1, " + to_string(kMaxSettlementPopulation) + "]");
        }
        if (s.focus > limits.highestFocus) {
            refuseState("settlement focus " + to_string(s.focus) + " is invalid");
        }
        // The threshold itself is refused, so the stored value runs from 0 to
        // kExpansionPeriodTurns - 1.
        if (s.expansionProgress >= kExpansionPeriodTurns) {
            refuseState("settlement expansion progress " + to_string(s.expansionProgress) +
                        " must be below threshold " + to_string(kExpansionPeriodTurns));
        }
        // The most any difficulty allows; the match's own difficulty is judged with the whole state.
        const std::int64_t maxDefense = difficultyScaled(maxSettlementDefense(s.population),
                                                         static_cast<std::uint8_t>(MatchDifficulty::Hard));
        if (defense < 1 || defense > maxDefense) {
            refuseState("settlement defense " + to_string(defense) + " is outside supported range [1, " +
                        to_string(maxDefense) + "]");
        }
        s.defense = static_cast<std::uint32_t>(defense);
        checkSettlementProject(version, s);
        // One test covers the three bytes, so the message does not say which was wrong. A missing
        // market byte counts as 0 and passes.
        if (storehouse > 1 || monument > 1 || market > 1) {
            refuseState("settlement improvement markers must be 0 or 1");
        }
        s.storehouseMarker = storehouse == 1;
        s.monumentMarker = monument == 1;
        s.marketMarker = market == 1;
        // This uses the storehouse marker decoded just above. With a storehouse and no extra
        // storage from the format, the capacity is 60: 60 stored food passes and 61 is refused.
        const std::uint32_t capacity = storedFoodCapacity(s.storehouseMarker, limits.extraFoodStorage);
        if (s.storedFood > capacity) {
            refuseState("settlement stored food " + to_string(s.storedFood) + " exceeds storage capacity " +
                        to_string(capacity));
        }
        settlements.push_back(std::move(s));
    }
    // The index is built from the complete list, because a settlement later in the stream may hold
    // the tile that an earlier one's farm project would need. Checking inside the loop above would
    // miss such claims.
    const FarmCandidateIndex claims(settlements);
    for (const Settlement& s : settlements) {
        if (!farmProjectFitsVersion(claims, map, s, version)) {
            refuseState("settlement " + to_string(s.id) +
                        " active farm project has no eligible adjacent unclaimed Land tile");
        }
        if (isNavalProject(s.project) && !isCoastalHex(map, s)) {
            refuseState("settlement " + to_string(s.id) + " active naval project requires adjacent Ocean");
        }
    }
}

// Reads and checks one group at a time. The association is judged only by whether the settlement
// id is zero or not; the id is not looked up among the settlements here.
void readPopulationGroups(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m) {
    const WorldMap& map = m.worldMap;
    const std::uint64_t count =
        readListCount(reader, "population group count", kPopulationGroupRecordSize,
                      "canonical stream is truncated for population group count", CountInMessage::Named);
    std::vector<PopulationGroup>& groups = m.populationGroups;
    groups.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        PopulationGroup g;
        g.id = reader.readU64("population group id");
        g.location = readHex(reader, "population group q coordinate", "population group r coordinate");
        g.size = reader.readU32("population group size");
        g.cultureTag = reader.readU8("population group culture tag");
        g.occupationClass = reader.readU8("population group occupation class");
        g.associationKind = reader.readU8("population group association kind");
        g.associatedSettlement = reader.readU64("population group associated settlement");

        if (g.id == 0 || (!groups.empty() && g.id <= groups.back().id)) {
            refuseState("population group id " + to_string(g.id) + " is not strictly increasing at index " +
                        to_string(i));
        }
        if (!map.contains(g.location)) {
            refuseState("population group location " + formatHexCoord(g.location) +
                        " is outside map radius " + to_string(map.radius()));
        }
        // Any kind other than kFoundingGroup counts as unsettled from here on. The kind itself is
        // checked further down, so an unknown one is first held to the terrain and size rules for
        // unsettled groups and may be refused under their messages.
        const bool settled = g.associationKind == kFoundingGroup;
        const std::uint8_t terrain = terrainAt(map, g.location);
        // Only an unsettled group may stand on Ocean, and only from the version with coastal
        // carriers; a settled group needs Land in every version.
        const bool carriedAtSea =
            reading.version >= kFirstVersionWithCoastalCarriers && !settled && terrain == kTerrainOcean;
        if (terrain != kTerrainLand && !carriedAtSea) {
            refuseState("population group location " + formatHexCoord(g.location) + " is not habitable Land");
        }
        // Both bounds are inclusive. A settled group may be as small as 1 and as large as a
        // settlement, while an unsettled one must fit the settler band sizes.
        const std::uint32_t lo = settled ? 1 : kSmallestSettlerBand;
        const std::uint32_t hi = settled ? kMaxSettlementPopulation : kLargestSettlerBand;
        if (g.size < lo || g.size > hi) {
            refuseState("population group size " + to_string(g.size) + " is outside supported range [" +
                        to_string(lo) + ", " + to_string(hi) + "]");
        }
        if (g.cultureTag != kPopulationCultureTag) {
            refuseState("population group culture tag " + to_string(g.cultureTag) + " is invalid");
        }
        if (g.occupationClass != kPopulationOccupationClass) {
            refuseState("population group occupation class " + to_string(g.occupationClass) + " is invalid");
        }
        if (g.associationKind > kFoundingGroup) {
            refuseState("population group association kind " + to_string(g.associationKind) + " is invalid");
        }
        // The kind and the settlement id must agree both ways: a settled group names a settlement
        // and an unsettled one stores 0.
        if (settled && g.associatedSettlement == 0) {
            refuseState("settled population group has invalid settlement id");
        }
        if (!settled && g.associatedSettlement != 0) {
            refuseState("unsettled population group has associated settlement " +
                        to_string(g.associatedSettlement));
        }
        groups.push_back(g);
    }
}

// Writes the list in the order the state holds it, without sorting. The reader accepts only rising
// ids, so the state must already keep them that way.
void writeSettlements(CanonicalWriter& writer, const SimulationState& state) {
    writer.writeU64(state.settlements().size());
    for (const Settlement& s : state.settlements()) {
        writeSettlement(writer, s);
    }
}

// Each group has a fixed size, so the fields here, their order in readPopulationGroups and
// kPopulationGroupRecordSize must change together.
void writePopulationGroups(CanonicalWriter& writer, const SimulationState& state) {
    writer.writeU64(state.populationGroups().size());
    for (const PopulationGroup& g : state.populationGroups()) {
        writer.writeU64(g.id);
        writeHex(writer, g.location);
        writer.writeU32(g.size);
        writer.writeU8(g.cultureTag);
        writer.writeU8(g.occupationClass);
        writer.writeU8(g.associationKind);
        writer.writeU64(g.associatedSettlement);
    }
}

// Must equal the bytes writeSettlements puts out. Two settlements with 3 and 0 farms take the list
// count, two minimum records and three farm records.
std::size_t settlementsSize(const SimulationState& state) {
    // Every retained target writes the whole record.
    std::size_t size =
        kListCountSize + state.settlements().size() * settlementMinimumRecordSize(kOldestRetainedTarget);
    for (const Settlement& s : state.settlements()) {
        size += s.farms.size() * kFarmRecordSize;
    }
    return size;
}

std::size_t populationGroupsSize(const SimulationState& state) {
    return kListCountSize + state.populationGroups().size() * kPopulationGroupRecordSize;
}

// Refuses to write a state whose active project the target's revision does not have. Project 0
// means none and fits any target.
void refuseProjectsBeyondTarget(const SimulationState& state, GameplayRevision maxRevision) {
    for (const Settlement& s : state.settlements()) {
        if (s.project != 0 && !projectAvailableInRevision(s.project, maxRevision)) {
            refuseState("settlement project requires a newer serialization target");
        }
    }
}

// Applies the reader's farm project rule before writing, so that a state is not encoded for a
// target whose reader would refuse it.
void refuseFarmsBeyondTarget(const SimulationState& state, std::uint32_t target) {
    const auto farming = [](const Settlement& s) {
        return s.project == static_cast<std::uint8_t>(SettlementProject::Farm);
    };
    // Either test settles the matter without building the candidate index: the target judges farms
    // by research, or no settlement has a farm project.
    if (target >= kFirstVersionWithFarmCandidatesByResearch ||
        std::none_of(state.settlements().begin(), state.settlements().end(), farming)) {
        return;
    }
    const FarmCandidateIndex claims(state.settlements());
    for (const Settlement& s : state.settlements()) {
        // Settlements with another project pass at once, so the loop needs no filter of its own.
        if (!farmProjectFitsVersion(claims, state.worldMap(), s, target)) {
            refuseState("settlement farm project has no eligible tile at this serialization target");
        }
    }
}

} // namespace tavro
