/*
 * Checks the unit kind table, and the functions that answer from a kind byte, against a second
 * copy of the numbers kept here. The first two tests walk that copy row by row, once against the
 * raw table and once through the accessors, so a changed cell must be changed in both places. The
 * others cover what the copy can't express: bytes that name no kind, named traits, revision
 * windows, engagement by layer, reach, damage falloff and display texts. The tests share only
 * constant data, so they can run in any order.
 */
#include "Rules/UnitKinds.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::test {
namespace {

// The rows below fill these fields by position, so a field moved or inserted here shifts the
// meaning of the columns after it. Enum cells are held as plain bytes. traits is a bit mask: 48
// for kind 10 is 16 + 32, two traits at once.
struct ExpectedKind {
    std::uint8_t kind;
    const char* code;
    std::uint32_t rev, ver, str, bomb, mv, sight, minRange, maxRange;
    std::uint8_t dom, lay, ch, prot, pen, ammo, act, react;
    bool cap;
    std::uint8_t traits;
};

// Written out from the design table, independent of the table in the code.
// clang-format off
constexpr ExpectedKind kExpected[] = {
    {1,  "U001", 1, 13, 10, 10, 4, 2, 1, 1, 1, 1, 1, 0, 0, 0, 1, 2, true,  0},
    {2,  "U004", 1, 17,  8,  8, 4, 2, 1, 3, 1, 1, 2, 0, 1, 3, 1, 2, false, 0},
    {3,  "U009", 1, 19, 10, 10, 4, 2, 1, 1, 2, 2, 3, 2, 2, 0, 1, 2, false, 0},
    {4,  "U015", 1, 19,  8, 25, 4, 2, 1, 3, 2, 2, 4, 2, 2, 3, 1, 2, false, 16},
    {5,  "U005", 6, 33, 13, 13, 3, 2, 1, 1, 1, 1, 1, 1, 1, 0, 1, 2, true,  1},
    {6,  "U010", 6, 33, 14, 14, 4, 2, 1, 1, 1, 1, 1, 1, 1, 0, 1, 2, true,  2},
    {7,  "U002", 7, 34,  9,  9, 4, 2, 1, 1, 1, 1, 2, 0, 0, 3, 1, 2, false, 4},
    {8,  "U003", 7, 34,  7,  7, 4, 2, 1, 2, 1, 1, 2, 0, 0, 4, 1, 2, false, 0},
    {9,  "U007", 7, 34, 10, 10, 4, 2, 1, 3, 1, 1, 2, 0, 1, 3, 1, 2, false, 8},
    {10, "U021", 8, 35,  6, 26, 2, 2, 1, 3, 1, 1, 5, 0, 1, 3, 1, 0, false, 48},
};
// clang-format on

TEST(UnitKindTable, HoldsTheTenKindsInOrderCellByCell) {
    // This has to stop the test on a mismatch, because the loop runs to the table's size and
    // indexes the expected rows with the same i; a longer table would read past their end.
    ASSERT_EQ(UnitKindTable.size(), std::size(kExpected));
    for (std::size_t i = 0; i < UnitKindTable.size(); ++i) {
        const UnitKindRow& row = UnitKindTable[i];
        const ExpectedKind& e = kExpected[i];
        SCOPED_TRACE("kind " + std::to_string(e.kind));
        // Row i must hold kind i + 1, so the order of the table is checked along with its
        // contents. Enum cells are cast to their byte to compare with the plain numbers.
        EXPECT_EQ(static_cast<std::uint8_t>(row.kind), e.kind);
        EXPECT_EQ(row.code, e.code);
        EXPECT_EQ(row.minGameplayRevision, e.rev);
        EXPECT_EQ(row.minStateVersion, e.ver);
        EXPECT_EQ(row.strength, e.str);
        EXPECT_EQ(row.cityBombardmentRating, e.bomb);
        EXPECT_EQ(row.movement, e.mv);
        EXPECT_EQ(row.sight, e.sight);
        EXPECT_EQ(row.minRange, e.minRange);
        EXPECT_EQ(row.maxRange, e.maxRange);
        EXPECT_EQ(static_cast<std::uint8_t>(row.movementDomain), e.dom);
        EXPECT_EQ(static_cast<std::uint8_t>(row.targetLayer), e.lay);
        EXPECT_EQ(static_cast<std::uint8_t>(row.attackChannel), e.ch);
        EXPECT_EQ(row.protectionTier, e.prot);
        EXPECT_EQ(row.penetrationTier, e.pen);
        EXPECT_EQ(row.ammunition, e.ammo);
        EXPECT_EQ(row.actionBudget, e.act);
        EXPECT_EQ(row.reactionBudget, e.react);
        EXPECT_EQ(row.capturesCities, e.cap);
        EXPECT_EQ(row.traits, e.traits);
    }
}

TEST(UnitKindAccessors, AnswerEachKindsCells) {
    for (const ExpectedKind& e : kExpected) {
        SCOPED_TRACE("kind " + std::to_string(e.kind));
        // A missing row ends the test here, before the next line dereferences the pointer.
        ASSERT_NE(findUnitKindRow(e.kind), nullptr);
        EXPECT_EQ(findUnitKindRow(e.kind)->code, e.code);
        EXPECT_EQ(unitKindStrength(e.kind), e.str);
        EXPECT_EQ(unitKindMovement(e.kind), e.mv);
        EXPECT_EQ(unitKindMinRange(e.kind), e.minRange);
        EXPECT_EQ(unitKindMaxRange(e.kind), e.maxRange);
        EXPECT_EQ(unitKindSight(e.kind), e.sight);
        EXPECT_EQ(unitKindCityBombardmentRating(e.kind), e.bomb);
        EXPECT_EQ(unitKindAmmunition(e.kind), e.ammo);
        // Use of ammunition is derived from the amount: kind 8 carries 4 and answers true, kind 1
        // carries 0 and answers false.
        EXPECT_EQ(unitKindUsesAmmunition(e.kind), e.ammo != 0);
        EXPECT_EQ(unitKindActionBudget(e.kind), e.act);
        EXPECT_EQ(unitKindReactionBudget(e.kind), e.react);
        EXPECT_EQ(unitKindMovementDomain(e.kind), e.dom);
        EXPECT_EQ(unitKindTargetLayer(e.kind), e.lay);
        EXPECT_EQ(unitKindAttackChannel(e.kind), e.ch);
        EXPECT_EQ(unitKindProtection(e.kind), e.prot);
        EXPECT_EQ(unitKindPenetration(e.kind), e.pen);
        EXPECT_EQ(unitKindCapturesCities(e.kind), e.cap);
        EXPECT_EQ(unitKindTraits(e.kind), e.traits);
        EXPECT_EQ(unitKindMinGameplayRevision(e.kind), e.rev);
        EXPECT_EQ(unitKindMinStateVersion(e.kind), e.ver);
    }
}

// For a byte that names no kind, amounts answer 0 and yes-or-no questions answer false, but
// domain, layer and channel answer 1, which is also a value real kinds have. Callers can't tell a
// non-kind from those three alone; the null row can.
TEST(UnitKindAccessors, NonKindsAnswerTheFixedFallbacks) {
    // 0 and 11 lie just outside the kinds 1 to 10, and 255 is the largest byte.
    for (const int kind : {0, 11, 255}) {
        const auto k = static_cast<std::uint8_t>(kind);
        SCOPED_TRACE("byte " + std::to_string(kind));
        EXPECT_EQ(findUnitKindRow(k), nullptr);
        EXPECT_EQ(unitKindMovementDomain(k), 1);
        EXPECT_EQ(unitKindTargetLayer(k), 1);
        EXPECT_EQ(unitKindAttackChannel(k), 1);
        EXPECT_EQ(unitKindStrength(k), 0u);
        EXPECT_EQ(unitKindMovement(k), 0u);
        EXPECT_EQ(unitKindMinRange(k), 0u);
        EXPECT_EQ(unitKindMaxRange(k), 0u);
        EXPECT_EQ(unitKindSight(k), 0u);
        EXPECT_EQ(unitKindCityBombardmentRating(k), 0u);
        EXPECT_EQ(unitKindAmmunition(k), 0);
        EXPECT_FALSE(unitKindUsesAmmunition(k));
        EXPECT_EQ(unitKindActionBudget(k), 0);
        EXPECT_EQ(unitKindReactionBudget(k), 0);
        EXPECT_EQ(unitKindProtection(k), 0);
        EXPECT_EQ(unitKindPenetration(k), 0);
        EXPECT_FALSE(unitKindCapturesCities(k));
        EXPECT_EQ(unitKindTraits(k), 0);
        EXPECT_FALSE(unitKindHasTrait(k, UnitTrait::SiegeEngine));
        EXPECT_FALSE(unitKindReaches(k, 1));
        // Channel 1 can engage layer 1, as kind 1 shows, and a non-kind's channel falls back to 1.
        // The answer must still be false, so the channel fallback alone must not decide
        // engagement.
        EXPECT_FALSE(unitKindCanEngage(k, 1));
        // Revision 22 is one in which the late kinds 5 and 10 are available, so it is the kind
        // that makes this false.
        EXPECT_FALSE(unitKindAvailableInRevision(k, 22));
    }
}

TEST(UnitKindAccessors, TraitsNameTheirKinds) {
    EXPECT_TRUE(unitKindHasTrait(5, UnitTrait::Brace));
    EXPECT_TRUE(unitKindHasTrait(6, UnitTrait::Breach));
    EXPECT_TRUE(unitKindHasTrait(7, UnitTrait::Withdrawal));
    EXPECT_TRUE(unitKindHasTrait(9, UnitTrait::PreparedShot));
    EXPECT_TRUE(unitKindHasTrait(4, UnitTrait::SiegeEngine));
    EXPECT_TRUE(unitKindHasTrait(10, UnitTrait::SiegeEngine));
    EXPECT_TRUE(unitKindHasTrait(10, UnitTrait::DeployBeforeFiring));
    // Kinds 4 and 10 share the siege trait, but only kind 10 adds the second bit: 16 against 48.
    // This catches a test that matches on a shared bit.
    EXPECT_FALSE(unitKindHasTrait(4, UnitTrait::DeployBeforeFiring));
    EXPECT_FALSE(unitKindHasTrait(1, UnitTrait::Brace));
}

TEST(UnitKindAvailability, FollowsTheMinimumRevision) {
    struct Case {
        std::uint8_t kind;
        std::uint8_t revision;
        bool available;
    };
    // Kinds 1 and 4, with minimum revision 1, are not held to a window: kind 1 is available even
    // at 0 and at 200. The later kinds run from their minimum to 22 inclusive, so kind 10 is out
    // at 7, in at 8 and 22, and out again at 23. Kind 11 doesn't exist and stays unavailable even
    // at 22.
    const Case cases[] = {
        {1, 200, true}, {1, 0, true},   {4, 1, true},    {5, 5, false},   {5, 6, true},   {5, 22, true},
        {5, 23, false}, {6, 6, true},   {7, 6, false},   {9, 7, true},    {8, 23, false}, {10, 7, false},
        {10, 8, true},  {10, 22, true}, {10, 23, false}, {11, 22, false},
    };
    for (const Case& c : cases) {
        // The bytes are cast to int for the message because a stream would print them as
        // characters.
        EXPECT_EQ(unitKindAvailableInRevision(c.kind, c.revision), c.available)
            << "kind " << int(c.kind) << " revision " << int(c.revision);
    }
}

TEST(UnitKindEngagement, FollowsTheAttackChannel) {
    EXPECT_TRUE(unitKindCanEngage(1, 1));
    EXPECT_FALSE(unitKindCanEngage(1, 2));
    EXPECT_FALSE(unitKindCanEngage(3, 1));
    EXPECT_TRUE(unitKindCanEngage(3, 2));
    // These kinds use channels 2, 4 and 5, which engage both layers, while channel 1 is limited to
    // layer 1 and channel 3 to layer 2.
    for (const std::uint8_t kind : {2, 4, 10}) {
        EXPECT_TRUE(unitKindCanEngage(kind, 1)) << int(kind);
        EXPECT_TRUE(unitKindCanEngage(kind, 2)) << int(kind);
    }
    for (std::uint8_t kind = 1; kind <= 10; ++kind) {
        // Layers 3 to 7 have names but no kind can engage them yet; 0 and 8 lie outside the named
        // layers.
        for (const std::uint8_t layer : {0, 3, 4, 5, 6, 7, 8}) {
            EXPECT_FALSE(unitKindCanEngage(kind, layer)) << int(kind) << " layer " << int(layer);
        }
    }
    // Channels 0 and 6 sit just outside the valid 1 to 5. Layer 1 is one that valid channels
    // engage, so the channel is what fails.
    EXPECT_FALSE(attackChannelCanEngage(0, 1));
    EXPECT_FALSE(attackChannelCanEngage(6, 1));
}

TEST(UnitKindReach, IsOneToMaximumRange) {
    EXPECT_TRUE(unitKindReaches(8, 2));
    EXPECT_FALSE(unitKindReaches(8, 3));
    EXPECT_TRUE(unitKindReaches(2, 3));
    EXPECT_FALSE(unitKindReaches(1, 2));
    // Distance is signed, so zero and negatives must be refused before the upper limit is
    // considered. Taking an absolute value would turn -1 into a hit, and INT32_MIN has no positive
    // counterpart in 32 bits.
    for (std::uint8_t kind = 1; kind <= 10; ++kind) {
        EXPECT_FALSE(unitKindReaches(kind, 0)) << int(kind);
        EXPECT_FALSE(unitKindReaches(kind, -1)) << int(kind);
        EXPECT_FALSE(unitKindReaches(kind, INT32_MIN)) << int(kind);
        EXPECT_TRUE(unitKindReaches(kind, 1)) << int(kind);
    }
}

// What counts is how far the first tier falls short of the second: a gap of 1 gives 50, 2 gives
// 15, and 3 or more gives 0. An equal or higher first tier gives 100 with no bonus, so 2 against 0
// must not wrap around in an unsigned subtraction.
TEST(DamageEfficiency, DropsWithTheTierGap) {
    EXPECT_EQ(damageEfficiency(0, 2), 15u);
    EXPECT_EQ(damageEfficiency(1, 2), 50u);
    EXPECT_EQ(damageEfficiency(2, 0), 100u);
    EXPECT_EQ(damageEfficiency(1, 1), 100u);
    EXPECT_EQ(damageEfficiency(0, 3), 0u);
    EXPECT_EQ(damageEfficiency(0, 255), 0u);
}

TEST(UnitKindNames, LayerAndChannelTexts) {
    // The index is the layer value itself. The first and last entries are the fallback text for 0
    // and 8, on either side of the named layers.
    const char* layers[] = {"unsupported target layer", "ground formation", "surface vessel",
                            "submerged vessel",         "low or slow air",  "fast or high air",
                            "incoming missile",         "orbital asset",    "unsupported target layer"};
    for (std::uint8_t i = 0; i < std::size(layers); ++i) {
        EXPECT_EQ(targetLayerName(i), layers[i]);
    }
    EXPECT_EQ(targetLayerName(255), "unsupported target layer");
    const char* channels[] = {"unsupported attack channel", "handheld melee",      "personnel missile",
                              "surface boarding",           "coastal bombardment", "land bombardment",
                              "unsupported attack channel"};
    for (std::uint8_t i = 0; i < std::size(channels); ++i) {
        EXPECT_EQ(attackChannelName(i), channels[i]);
    }
}

TEST(UnitKindFeatures, CombinedArmsAndSkirmisherTacticsRanges) {
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would never end.
    // Both features close after 22, but they open at 6 and 7, so revision 6 has the first without
    // the second.
    for (int revision = 0; revision <= 255; ++revision) {
        const auto r = static_cast<std::uint8_t>(revision);
        EXPECT_EQ(hasCombinedArms(r), revision >= 6 && revision <= 22) << revision;
        EXPECT_EQ(hasSkirmisherTactics(r), revision >= 7 && revision <= 22) << revision;
    }
}

} // namespace
} // namespace tavro::test
