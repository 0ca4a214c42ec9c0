/*
 * Checks the rules that a set of loaded entities must satisfy, mostly by comparing the exact error
 * text with "<no error>". The first tests fill only the lists they need in a shared bundle and
 * validate it as a whole, since ids come from one sequence that covers every kind of entity. The
 * later ones call single checks directly: limits on market gold and explorer movement that are
 * derived from the settlements, and the civilizations a polity or a skirmish may have.
 */
#include "State/EntityIds.h"
#include "State/SimulationState.h"
#include "Support/StateTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tavro::test {
namespace {

struct EntityLists {
    std::vector<Settlement> settlements;
    std::vector<PopulationGroup> groups;
    std::vector<Polity> polities;
    std::vector<Explorer> explorers;
    std::vector<Unit> units;
    std::uint64_t nextEntityId = 100;
};

// Turns the outcome into text, so a test can tell which rule failed and not merely that one did.
std::string validate(const EntityLists& lists) {
    return serializationMessage([&] {
        SimulationState::validateEntityIds(lists.settlements, lists.groups, lists.polities, lists.explorers,
                                           lists.units, lists.nextEntityId);
    });
}

Settlement settlementWithId(EntityId id) {
    Settlement s;
    s.id = id;
    return s;
}

PopulationGroup groupWithId(EntityId id) {
    PopulationGroup g;
    g.id = id;
    return g;
}

// The defaults leave owner and movement at zero, which is enough for the tests that look at ids
// alone.
Explorer explorerOf(EntityId id, EntityId owner = 0, std::uint32_t movement = 0) {
    Explorer e;
    e.id = id;
    e.ownerPolity = owner;
    e.currentMovement = movement;
    return e;
}

Unit unitWithId(EntityId id) {
    Unit u;
    u.id = id;
    return u;
}

TEST(EntityIds, AcceptsDistinctIdsBelowTheNextId) {
    EntityLists lists;
    lists.polities = {{1, 1}, {2, 2}};
    lists.settlements = {settlementWithId(5)};
    lists.groups = {groupWithId(4)};
    lists.explorers = {explorerOf(3)};
    // 99 is the highest id that passes with the default next id of 100.
    lists.units = {unitWithId(99)};
    EXPECT_EQ(validate(lists), "<no error>");
}

TEST(EntityIds, ZeroIsReportedBeforeDuplicatesAndRange) {
    EntityLists lists;
    // Id 7 is both duplicated and above the next id 5, and the zero sits in the last list passed,
    // yet the zero is what gets reported.
    lists.nextEntityId = 5;
    lists.polities = {{7, 1}};
    lists.settlements = {settlementWithId(7)};
    lists.units = {unitWithId(0)};
    EXPECT_EQ(validate(lists), "entity id 0 is invalid in the shared sequence");
}

TEST(EntityIds, IdSharedByTwoListsIsDuplicated) {
    EntityLists lists;
    lists.polities = {{7, 1}};
    lists.settlements = {settlementWithId(7)};
    EXPECT_EQ(validate(lists), "entity id 7 is duplicated in the shared sequence");
}

TEST(EntityIds, EveryIdMustBeBelowTheNextId) {
    EntityLists lists;
    // The bound is strict: the next id has not been handed out, so 10 fails and 9 is the highest
    // id that can exist.
    lists.nextEntityId = 10;
    lists.explorers = {explorerOf(10)};
    EXPECT_EQ(validate(lists), "entity id 10 is not below the next entity id 10");
    lists.explorers = {explorerOf(9)};
    EXPECT_EQ(validate(lists), "<no error>");
}

TEST(EntityIds, SettlementScaledBoundSaturates) {
    const std::vector<Settlement> three(3);
    // Three settlements times 10 times 9 gives 270. With 2^62 the product no longer fits 64 bits
    // and is held at the maximum instead of wrapping to a small bound. Without settlements the
    // result is 0 even for the largest factor.
    EXPECT_EQ(settlementScaledBound(three, 10), 270u);
    EXPECT_EQ(settlementScaledBound(three, std::uint64_t{1} << 62),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(settlementScaledBound({}, std::numeric_limits<std::uint64_t>::max()), 0u);
}

TEST(EntityIds, MarketGoldIsBoundedByMarketHistory) {
    const std::vector<Settlement> three(3);
    TreasuryAccount account;
    // 270 is the same 3 * 10 * 9 bound and is still allowed; 271 is the first amount refused.
    account.marketGoldEarned = 270;
    EXPECT_EQ(serializationMessage([&] { checkMarketGoldHistory(account, three, 10); }), "<no error>");
    account.marketGoldEarned = 271;
    EXPECT_EQ(serializationMessage([&] { checkMarketGoldHistory(account, three, 10); }),
              "treasury market gold exceeds possible market history");
}

TEST(EntityIds, ExplorerMovementGrowsWithOwnWayfaringSettlements) {
    const auto wayfaring = static_cast<std::uint8_t>(SettlementFocus::Wayfaring);
    // Only the first two settlements count for polity 1: the third has another focus and the
    // fourth another owner.
    std::vector<Settlement> settlements(4);
    settlements[0].ownerPolity = 1;
    settlements[0].focus = wayfaring;
    settlements[1].ownerPolity = 1;
    settlements[1].focus = wayfaring;
    settlements[2].ownerPolity = 1;
    settlements[2].focus = static_cast<std::uint8_t>(SettlementFocus::Craft);
    settlements[3].ownerPolity = 2;
    settlements[3].focus = wayfaring;
    EXPECT_EQ(countWayfaringSettlements(settlements, 1), 2u);

    // Two wayfaring settlements put the maximum at 6, and the maximum itself is allowed.
    Explorer explorer = explorerOf(9, 1, 6);
    EXPECT_EQ(serializationMessage([&] { checkExplorerMovement(explorer, settlements); }), "<no error>");
    explorer.currentMovement = 7;
    EXPECT_EQ(serializationMessage([&] { checkExplorerMovement(explorer, settlements); }),
              "explorer current movement 7 exceeds maximum 6");
}

TEST(EntityIds, PolityCivilizations) {
    EXPECT_FALSE(isPlayableCivilization(0));
    EXPECT_TRUE(isPlayableCivilization(1));
    EXPECT_TRUE(isPlayableCivilization(2));
    EXPECT_FALSE(isPlayableCivilization(3));

    // Civilization 0 passes while the last argument is false and is refused once it is true; 3 is
    // refused even when it is false. The middle argument only supplies the index for the message.
    EXPECT_EQ(serializationMessage([] { checkPolityCivilization({4, 0}, 0, false); }), "<no error>");
    EXPECT_EQ(serializationMessage([] {
                  checkPolityCivilization({4, 3}, 1, false);
              }),
              "polity civilization 3 is invalid at index 1");
    EXPECT_EQ(serializationMessage([] {
                  checkPolityCivilization({4, 0}, 2, true);
              }),
              "seeded polity has no civilization at index 2");
}

TEST(EntityIds, SkirmishNeedsTwoDifferentPlayableCivilizations) {
    struct Case {
        std::vector<Polity> polities;
        bool valid;
    };
    // A valid skirmish has exactly two polities holding civilizations 1 and 2 in either order. The
    // failing rows have equal civilizations, a 0, a 3, a single polity, and a third polity.
    const std::vector<Case> cases = {
        {{{1, 1}, {2, 2}}, true},          {{{1, 2}, {2, 1}}, true},  {{{1, 1}, {2, 1}}, false},
        {{{1, 1}, {2, 0}}, false},         {{{1, 3}, {2, 1}}, false}, {{{1, 1}}, false},
        {{{1, 1}, {2, 2}, {3, 1}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(serializationMessage([&] { checkSkirmishCivilizations(c.polities); }),
                  c.valid ? "<no error>" : "skirmish civilizations must be playable and different")
            << c.polities.size() << " polities, first civilization " << int(c.polities[0].civilization);
    }
}

} // namespace
} // namespace tavro::test
