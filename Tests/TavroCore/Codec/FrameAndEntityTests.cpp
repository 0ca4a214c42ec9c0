/*
 * Checks how the canonical state reader refuses broken frames and entity records, and which older
 * or borderline states it still accepts. Most cases take a valid mid-game state in raw form,
 * change a few fields, encode it and compare the reader's exact message; the plain tests below
 * them cover byte counts, defaults and limits that depend on version or rules. A case must keep
 * everything else valid, since the reader reports the first fault it meets. That is why many
 * changes also move a group, clear farms or match a strength to a unit kind.
 */
#include "Support/RefusalTable.h"

#include "Codec/StateVersions.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

// Moves the player's capital and its founding group together.
void moveCapital(RawState& s, std::int32_t q, std::int32_t r) {
    // Farms must lie near their settlement, so the old ones are cleared and a case adds its own.
    // The group moves along because it is settled there.
    s.settlements[0].q = q;
    s.settlements[0].r = r;
    s.settlements[0].farms.clear();
    s.groups[0].q = q;
    s.groups[0].r = r;
}

// Outside a skirmish the match fields are all empty.
void dropSkirmish(RawState& s) {
    s.skirmish = 0;
    s.player = 0;
}

// Runs once for each Refusal in the tables below: a name, a change, the expected message and,
// where a rule differs between formats, the version to encode.
class EntityRecordRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(EntityRecordRefusals, NameTheBrokenField) {
    // The rules revision is the highest one the format version can carry. Versions older than
    // kOldestRetainedTarget borrow the revision of that target.
    RawState s =
        midGameState(GetParam().version,
                     *maxGameplayRevisionForTarget(std::max(GetParam().version, kOldestRetainedTarget)));
    GetParam().mutate(s);
    EXPECT_EQ(readError(s), GetParam().message);
}

// Version 18 is missing between 17 and 19, so support is a list and not a range. It is a string
// object so that it can be appended to the literals below.
const std::string kSupported =
    "supported versions are 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, "
    "29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, and 43";

// Versions 12 and 44 lie just outside the list and 18 in its gap. A map of radius r has 3r(r + 1)
// + 1 tiles: 217 for the fixture's radius of 8 and 787969 for 512. Radius 513 is refused by range
// before tiles are counted.
INSTANTIATE_TEST_SUITE_P(
    Frame, EntityRecordRefusals,
    ::testing::Values(Refusal{"Version18", [](RawState& s) { s.version = 18; },
                              "unsupported serialization version 18; " + kSupported},
                      Refusal{"Version12", [](RawState& s) { s.version = 12; },
                              "unsupported serialization version 12; " + kSupported},
                      Refusal{"Version44", [](RawState& s) { s.version = 44; },
                              "unsupported serialization version 44; " + kSupported},
                      Refusal{"Radius513", [](RawState& s) { s.radius = 513; },
                              "map radius 513 is outside the supported range [0, 512]"},
                      Refusal{"RadiusWithoutItsTiles", [](RawState& s) { s.radius = 512; },
                              "surface tile count 217 does not match radius 512; expected 787969"},
                      Refusal{"RngStream", [](RawState& s) { s.rngStream = 7; },
                              "population seeding RNG stream 7 is invalid"},
                      Refusal{"WorldMarker", [](RawState& s) { s.worldInitialized = 2; },
                              "world initialized marker 2 is invalid; expected 0 or 1"},
                      Refusal{"SeededMarker", [](RawState& s) { s.populationsSeeded = 5; },
                              "populations seeded marker 5 is invalid; expected 0 or 1"}),
    refusalName);

// A trailing number selects an older format, to pin the value at which a rule changed: up to 41 a
// settlement has at most six farms, all adjacent, and from 42 at most eight, up to two tiles away.
// Equal ids fail as well as falling ones, and an id of 0 fails at the first index.
INSTANTIATE_TEST_SUITE_P(
    Settlements, EntityRecordRefusals,
    ::testing::Values(
        Refusal{"FarmCount", [](RawState& s) { s.settlements[0].farms.assign(7, {1, 0}); },
                "settlement farm count 7 exceeds maximum 6", 41},
        Refusal{"FarmCountFromFortyTwo", [](RawState& s) { s.settlements[0].farms.assign(9, {1, 0}); },
                "settlement farm count 9 exceeds maximum 8"},
        Refusal{"FarmOrder",
                [](RawState& s) {
                    // The second farm is the settlement's own tile, which is also forbidden, but
                    // the order is reported first. Farms sort by r and then q, so with r equal to
                    // 1 in both, q may not fall from 2 to 1.
                    moveCapital(s, 1, 1);
                    s.settlements[0].farms = {{2, 1}, {1, 1}};
                },
                "settlement farms are not strictly ordered by r then q at farm index 1"},
        Refusal{"FarmOffMap", [](RawState& s) { s.settlements[0].farms = {{9, 0}}; },
                "settlement farm location (9, 0) is outside map radius 8"},
        Refusal{"FarmAtSea",
                [](RawState& s) {
                    // Land ends six tiles from the centre, so from (6, 0) the tile (7, 0) is
                    // adjacent and on the map but is sea.
                    moveCapital(s, 6, 0);
                    s.settlements[0].farms = {{7, 0}};
                },
                "settlement farm location (7, 0) is not habitable Land"},
        Refusal{"FarmTwoAwayBeforeFortyTwo", [](RawState& s) { s.settlements[0].farms = {{2, 0}}; },
                "settlement farm location (2, 0) is not adjacent to settlement (0, 0)", 41},
        Refusal{"FarmThreeAway", [](RawState& s) { s.settlements[0].farms = {{3, 0}}; },
                "settlement farm location (3, 0) is not adjacent to settlement (0, 0)"},
        Refusal{"FarmOnItsSettlement", [](RawState& s) { s.settlements[0].farms = {{0, 0}}; },
                "settlement farm location (0, 0) is not adjacent to settlement (0, 0)"},
        Refusal{"FarmSharedByNeighbours",
                [](RawState& s) {
                    // At (2, -1) the second settlement is one step from (1, -1), a tile the
                    // capital already farms. Distance is therefore in order and only the double
                    // claim is wrong. Its group moves with it.
                    s.settlements[1].q = 2;
                    s.settlements[1].r = -1;
                    s.groups[1].q = 2;
                    s.groups[1].r = -1;
                    s.settlements[1].farms = {{1, -1}};
                },
                "settlement farm location (1, -1) is claimed by more than one settlement"},
        Refusal{"Happiness", [](RawState& s) { s.settlements[0].happiness = 101; },
                "settlement happiness 101 is outside supported range [0, 100]"},
        Refusal{"IdOrder", [](RawState& s) { s.settlements[1].id = 3; },
                "settlement id 3 is not strictly increasing at index 1"},
        Refusal{"IdZero", [](RawState& s) { s.settlements[0].id = 0; },
                "settlement id 0 is not strictly increasing at index 0"},
        Refusal{"OffMap", [](RawState& s) { moveCapital(s, 0, 9); },
                "settlement location (0, 9) is outside map radius 8"},
        Refusal{"DuplicateLocation", [](RawState& s) { moveCapital(s, 4, -2); },
                "duplicate settlement location (4, -2) at index 1"},
        Refusal{"Population", [](RawState& s) { s.settlements[0].population = 3601; },
                "settlement population 3601 is outside supported range [1, 3600]"},
        Refusal{"EmptySettlement", [](RawState& s) { s.settlements[0].population = 0; },
                "settlement population 0 is outside supported range [1, 3600]"},
        Refusal{"FocusBeforeThirtySix", [](RawState& s) { s.settlements[0].focus = 4; }, "settlement focus 4 is invalid",
                35},
        Refusal{"Focus", [](RawState& s) { s.settlements[0].focus = 6; }, "settlement focus 6 is invalid"},
        Refusal{"Expansion", [](RawState& s) { s.settlements[0].expansionProgress = 3; },
                "settlement expansion progress 3 must be below threshold 3"},
        Refusal{"DefenseZero", [](RawState& s) { s.settlements[0].defense = 0; },
                "settlement defense 0 is outside supported range [1, 103]"},
        Refusal{"DefenseNegative", [](RawState& s) { s.settlements[0].defense = -5; },
                "settlement defense -5 is outside supported range [1, 103]"},
        Refusal{"DefenseAboveHard",
                [](RawState& s) {
                    // Leaves the skirmish so that the general limit for defense is the one that
                    // answers.
                    dropSkirmish(s);
                    s.settlements[0].defense = 104;
                },
                "settlement defense 104 is outside supported range [1, 103]"},
        Refusal{"UnknownProject", [](RawState& s) { s.settlements[0].project = 16; }, "settlement project 16 is invalid"},
        Refusal{"MarketBeforeTwentyFive", [](RawState& s) { s.settlements[0].project = 8; },
                "settlement project 8 is invalid", 24},
        Refusal{"CaravanBeforeFortyThree", [](RawState& s) { s.settlements[0].project = 15; },
                "settlement project 15 is invalid", 42},
        Refusal{"SpearlineBeforeThirtyThree", [](RawState& s) { s.settlements[0].project = 9; },
                "settlement project 9 is invalid", 32},
        Refusal{"ProgressAboveCost", [](RawState& s) { s.settlements[0].projectProgress = 13; },
                "settlement project progress 13 must be below cost 12"},
        Refusal{"UnitProjectParkedBeforeForty", [](RawState& s) { s.settlements[0].projectProgress = 12; },
                "settlement project progress 12 must be below cost 12", 39},
        Refusal{"BuildingParked",
                [](RawState& s) {
                    // From version 40 a unit project may wait at its full cost. This project is a
                    // building with cost 40, and for it progress must still stay below the cost.
                    s.settlements[0].project = 3;
                    s.settlements[0].projectProgress = 40;
                },
                "settlement project progress 40 must be below cost 40"},
        Refusal{"ProgressWithoutProject",
                [](RawState& s) {
                    // With no project there is nothing to charge progress to, so only 0 is valid.
                    s.settlements[0].project = 0;
                    s.settlements[0].projectProgress = 1;
                },
                "settlement without a project cannot carry progress 1"},
        Refusal{"Marker", [](RawState& s) { s.settlements[0].monument = 2; },
                "settlement improvement markers must be 0 or 1"},
        Refusal{"MarketMarker", [](RawState& s) { s.settlements[0].market = 3; },
                "settlement improvement markers must be 0 or 1"},
        Refusal{"StoredFood", [](RawState& s) { s.settlements[0].storedFood = 21; },
                "settlement stored food 21 exceeds storage capacity 20", 41},
        Refusal{"StoredFoodWithStorehouse", [](RawState& s) { s.settlements[1].storedFood = 101; },
                "settlement stored food 101 exceeds storage capacity 100"},
        Refusal{"FarmProjectWithoutTile",
                [](RawState& s) {
                    // Of the six neighbours of (6, 0), three are sea at distance 7 and the other
                    // three are farmed below, so no tile is left for the project. Version 41 is
                    // used because later formats also allow farms in the second ring.
                    moveCapital(s, 6, 0);
                    s.settlements[0].project = 4;
                    // Cleared so that progress from the former project cannot be measured against
                    // the cost of the new one.
                    s.settlements[0].projectProgress = 0;
                    s.settlements[0].farms = {{6, -1}, {5, 0}, {5, 1}};
                },
                "settlement 3 active farm project has no eligible adjacent unclaimed Land tile", 41},
        Refusal{"NavalProjectInland", [](RawState& s) { s.settlements[0].project = 6; },
                "settlement 3 active naval project requires adjacent Ocean"}),
    refusalName);

// Settled and unsettled groups have different limits: 1 to 3600 people against 200 to 1200. Only a
// settled group may name a settlement, and it must name one. The third group, id 7, is the
// unsettled band that the explorer carries.
INSTANTIATE_TEST_SUITE_P(
    PopulationGroups, EntityRecordRefusals,
    ::testing::Values(Refusal{"IdOrder", [](RawState& s) { s.groups[2].id = 6; },
                              "population group id 6 is not strictly increasing at index 2"},
                      Refusal{"OffMap", [](RawState& s) { s.groups[2].r = -9; },
                              "population group location (-2, -9) is outside map radius 8"},
                      Refusal{"SettledAtSea",
                              [](RawState& s) {
                                  // The capital stays where it is, yet the message is about the
                                  // tile, so habitability is reported before any mismatch with the
                                  // settlement.
                                  s.groups[0].q = 7;
                                  s.groups[0].r = 0;
                              },
                              "population group location (7, 0) is not habitable Land"},
                      Refusal{"UnsettledAtSeaBeforeFortyTwo",
                              [](RawState& s) {
                                  s.groups[2].q = 7;
                                  s.groups[2].r = 0;
                                  // A carried band must stand where its explorer stands. Releasing
                                  // it leaves the sea tile as the fault.
                                  s.explorers[0].band = 0;
                              },
                              "population group location (7, 0) is not habitable Land", 41},
                      Refusal{"SettledSize", [](RawState& s) { s.groups[0].size = 3601; },
                              "population group size 3601 is outside supported range [1, 3600]"},
                      Refusal{"UnsettledSize", [](RawState& s) { s.groups[2].size = 199; },
                              "population group size 199 is outside supported range [200, 1200]"},
                      Refusal{"Culture", [](RawState& s) { s.groups[2].culture = 2; },
                              "population group culture tag 2 is invalid"},
                      Refusal{"Occupation", [](RawState& s) { s.groups[2].occupation = 0; },
                              "population group occupation class 0 is invalid"},
                      Refusal{"Association", [](RawState& s) { s.groups[2].association = 2; },
                              "population group association kind 2 is invalid"},
                      Refusal{"SettledWithoutSettlement", [](RawState& s) { s.groups[0].settlement = 0; },
                              "settled population group has invalid settlement id"},
                      Refusal{"UnsettledWithSettlement", [](RawState& s) { s.groups[2].settlement = 3; },
                              "unsettled population group has associated settlement 3"}),
    refusalName);

// Owners must be existing polities, ids must rise, and a band must be an unsettled group on the
// explorer's tile that no other explorer carries.
INSTANTIATE_TEST_SUITE_P(
    PolitiesAndExplorers, EntityRecordRefusals,
    ::testing::Values(
        Refusal{"PolitiesWithoutWorld", [](RawState& s) { s.worldInitialized = 0; },
                "polity count 2 is inconsistent with world initialized marker 0"},
        Refusal{"PolityOrder", [](RawState& s) { s.polities[1].id = 1; },
                "polity id 1 is not strictly increasing at index 1"},
        Refusal{"Civilization", [](RawState& s) { s.polities[1].civilization = 3; },
                "polity civilization 3 is invalid at index 1"},
        Refusal{"SeededWithoutCivilization", [](RawState& s) { s.polities[0].civilization = 0; },
                "seeded polity has no civilization at index 0"},
        Refusal{"SettlementOwner", [](RawState& s) { s.settlements[1].owner = 9; },
                "settlement 4 references missing owner polity 9"},
        Refusal{"ExplorerOrder", [](RawState& s) { s.explorers.push_back(s.explorers[0]); },
                "explorer id 8 is not strictly increasing at index 1"},
        Refusal{"ExplorerOwner", [](RawState& s) { s.explorers[0].owner = 3; },
                "explorer 8 references missing owner polity 3"},
        Refusal{"ExplorerOffMap", [](RawState& s) { s.explorers[0].q = -20; },
                "explorer location (-20, 1) is outside map radius 8"},
        Refusal{"ExplorerAtSeaBeforeFortyTwo",
                [](RawState& s) {
                    // The band is released because it stays behind on its old tile. Version 41 is
                    // needed, as later formats do not refuse an explorer at sea with this message.
                    s.explorers[0].q = -7;
                    s.explorers[0].r = 0;
                    s.explorers[0].band = 0;
                },
                "explorer location (-7, 0) is not passable Land", 41},
        Refusal{"ExplorerMovement", [](RawState& s) { s.explorers[0].movement = 5; },
                "explorer current movement 5 exceeds maximum 4"},
        Refusal{"BandElsewhere", [](RawState& s) { s.explorers[0].band = 5; },
                "explorer 8 band 5 must reference an unsettled population group at the explorer's location"},
        Refusal{"BandMissing", [](RawState& s) { s.explorers[0].band = 77; },
                "explorer 8 band 77 must reference an unsettled population group at the explorer's location"},
        Refusal{"BandCarriedTwice",
                [](RawState& s) {
                    RawExplorer second = s.explorers[0];
                    // The copy gets an unused id above the first explorer's, so the id order holds
                    // and the shared band is what remains wrong.
                    second.id = 11;
                    s.explorers.push_back(second);
                    // The next id must stay above the ids in use, so it moves past 11.
                    s.nextEntityId = 12;
                },
                "population band 7 is carried by more than one explorer"}),
    refusalName);

// The 217 tiles need four 64-bit words of knowledge, and the last one uses 217 - 192 = 25 bits. A
// fifth word is refused even when it is zero, and bit 40 of the last word is padding, which must
// stay clear.
INSTANTIATE_TEST_SUITE_P(
    UnitsAndKnowledge, EntityRecordRefusals,
    ::testing::Values(
        Refusal{"UnitOrder", [](RawState& s) { s.units[1].id = 9; },
                "unit id 9 is not strictly increasing at index 1"},
        Refusal{"UnitOwner", [](RawState& s) { s.units[0].owner = 0; },
                "unit 9 references missing owner polity 0"},
        Refusal{"UnitOffMap", [](RawState& s) { s.units[0].q = 9; },
                "unit location (9, 0) is outside map radius 8"},
        Refusal{"UnknownKind", [](RawState& s) { s.units[0].kind = 11; }, "unit kind 11 is invalid"},
        Refusal{"CatapultBeforeThirtyFive",
                [](RawState& s) {
                    // Strength must fit the kind, so it is set along with it. That leaves the
                    // version, 34, as the reason for the refusal.
                    s.units[0].kind = 10;
                    s.units[0].strength = 6;
                },
                "unit kind 10 is invalid", 34},
        Refusal{"ArcherBeforeSeventeen",
                [](RawState& s) {
                    // Strength 8 belongs to kind 2, which is readable later on, as the version 33
                    // test below shows. Version 16 does not know the kind.
                    s.units[0].kind = 2;
                    s.units[0].strength = 8;
                },
                "unit kind 2 is invalid", 16},
        Refusal{"GalleyOnLand",
                [](RawState& s) {
                    // Kind 3 belongs on water, and (1, 0) is land. Reactions are cleared so that
                    // the unit's budget is not the fault reported.
                    s.units[0].kind = 3;
                    s.units[0].reactions = 0;
                },
                "unit location (1, 0) is not passable for unit kind 3"},
        Refusal{"WarbandAtSea",
                [](RawState& s) {
                    // The tile (0, 7) is on the map, in the ring of sea beyond the land, where
                    // kind 1 cannot stand.
                    s.units[0].q = 0;
                    s.units[0].r = 7;
                },
                "unit location (0, 7) is not passable for unit kind 1"},
        Refusal{"Strength", [](RawState& s) { s.units[0].strength = 11; },
                "unit strength 11 is invalid for unit kind 1"},
        Refusal{"HealthZero", [](RawState& s) { s.units[0].health = 0; },
                "unit health 0 is outside supported range [1, 100]"},
        Refusal{"HealthAbove", [](RawState& s) { s.units[0].health = 101; },
                "unit health 101 is outside supported range [1, 100]"},
        Refusal{"Movement", [](RawState& s) { s.units[0].movement = 5; },
                "unit current movement 5 exceeds maximum 4"},
        Refusal{"Posture", [](RawState& s) { s.units[0].posture = 3; }, "unit posture 3 is invalid"},
        Refusal{"Ammunition", [](RawState& s) { s.units[0].ammunition = 1; },
                "unit action or ammunition budget is invalid"},
        Refusal{"Reactions", [](RawState& s) { s.units[0].reactions = 3; },
                "unit action or ammunition budget is invalid"},
        Refusal{"Attacks", [](RawState& s) { s.units[0].attacks = 2; },
                "unit action or ammunition budget is invalid"},
        Refusal{"MovedMarker", [](RawState& s) { s.units[0].moved = 2; },
                "unit action or ammunition budget is invalid"},
        Refusal{"KnowledgeCount", [](RawState& s) { s.knowledge.pop_back(); },
                "polity knowledge count 1 does not match polity count 2"},
        Refusal{"KnowledgeOwner", [](RawState& s) { s.knowledge[1].owner = 3; },
                "polity knowledge owner 3 is not canonical at index 1"},
        Refusal{"KnowledgeWords", [](RawState& s) { s.knowledge[1].words.push_back(0); },
                "discovered bitset word count 5 does not match expected 4"},
        Refusal{"KnowledgePadding",
                [](RawState& s) { s.knowledge[0].words.back() |= std::uint64_t{1} << 40; },
                "discovered bitset padding is nonzero"}),
    refusalName);

// Puts one kind of record at a time into a world that was never initialized. Each is cleared
// before the next, so that every message names the record just added.
TEST(EntityRecords, UnitsNeedAnInitializedWorld) {
    RawState s = freshState(43);
    s.units = {RawUnit{1, 1}};
    EXPECT_EQ(readError(s), "uninitialized world cannot contain units");
    s.units.clear();
    s.explorers = {RawExplorer{1, 1}};
    EXPECT_EQ(readError(s), "explorer count 1 is inconsistent with world initialized marker 0");
    s.explorers.clear();
    s.polities = {RawPolity{1, 0}};
    EXPECT_EQ(readError(s), "polity count 1 is inconsistent with world initialized marker 0");
}

// The smallest state is valid: radius 0 gives 3 * 0 * 1 + 1 = 1 tile, and no entities are needed.
TEST(EntityRecords, RadiusZeroIsOneTileAndAnEmptyStateDecodes) {
    const SimulationState state = decode(freshState(43));
    EXPECT_EQ(state.worldMap().radius(), 0);
    EXPECT_EQ(state.worldMap().tileCount(), 1u);
    EXPECT_FALSE(state.worldInitialized());
}

// A count is compared with the bytes left divided by the smallest record, before any record is
// read. With 100 bytes left and 42-byte units, 2 could fit and 3 could not.
TEST(EntityRecords, CountsBeyondTheRemainingBytesFailBeforeAnyRecord) {
    struct Case {
        const char* label;
        std::uint64_t recordSize;
        std::string message;
    };
    const Case cases[] = {
        {"settlement count", 51, "canonical stream is truncated for settlement count "},
        {"population group count", 31, "canonical stream is truncated for population group count "},
        {"polity count", 8, "canonical stream is truncated for polity count "},
        {"explorer count", 36, "canonical stream is truncated for explorer count "},
        {"unit count", 42, "canonical stream is truncated for unit count "},
        {"polity knowledge count", 16, "polity knowledge count "},
    };
    for (const Case& c : cases) {
        EncodedState encoded = encodeRawState(midGameState(43, 22));
        // The first byte after the 8-byte count, where the records begin.
        const std::size_t after = encoded.offsets.at(c.label) + 8;
        // The smallest count that cannot fit: the whole records that would fit, plus one. The
        // patch replaces the count in place, so the number of bytes left does not change.
        const std::uint64_t tooMany = (encoded.bytes.size() - after) / c.recordSize + 1;
        encoded.patchU64(c.label, tooMany);
        // rfind with position 0 matches only at the start, so this tests a prefix. The knowledge
        // message goes on after the number.
        EXPECT_EQ(readError(encoded.bytes).rfind(c.message + std::to_string(tooMany), 0), 0u)
            << c.label << ": " << readError(encoded.bytes);
    }
    // A count that just fits is read record by record and fails inside a record instead.
    EncodedState encoded = encodeRawState(midGameState(43, 22));
    // Without the extra one the count passes this check. Reading then goes wrong in some other
    // way, so only the absence of the count message is tested.
    const std::uint64_t fits = (encoded.bytes.size() - encoded.offsets.at("settlement count") - 8) / 51;
    encoded.patchU64("settlement count", fits);
    EXPECT_EQ(readError(encoded.bytes).find("canonical stream is truncated for settlement count"),
              std::string::npos);
}

// Settlement records grew by a byte at a time: 49 at version 13, 50 at 24 and 51 at 25. Dividing
// by 51 throughout would refuse counts that an older stream can really hold, so both sides of the
// limit are tested for each size.
TEST(EntityRecords, SettlementCountCheckUsesTheSmallestRecordOfTheVersion) {
    for (const auto& [version, recordSize] :
         {std::pair{13u, 49u}, std::pair{24u, 50u}, std::pair{25u, 51u}}) {
        EncodedState encoded = encodeRawState(midGameState(version));
        const std::uint64_t remaining = encoded.bytes.size() - encoded.offsets.at("settlement count") - 8;
        encoded.patchU64("settlement count", remaining / recordSize + 1);
        EXPECT_EQ(readError(encoded.bytes), "canonical stream is truncated for settlement count " +
                                                std::to_string(remaining / recordSize + 1));
        encoded.patchU64("settlement count", remaining / recordSize);
        EXPECT_EQ(readError(encoded.bytes).find("canonical stream is truncated for settlement count"),
                  std::string::npos)
            << version;
    }
}

// Covers the upper end of the radius range, 3 * 512 * 513 + 1 = 787969 tiles, and requires that
// writing the decoded state gives the same bytes.
TEST(EntityRecords, TheLargestMapDecodes) {
    const SimulationState fresh(909, kMaxWorldRadius);
    const std::vector<std::uint8_t> bytes = fresh.writeCanonical();
    const SimulationState decoded = SimulationState::readCanonical(bytes);
    EXPECT_EQ(decoded.worldMap().tileCount(), 787969u);
    EXPECT_EQ(decoded.writeCanonical(), bytes);
}

// Fields a format does not store must come from defaults, whatever the raw state says. Here
// happiness becomes 55 and the market marker false, and units receive fresh budgets that suit
// their kind.
TEST(EntityRecords, OlderSettlementsAndUnitsTakeTheirDefaults) {
    RawState s = midGameState(13);
    s.settlements[0].happiness = 90; // not in the stream at 13
    const SimulationState v13 = decode(s);
    EXPECT_EQ(v13.settlements()[0].happiness, 55);
    EXPECT_FALSE(v13.settlements()[0].marketMarker);

    RawState v24 = midGameState(24);
    v24.settlements[0].market = 1; // not in the stream at 24
    EXPECT_FALSE(decode(v24).settlements()[0].marketMarker);
    EXPECT_EQ(decode(v24).settlements()[0].happiness, 55);

    RawState v33 = midGameState(33);
    v33.units[0].kind = 2;
    // Set with the kind, because a strength that does not match its kind is refused.
    v33.units[0].strength = 8;
    const Unit archer = decode(v33).units()[0];
    EXPECT_EQ(archer.ammunition, 3);
    EXPECT_EQ(archer.reactions, 2);
    EXPECT_EQ(archer.attacks, 1);
    EXPECT_FALSE(archer.movedMarker);
    // The second unit keeps its original kind, which shows that attacks and reactions are filled
    // in for it as well.
    const Unit rival = decode(v33).units()[1];
    EXPECT_EQ(rival.attacks, 1);
    EXPECT_EQ(rival.reactions, 2);
}

TEST(EntityRecords, FarmsOrderedByRowThenColumnAreAccepted) {
    RawState s = midGameState(43, 22);
    moveCapital(s, 1, 1);
    // Here q falls from 2 to 1 while r rises from 1 to 2. Since r is compared first, this is the
    // right order.
    s.settlements[0].farms = {{2, 1}, {1, 2}};
    EXPECT_EQ(readError(s), "");
}

// Version 42 can store a farm two tiles away, but the state must also show the research that
// permits it. The same farm is refused first and accepted after the change of mask alone.
TEST(EntityRecords, SecondRingFarmsNeedTheNewerFormatAndTheResearch) {
    RawState s = midGameState(42, 18);
    s.settlements[0].farms = {{2, 0}};
    EXPECT_EQ(readError(s), "settlement farms exceed retained campaign reach");
    // Art n is bit n - 1, so bits 0, 2 and 8 stand for the three arts.
    s.research[1].mask = 0b1'0000'0101; // arts 1, 3 and 9
    EXPECT_EQ(readError(s), "");
    // Seven farms in order of r and then q, two of them, (2, -1) and (2, 0), in the second ring.
    // Seven is more than the six allowed up to version 41 but within the eight allowed here.
    s.settlements[0].farms = {{1, -1}, {2, -1}, {-1, 0}, {1, 0}, {2, 0}, {-1, 1}, {0, 1}};
    EXPECT_EQ(readError(s), "");
}

TEST(EntityRecords, SettlementDefenseUpToTheHardMaximumOutsideSkirmishes) {
    RawState s = midGameState(43, 22);
    dropSkirmish(s);
    // Integer division makes this 3 + 80 = 83, then 415 / 4 = 103, the top of the accepted range.
    s.settlements[0].defense = (150 / 40 + 80) * 5 / 4;
    EXPECT_EQ(readError(s), "");
}

// The format allows a unit project to wait at its cost, but the rules decide as well: the same
// progress of 12 is refused under revision 12 and accepted under 13.
TEST(EntityRecords, UnitProjectsMayWaitAtTheirCostUnderOrganizedWarfare) {
    RawState s = midGameState(40, 12);
    s.settlements[0].projectProgress = 12;
    EXPECT_EQ(readError(s), "settlement project progress must be below cost without organized warfare rules");
    s.match.gameplayRevision = 13;
    EXPECT_EQ(readError(s), "");
}

// Radius 1 gives seven tiles, so one word holds the whole map and its padding begins at bit 7.
// This covers the padding check where the first word is also the last.
TEST(EntityRecords, KnowledgePaddingOfASevenTileMap) {
    RawState s = midGameState(43, 22);
    const TestWorld world = makeTestWorld(1, 1);
    putWorld(s, world);
    // These records belong to the larger map and could lie outside radius 1, so they go before the
    // knowledge is replaced.
    s.settlements.clear();
    s.groups.clear();
    s.explorers.clear();
    s.units.clear();
    s.ledger.clear();
    s.accounts[0] = RawAccount{1, 0, 0, 0, 0};
    s.knowledge = {fullKnowledge(1, world.map), fullKnowledge(2, world.map)};
    // Makes sure that full knowledge is exactly the seven low bits. Otherwise setting the next bit
    // would not prove anything about padding.
    ASSERT_EQ(s.knowledge[0].words, std::vector<std::uint64_t>{0x7F});
    EXPECT_EQ(readError(s), "");
    s.knowledge[0].words[0] |= 0x80;
    EXPECT_EQ(readError(s), "discovered bitset padding is nonzero");
}

} // namespace
} // namespace tavro::test
