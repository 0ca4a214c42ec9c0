/*
 * Tests how a unit's supply status, reason, distance and source are worked out, from towns first
 * and then from camps. A case shapes the board by moving towns, limiting the known ground or
 * adding foreign forces, then asks for a record and compares its fields. The queries leave the
 * board unchanged, while applySupplyEffects is what draws on camp stock. Several rules change
 * between revisions 19 and 20, so those cases run on both sides of that step.
 */
#include "Play/Supply/SupplyBoard.h"

#include "Rules/Arts.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavro::test {
namespace {

constexpr auto kSupplied = static_cast<std::uint8_t>(SupplyStatus::Supplied);
constexpr auto kStrained = static_cast<std::uint8_t>(SupplyStatus::Strained);
constexpr auto kCutOff = static_cast<std::uint8_t>(SupplyStatus::CutOff);
// The distance a cut-off record carries, since no source was reached; it is not a step count.
constexpr std::uint8_t kNoDistance = 255;
// A byte that names no kind: it moves on land and sees nothing, so only the towns' sight counts.
constexpr auto kUnlistedKind = static_cast<UnitKind>(0);

// Moves the settlement alone and leaves the terrain as it is, so whether the capital counts as
// coastal depends on the hex chosen.
void moveCapital(SimulationState& state, HexCoord to) {
    findSettlement(state.settlements(), kCapital)->location = to;
}

// The cases tie reasons to outcomes: 1 goes with supplied, 2 with strained, 3 with a source out of
// range and 5 with a ship whose town has no water beside it. Reason 4, a polity without towns, has
// its own test.
struct RangeCase {
    const char* name;
    UnitKind kind;
    HexCoord capital;
    HexCoord unit;
    std::uint8_t status;
    std::uint8_t reason;
    std::uint8_t distance;
};

class SupplyRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SupplyRanges, FollowTheUnitsDomain) {
    const RangeCase& c = GetParam();
    SimulationState state = supplyBoard(22);
    moveCapital(state, c.capital);
    const EntityId unit = placeUnit(state, kPlayer, c.kind, c.unit);

    const UnitSupplyRecord record = state.unitSupplyRecord(unit);

    EXPECT_EQ(record.unit, unit);
    EXPECT_EQ(record.domain, unitKindMovementDomain(static_cast<std::uint8_t>(c.kind)));
    EXPECT_EQ(record.status, c.status);
    EXPECT_EQ(record.reason, c.reason);
    // Ships are measured from the water beside the town, not from the town. From the neighbour
    // (11, -1) to (11, -7) is 6 steps, although the capital at (10, 0) is 7 away, so that galley
    // is still supplied.
    EXPECT_EQ(record.distance, c.distance);
    // A cut-off unit names no source town, which is stored as 0.
    EXPECT_EQ(record.sourceSettlement, c.status == kCutOff ? 0 : kCapital);
    // These boards are given no camp, so the supply must come from the town.
    EXPECT_EQ(record.campSupplied, 0);
}

// The capital on the coast at (10, 0) has Ocean neighbours (11, 0), (11, -1) and (10, 1); the belt of
// Ocean along q = 11 leads north from them.
INSTANTIATE_TEST_SUITE_P(
    UnitSupply, SupplyRanges,
    ::testing::Values(
        RangeCase{"InsideItsTown", UnitKind::Warband, {0, 0}, {0, 0}, kSupplied, 1, 0},
        RangeCase{"LandAtFour", UnitKind::Warband, {0, 0}, {4, 0}, kSupplied, 1, 4},
        RangeCase{"LandAtFive", UnitKind::Warband, {0, 0}, {5, 0}, kStrained, 2, 5},
        RangeCase{"LandAtSix", UnitKind::Archer, {0, 0}, {0, -6}, kStrained, 2, 6},
        RangeCase{"LandAtSeven", UnitKind::Warband, {0, 0}, {7, 0}, kCutOff, 3, kNoDistance},
        RangeCase{"NavalAtSix", UnitKind::WarGalley, {10, 0}, {11, -7}, kSupplied, 1, 6},
        RangeCase{"NavalAtNine", UnitKind::WarGalley, {10, 0}, {11, -10}, kStrained, 2, 9},
        RangeCase{"NavalAtTen", UnitKind::SiegeShip, {10, 0}, {11, -11}, kCutOff, 3, kNoDistance},
        RangeCase{"NavalInlandTown", UnitKind::WarGalley, {0, 0}, {11, -1}, kCutOff, 5, kNoDistance}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitSupply, APolityWithoutTownsHasEveryUnitCutOffForThatReason) {
    SimulationState state = supplyBoard(22);
    // Giving the capital to the rival leaves the player without a town, while the board stays
    // otherwise the same.
    findSettlement(state.settlements(), kCapital)->ownerPolity = kRival;
    const EntityId warband = placeUnit(state, kPlayer, UnitKind::Warband, {0, 0});
    const EntityId galley = placeUnit(state, kPlayer, UnitKind::WarGalley, {11, 0});

    // Land and naval units share reason 4: having no town outranks the separate out-of-range and
    // inland-town reasons. The warband even stands on the capital's hex, which no longer helps it.
    for (const EntityId unit : {warband, galley}) {
        const UnitSupplyRecord record = state.unitSupplyRecord(unit);
        EXPECT_EQ(record.status, kCutOff);
        EXPECT_EQ(record.reason, 4);
        EXPECT_EQ(record.distance, kNoDistance);
    }
}

TEST(UnitSupply, TheNearestAnchorOfTheSmallestTownIdIsTheSource) {
    SimulationState state = supplyBoard(22);
    // Both towns lie three steps from the unit; the lower id wins the tie.
    findSettlement(state.settlements(), kRivalTown)->ownerPolity = kPlayer;
    // The capital at (3, -3) and the other town at (-3, 0) are both 3 steps from (0, 0), so
    // distance cannot decide between them.
    moveCapital(state, {3, -3});
    findSettlement(state.settlements(), kRivalTown)->location = {-3, 0};
    const EntityId unit = placeUnit(state, kPlayer, UnitKind::Warband, {0, 0});

    const UnitSupplyRecord record = state.unitSupplyRecord(unit);

    EXPECT_EQ(record.distance, 3);
    EXPECT_EQ(record.sourceSettlement, kCapital);
}

// A foreign unit blocks only when the owner sees it, at 19 as well as at 20. A foreign town blocks
// even unseen at 19, but from 20 it too must be seen.
struct BlockingCase {
    const char* name;
    GameplayRevision revision;
    bool foreignTown; // else a foreign unit
    bool seen;
    std::uint8_t status;
};

class SupplyBlocking : public ::testing::TestWithParam<BlockingCase> {};

// The only known road runs along r = 0; the blocker stands on (4, 0), four steps from the capital and so
// out of its sight, and the unit sees nothing. A scout beside the blocker brings it into sight.
TEST_P(SupplyBlocking, DependsOnWhatTheOwnerSees) {
    const BlockingCase& c = GetParam();
    SimulationState state = supplyBoard(c.revision);
    // With just the hexes from (0, 0) to (5, 0) known there is no way around (4, 0), so the
    // blocker alone decides the result.
    knowOnly(state, kPlayer, row(0, 0, 5));
    const EntityId unit = placeUnit(state, kPlayer, kUnlistedKind, {5, 0});
    if (c.foreignTown) {
        findSettlement(state.settlements(), kRivalTown)->location = {4, 0};
    } else {
        // The rival town is moved off the road so that it cannot block in place of the unit under
        // test.
        findSettlement(state.settlements(), kRivalTown)->location = {-8, 0};
        placeUnit(state, kRival, UnitKind::Warband, {4, 0});
    }
    // The scout is either 2 steps from the blocker or far to the west. The assertion that follows
    // makes sure this gives the intended visibility before supply is judged.
    state.explorers().front().location = c.seen ? HexCoord{4, 2} : HexCoord{-8, 2};
    ASSERT_EQ(state.isHexVisible(kPlayer, {4, 0}), c.seen);

    const UnitSupplyRecord record = state.unitSupplyRecord(unit);

    EXPECT_EQ(record.status, c.status);
    // An open road is 5 steps long, which is strained on land; a blocked one leaves no distance.
    EXPECT_EQ(record.distance, c.status == kCutOff ? kNoDistance : 5);
}

INSTANTIATE_TEST_SUITE_P(UnitSupply, SupplyBlocking,
                         ::testing::Values(BlockingCase{"UnseenTownBeforeCaravans", 19, true, false, kCutOff},
                                           BlockingCase{"UnseenTownWithCaravans", 20, true, false, kStrained},
                                           BlockingCase{"SeenTownWithCaravans", 20, true, true, kCutOff},
                                           BlockingCase{"UnseenForce", 19, false, false, kStrained},
                                           BlockingCase{"SeenForce", 19, false, true, kCutOff},
                                           BlockingCase{"SeenForceWithCaravans", 20, false, true, kCutOff}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnitSupply, UndiscoveredGroundIsNoRoad) {
    SimulationState state = supplyBoard(22);
    // The known ground has a gap at (2, 0). The unit is 3 steps from the capital and would be
    // supplied if the search could cross that hex.
    knowOnly(state, kPlayer, {{0, 0}, {1, 0}, {3, 0}});
    const EntityId unit = placeUnit(state, kPlayer, UnitKind::Warband, {3, 0});

    EXPECT_EQ(state.unitSupplyRecord(unit).status, kCutOff);
}

struct CampCase {
    const char* name;
    GameplayRevision revision;
    std::uint8_t status;
    std::uint8_t reason;
};

// Camps count from revision 20. At 19 the same camp one step away is ignored and the unit keeps
// reason 4 for having no town.
class CampSupplyOfATownlessPolity : public ::testing::TestWithParam<CampCase> {};

TEST_P(CampSupplyOfATownlessPolity, HoldsOnlyWhileCaravansSupply) {
    const CampCase& c = GetParam();
    SimulationState state = supplyBoard(c.revision);
    findSettlement(state.settlements(), kCapital)->ownerPolity = kRival;
    state.supplyCamps() = {SupplyCamp{.ownerPolity = kPlayer, .location = {2, 0}, .stock = 5}};
    const EntityId unit = placeUnit(state, kPlayer, UnitKind::Warband, {3, 0});

    const std::vector<UnitSupplyRecord> records = state.unitSupplyStatus(kPlayer);

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].unit, unit);
    EXPECT_EQ(records[0].status, c.status);
    EXPECT_EQ(records[0].reason, c.reason);
    // The lookup of a single unit has to give the same record as the list for the whole polity.
    EXPECT_EQ(state.supplyRecordOfUnit(unit), records[0]);
    // Camp details are checked only where the camp serves the unit. The stock reported is the
    // amount before the unit draws its provision, here 5.
    if (c.status == kSupplied) {
        EXPECT_EQ(records[0].campSupplied, 1);
        EXPECT_EQ(records[0].campLocation, (HexCoord{2, 0}));
        EXPECT_EQ(records[0].campStock, 5);
        EXPECT_EQ(records[0].distance, 1);
    }
    // Asking does not draw on the camp.
    EXPECT_EQ(state.supplyCamps().front().stock, 5);
}

INSTANTIATE_TEST_SUITE_P(UnitSupply, CampSupplyOfATownlessPolity,
                         ::testing::Values(CampCase{"BeforeCaravansTravel", 19, kCutOff, 4},
                                           CampCase{"WhileCaravansTravel", 20, kSupplied, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Camps use the land bands of towns: 4 steps supplied, 5 and 6 strained, 7 cut off. Camp and unit
// share the row r = 4, so q - 3 against -3 puts them exactly q steps apart.
TEST(UnitSupply, ACampFiveOrSixStepsAwayStrainsAndOneBeyondDoesNot) {
    for (const auto& [q, status] : std::vector<std::pair<std::int32_t, std::uint8_t>>{
             {4, kSupplied}, {5, kStrained}, {6, kStrained}, {7, kCutOff}}) {
        SimulationState state = supplyBoard(22);
        // Without a town the camp is the sole possible source, so the status measures the camp's
        // reach.
        findSettlement(state.settlements(), kCapital)->ownerPolity = kRival;
        state.supplyCamps() = {SupplyCamp{.ownerPolity = kPlayer, .location = {-3, 4}, .stock = 5}};
        const EntityId unit = placeUnit(state, kPlayer, UnitKind::Warband, {q - 3, 4});

        EXPECT_EQ(state.supplyRecordOfUnit(unit).status, status) << "distance " << q;
    }
}

// Camp stock is shared out in unit order: the first cut-off unit takes the last provision.
TEST(UnitSupply, ACampOfStockOneServesTheFirstUnitOnly) {
    SimulationState state = supplyBoard(22);
    state.supplyCamps() = {SupplyCamp{.ownerPolity = kPlayer, .location = {9, 0}, .stock = 1}};
    // A caravan bound for the camp keeps it when empty.
    state.explorers().push_back(caravanExplorer(30, kPlayer, {0, 0}));
    SupplyCaravan routed = idleCaravan(30, kPlayer);
    routed.sourceSettlement = kCapital;
    routed.destination = {9, 0};
    routed.phase = static_cast<std::uint8_t>(CaravanPhase::Outbound);
    state.supplyCaravans().push_back(routed);
    // Id 30 was given out by hand, so the counter is moved past it; otherwise a placed unit could
    // receive an id already in use.
    state.nextEntityId() = 31;
    // Both units are 8 steps from the capital, beyond its range, but 1 step from the camp, so they
    // compete for its single provision.
    const EntityId first = placeUnit(state, kPlayer, UnitKind::Warband, {8, 0});
    const EntityId second = placeUnit(state, kPlayer, UnitKind::Warband, {8, 0});

    const std::vector<UnitSupplyRecord> records = state.unitSupplyStatus(kPlayer);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].unit, first);
    EXPECT_EQ(records[0].status, kSupplied);
    // The stock as the first unit finds it, before its own draw. The second unit then finds
    // nothing left, although the camp itself still shows 1 until the effects are applied.
    EXPECT_EQ(records[0].campStock, 1);
    EXPECT_EQ(records[1].unit, second);
    EXPECT_EQ(records[1].status, kCutOff);
    EXPECT_EQ(records[1].campSupplied, 0);

    state.applySupplyEffects();

    // The applied step agrees with the forecast: the stock goes from 1 to 0, the camp remains
    // because a caravan is bound for it, and just the second unit becomes isolated.
    ASSERT_EQ(state.supplyCamps().size(), 1u);
    EXPECT_EQ(state.supplyCamps().front().stock, 0);
    ASSERT_EQ(state.isolations().size(), 1u);
    EXPECT_EQ(state.isolations().front().unit, second);
}

TEST(UnitSupply, CampSupplyGoesAroundSeenForeignForces) {
    SimulationState state = supplyBoard(22);
    findSettlement(state.settlements(), kCapital)->ownerPolity = kRival;
    // The known ground is a single row of four hexes from camp to unit, so a blocked hex cannot be
    // bypassed.
    knowOnly(state, kPlayer, row(0, -6, -3));
    state.supplyCamps() = {SupplyCamp{.ownerPolity = kPlayer, .location = {-6, 0}, .stock = 5}};
    const EntityId unit = placeUnit(state, kPlayer, UnitKind::Warband, {-3, 0});
    EXPECT_TRUE(state.isCampSupplyPassable(kPlayer, {-4, 0}));
    EXPECT_EQ(state.supplyRecordOfUnit(unit).status, kSupplied);

    // The rival stands next to the player's unit and is therefore seen. That closes (-4, 0) and
    // cuts the unit off, although the camp still has stock.
    placeUnit(state, kRival, UnitKind::Warband, {-4, 0});

    EXPECT_FALSE(state.isCampSupplyPassable(kPlayer, {-4, 0}));
    EXPECT_EQ(state.supplyRecordOfUnit(unit).status, kCutOff);
}

// The searches lay out each polity's sight once; tile by tile it must agree with the visibility rule.
TEST(UnitSupply, CampPassageAgreesWithTheVisibilityRuleOnEveryTile) {
    SimulationState state = supplyBoard(22);
    knowOnly(state, kPlayer, row(0, -12, 12));
    for (const HexCoord hex : {HexCoord{-5, 0}, HexCoord{2, 0}, HexCoord{6, -3}, HexCoord{-9, 4}}) {
        placeUnit(state, kRival, UnitKind::Warband, hex);
    }
    // Adds a second area of sight near the western rival, so that foreign units are met both in
    // and out of view.
    placeUnit(state, kPlayer, UnitKind::Archer, {-7, 1});
    findSettlement(state.settlements(), kRivalTown)->location = {3, 0};

    // The expected answer is rebuilt from plain scans of units and towns, independent of the
    // prepared sight layout. A hex is passable when it is discovered land and not both visible and
    // foreign-held, so an unseen rival does not close it.
    state.worldMap().forEachTile([&](HexCoord hex) {
        bool foreign = false;
        for (const Unit& unit : state.units()) {
            foreign |= unit.ownerPolity != kPlayer && unit.location == hex;
        }
        for (const Settlement& town : state.settlements()) {
            foreign |= town.ownerPolity != kPlayer && town.location == hex;
        }
        const bool land = state.worldMap().surfaceAt(hex)->terrainClass == kTerrainLand;
        const bool expected =
            state.isHexDiscovered(kPlayer, hex) && land && !(state.isHexVisible(kPlayer, hex) && foreign);
        EXPECT_EQ(state.isCampSupplyPassable(kPlayer, hex), expected) << formatHexCoord(hex);
    });
}

// An id without a unit yields a record instead of an error: it echoes the id, reads as cut off and
// keeps reason 0, which sets it apart from the reasons 3, 4 and 5 of real cut-off units.
TEST(UnitSupply, AnUnknownUnitIsAFreshRecord) {
    const SimulationState state = supplyBoard(22);
    const UnitSupplyRecord record = state.unitSupplyRecord(99);
    EXPECT_EQ(record.unit, 99u);
    EXPECT_EQ(record.status, kCutOff);
    EXPECT_EQ(record.reason, 0);
    EXPECT_EQ(record.distance, kNoDistance);
}

} // namespace
} // namespace tavro::test
