/*
 * Checks how many units of one polity may share a hex. The tests build plain unit lists and ask
 * hasFormationRoom, through one helper, whether another unit of a given kind fits for kOwner at
 * kHex, so no simulation state is needed. Under the default revision the expectations pin three
 * frontline and two support places, counted apart for ships and land units.
 */
#include "Play/Combat/FormationCapacity.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::test {
namespace {

constexpr EntityId kOwner = 1;
constexpr EntityId kOther = 2;
constexpr HexCoord kHex{2, -1};

// Unscoped, so the names convert straight to the byte held in Unit::kind and can stand in the
// braced kind lists below.
enum Kind : std::uint8_t {
    Warband = 1,
    Archer = 2,
    WarGalley = 3,
    SiegeShip = 4,
    Spearline = 5,
    Swordband = 6,
    Catapult = 10,
};

Unit unitOn(EntityId id, EntityId owner, HexCoord hex, std::uint8_t kind) {
    Unit u;
    u.id = id;
    u.ownerPolity = owner;
    u.location = hex;
    u.kind = kind;
    return u;
}

// Ids count up from firstId: three kinds get 10, 11 and 12. A second group joined to the same list
// needs another start, such as 20, to keep ids distinct.
std::vector<Unit> unitsOn(HexCoord hex, EntityId owner, std::vector<std::uint8_t> kinds,
                          EntityId firstId = 10) {
    std::vector<Unit> units;
    for (const std::uint8_t kind : kinds) {
        units.push_back(unitOn(firstId++, owner, hex, kind));
    }
    return units;
}

// Excluding 0 leaves out no unit, because ids in these lists start at 10.
bool room(const std::vector<Unit>& units, std::uint8_t kind, GameplayRevision revision = 13,
          EntityId excluded = 0) {
    return hasFormationRoom(units, kOwner, kHex, kind, revision, excluded);
}

TEST(FormationCapacity, SlotsOfEveryKind) {
    const AssaultSlot expected[] = {AssaultSlot::None,      AssaultSlot::Frontline, AssaultSlot::Support,
                                    AssaultSlot::Frontline, AssaultSlot::Support,   AssaultSlot::Frontline,
                                    AssaultSlot::Frontline, AssaultSlot::Support,   AssaultSlot::Support,
                                    AssaultSlot::Support,   AssaultSlot::Support,   AssaultSlot::None};
    for (std::uint8_t kind = 0; kind < 12; ++kind) {
        EXPECT_EQ(assaultSlotOfRole(kind), expected[kind]) << int(kind);
    }
    EXPECT_EQ(assaultSlotOfRole(255), AssaultSlot::None);
}

TEST(FormationCapacity, ThreeFrontlineAndTwoSupportPerHex) {
    std::vector<Unit> units = unitsOn(kHex, kOwner, {Warband, Swordband, Warband});
    EXPECT_FALSE(room(units, Spearline));
    EXPECT_TRUE(room(units, Archer));
    // The Catapult takes one support place and the Archer the second, so the next Archer is
    // refused although their kinds differ.
    units.push_back(unitOn(20, kOwner, kHex, Catapult));
    EXPECT_TRUE(room(units, Archer));
    units.push_back(unitOn(21, kOwner, kHex, Archer));
    EXPECT_FALSE(room(units, Archer));
    EXPECT_TRUE(room(unitsOn(kHex, kOwner, {Warband, Warband}), Swordband));
}

TEST(FormationCapacity, NavalAndLandUnitsFillSeparateSlots) {
    std::vector<Unit> units = unitsOn(kHex, kOwner, {WarGalley, WarGalley, WarGalley});
    EXPECT_FALSE(room(units, WarGalley));
    EXPECT_TRUE(room(units, Warband));
    const std::vector<Unit> land = unitsOn(kHex, kOwner, {Warband, Warband}, 20);
    units.insert(units.end(), land.begin(), land.end());
    // Five units already stand here, yet a sixth fits: three are ships and only two of the three
    // land frontline places are taken.
    EXPECT_TRUE(room(units, Warband));
    EXPECT_TRUE(room(unitsOn(kHex, kOwner, {SiegeShip, SiegeShip}), Archer));
    EXPECT_FALSE(room(unitsOn(kHex, kOwner, {SiegeShip, SiegeShip}), SiegeShip));
}

TEST(FormationCapacity, OnlyTheOwnersUnitsOnTheHexCount) {
    std::vector<Unit> units = unitsOn(kHex, kOther, {Warband, Warband, Warband});
    // Either group of three would fill the frontline if it were counted by mistake.
    const std::vector<Unit> elsewhere = unitsOn({0, 0}, kOwner, {Warband, Warband, Warband}, 20);
    units.insert(units.end(), elsewhere.begin(), elsewhere.end());
    EXPECT_TRUE(room(units, Warband));
}

TEST(FormationCapacity, TheCheckedUnitDoesNotCountAgainstItself) {
    const std::vector<Unit> units = unitsOn(kHex, kOwner, {Warband, Warband, Warband});
    EXPECT_FALSE(room(units, Warband, 13, 0));
    // Leaving out id 11 brings the count from three to two, which frees a place; id 99 matches
    // nobody and frees none.
    EXPECT_TRUE(room(units, Warband, 13, units[1].id));
    EXPECT_FALSE(room(units, Warband, 13, 99));
}

TEST(FormationCapacity, UnknownKindsNeverFitAndEarlyRulesNeverLimit) {
    const std::vector<Unit> none;
    EXPECT_FALSE(room(none, 0));
    EXPECT_FALSE(room(none, 11));
    EXPECT_TRUE(room(none, Warband, 22));
    const std::vector<Unit> full = unitsOn(kHex, kOwner, {Warband, Warband, Warband, Archer, Archer});
    // Kinds 0 and 11 are refused even on an empty hex at revision 13, but pass on a full one at
    // revisions 1, 12 and 23.
    for (const std::uint8_t kind :
         {std::uint8_t{0}, std::uint8_t{Warband}, std::uint8_t{Archer}, std::uint8_t{11}}) {
        EXPECT_TRUE(room(full, kind, 12)) << int(kind);
        EXPECT_TRUE(room(full, kind, 1)) << int(kind);
        EXPECT_TRUE(room(full, kind, 23)) << int(kind);
    }
}

} // namespace
} // namespace tavro::test
