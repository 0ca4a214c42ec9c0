/*
 * Checks what a polity sees now, what it has discovered, and the stored-state checks that tie the
 * two together. The tests start from twoPolityState, place a few entities, widen a polity's
 * knowledge with reveal where needed, and then query the state. Sight is worked out from the
 * entities, while discovery is read from the polity's KnownTileSet, so placing an entity does not
 * by itself make its surroundings known. Several tests use that gap to provoke an error, and
 * serializationMessage yields either its text or "<no error>" for comparison.
 */
#include "State/SimulationState.h"
#include "Support/StateTestSupport.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

constexpr EntityId kOwner = 1;
constexpr EntityId kOther = 2;
// Art n occupies bit n - 1 of the mastered mask, so this is art 3, the id passed to hasMasteredArt
// and artEffectActive further down.
constexpr std::uint64_t kWatchCairns = std::uint64_t{1} << 2;
constexpr std::uint64_t kDugoutCanoes = std::uint64_t{1} << 6;

// Two polities on an all-Land map of radius 8; the owner knows nothing yet.
SimulationState twoPolityState(GameplayRevision revision = 22, std::uint64_t ownerArts = 1) {
    SimulationState state(3);
    // With Land at elevation zero everywhere, the one Ocean tile that a later test sets is the
    // only water on the map, and all its neighbours are Land.
    state.worldMap().forEachTile([&](HexCoord h) {
        state.worldMap().setSurface(h, {Fixed{}, kTerrainLand});
    });
    state.polities() = {{kOwner, 1}, {kOther, 2}};
    state.researchStates() = {{kOwner, 0, 0, ownerArts}, {kOther, 0, 0, 1}};
    // Both polities get a set, though an empty one. That differs from a polity such as 7, which
    // has no set at all and takes other paths in the checks.
    state.polityKnowledge() = {KnownTileSet(kOwner, state.worldMap()),
                               KnownTileSet(kOther, state.worldMap())};
    state.matchRules().gameplayRevision = revision;
    state.worldInitialized() = true;
    return state;
}

Unit unitAt(EntityId id, EntityId owner, HexCoord location, std::uint8_t kind) {
    Unit u;
    u.id = id;
    u.ownerPolity = owner;
    u.location = location;
    u.kind = kind;
    u.health = 100;
    return u;
}

Explorer explorerAt(EntityId id, EntityId owner, HexCoord location) {
    Explorer e;
    e.id = id;
    e.ownerPolity = owner;
    e.location = location;
    return e;
}

// The id must be that of an explorer: the matching record is what makes that explorer a caravan
// and cuts its sight from 3 to 0.
SupplyCaravan caravanOf(EntityId id, EntityId owner) {
    SupplyCaravan c;
    c.caravan = id;
    c.ownerPolity = owner;
    return c;
}

Settlement settlementAt(EntityId id, EntityId owner, HexCoord location) {
    Settlement s;
    s.id = id;
    s.ownerPolity = owner;
    s.location = location;
    return s;
}

// An owner without a set is passed over silently, and a radius of -1 is used for revealing
// nothing, not even the centre. The explorer table below relies on both.
void reveal(SimulationState& state, EntityId owner, HexCoord centre, std::int32_t radius) {
    for (KnownTileSet& set : state.polityKnowledge()) {
        if (set.owner == owner) {
            set.revealRadius(state.worldMap(), centre, radius);
        }
    }
}

// The unit stands on the rim of the radius 8 map. All three hexes lie one step from it, so
// distance cannot explain the two refusals; {9, 0} and {9, -1} fail because they are off the map.
TEST(Visibility, HexOffTheMapIsNeverVisible) {
    SimulationState state = twoPolityState();
    state.units() = {unitAt(10, kOwner, {8, 0}, 1)};
    EXPECT_TRUE(state.isHexVisible(kOwner, {8, -1}));
    EXPECT_FALSE(state.isHexVisible(kOwner, {9, 0}));
    EXPECT_FALSE(state.isHexVisible(kOwner, {9, -1}));
}

// The five seers are spread so that their ranges do not overlap at the tested hexes. For example
// {0, 0} is four away from each of them and so stays dark, which pins the explorer at {-4, 0} to a
// radius of 3.
TEST(Visibility, SightRadiiOfExplorersCaravansAndUnits) {
    SimulationState state = twoPolityState();
    state.explorers() = {explorerAt(10, kOwner, {-4, 0}), explorerAt(11, kOwner, {4, 0})};
    state.supplyCaravans() = {caravanOf(11, kOwner)};
    state.units() = {unitAt(12, kOwner, {0, 4}, 2), unitAt(13, kOwner, {0, -4}, 0),
                     unitAt(14, kOwner, {4, -4}, 11)};

    struct Case {
        HexCoord hex;
        bool visible;
    };
    const Case cases[] = {
        {{-1, 0}, true}, {{0, 0}, false},  // settler party: 3, not 4
        {{4, 0}, true},  {{5, 0}, false},  // caravan: own tile only
        {{0, 2}, true},  {{0, 1}, false},  // Archer: kind sight 2
        {{0, -4}, true}, {{1, -4}, false}, // kind 0 is not in the table
        {{4, -4}, true}, {{4, -3}, false}, // nor is kind 11
    };
    for (const Case& c : cases) {
        EXPECT_EQ(state.isHexVisible(kOwner, c.hex), c.visible) << formatHexCoord(c.hex);
        // The other polity has no entities in this state, so sight must not leak across owners.
        EXPECT_FALSE(state.isHexVisible(kOther, c.hex)) << formatHexCoord(c.hex);
    }
    EXPECT_EQ(state.explorerSightRadius(state.explorers()[0]), 3);
    EXPECT_EQ(state.explorerSightRadius(state.explorers()[1]), 0);
}

// The radius is 3, and 4 once the art is mastered and the revision is at least 18; the rows at 17
// and 18 hold the threshold from both sides. {0, 4} is exactly four away and so separates the two
// radii.
TEST(Visibility, SettlementSightGrowsWithWatchCairnsUnderLateRevisions) {
    struct Case {
        GameplayRevision revision;
        std::uint64_t arts;
        std::int32_t radius;
    };
    const Case cases[] = {
        {22, 1 | kWatchCairns, 4}, {18, 1 | kWatchCairns, 4}, {17, 1 | kWatchCairns, 3}, {22, 1, 3},
        {1, 1 | kWatchCairns, 3},
    };
    for (const Case& c : cases) {
        SimulationState state = twoPolityState(c.revision, c.arts);
        state.settlements() = {settlementAt(10, kOwner, {0, 0})};
        EXPECT_EQ(state.settlementSightRadius(kOwner), c.radius) << int(c.revision);
        EXPECT_TRUE(state.isHexVisible(kOwner, {3, 0})) << int(c.revision);
        EXPECT_EQ(state.isHexVisible(kOwner, {0, 4}), c.radius == 4) << int(c.revision);
        EXPECT_FALSE(state.isHexVisible(kOwner, {5, 0})) << int(c.revision);
    }
}

// Mastering an art and its effect being active are separate questions. At revision 17 the mask
// still has art 3, yet the effect is off. Id 0, id 38 and the unlisted polity 99 must answer false
// rather than raise an error.
TEST(Visibility, MasteredArtsAndTheirEffects) {
    const SimulationState state = twoPolityState(18, 1 | kWatchCairns);
    EXPECT_TRUE(state.hasMasteredArt(kOwner, 3));
    EXPECT_FALSE(state.hasMasteredArt(kOwner, 0));
    EXPECT_FALSE(state.hasMasteredArt(kOwner, 38));
    EXPECT_FALSE(state.hasMasteredArt(99, 1));
    EXPECT_TRUE(state.artEffectActive(kOwner, 3));
    EXPECT_FALSE(state.artEffectActive(kOther, 3));
    EXPECT_FALSE(twoPolityState(17, 1 | kWatchCairns).artEffectActive(kOwner, 3));

    // Bit 7 is art 8. Its bonus of 40 needs both the art and revision 18 or later, so dropping
    // either one gives 0.
    constexpr std::uint64_t kPottersKiln = std::uint64_t{1} << 7;
    EXPECT_EQ(twoPolityState(18, 1 | kPottersKiln).foodStorageBonus(kOwner), 40u);
    EXPECT_EQ(twoPolityState(17, 1 | kPottersKiln).foodStorageBonus(kOwner), 0u);
    EXPECT_EQ(twoPolityState(22, 1).foodStorageBonus(kOwner), 0u);
}

TEST(Visibility, DiscoveryIsTheStoredKnowledge) {
    SimulationState state = twoPolityState();
    reveal(state, kOwner, {0, 0}, 1);
    EXPECT_TRUE(state.isHexDiscovered(kOwner, {1, 0}));
    EXPECT_FALSE(state.isHexDiscovered(kOwner, {2, 0}));
    EXPECT_FALSE(state.isHexDiscovered(kOwner, {9, 0}));
    EXPECT_FALSE(state.isHexDiscovered(kOther, {1, 0}));
    EXPECT_FALSE(state.isHexDiscovered(7, {0, 0})); // no knowledge set
}

TEST(Visibility, CoverageCheckNeedsTheOwnersSetAndEveryTileInRange) {
    SimulationState state = twoPolityState();
    reveal(state, kOwner, {8, 0}, 2);
    // The owner's set is looked up even when there is no tile to test: radius -1 passes for a
    // polity with an empty set but still fails for polity 7, which has none.
    const auto check = [&](EntityId owner, HexCoord centre, std::int32_t radius) {
        return serializationMessage([&] {
            SimulationState::checkKnowledgeCoversVisibility(state.worldMap(), state.polityKnowledge(), owner,
                                                            centre, radius, "unit");
        });
    };
    EXPECT_EQ(check(kOwner, {8, 0}, 2), "<no error>"); // tiles off the map do not count
    EXPECT_EQ(check(kOwner, {8, 0}, 3), "discovered bitset omits current unit visibility");
    EXPECT_EQ(check(kOther, {0, 0}, -1), "<no error>");
    EXPECT_EQ(check(7, {0, 0}, -1), "unit owner has no polity knowledge record");
    // These are the two ends of the 32-bit range, with the lower one written as a subtraction
    // because 2147483648 does not fit an int. No map tile is in range, so the check must pass and
    // its arithmetic must cope with such a centre.
    EXPECT_EQ(check(kOwner, {2147483647, -2147483647 - 1}, 4), "<no error>");
}

// Knowledge is added one entity at a time, so each failure names the next entity still uncovered:
// the explorer at radius 3, the settlement at 3, then the unit at 2.
TEST(Visibility, StoredEntitiesMustHaveDiscoveredWhatTheySee) {
    SimulationState state = twoPolityState();
    state.explorers() = {explorerAt(10, kOwner, {0, 0})};
    reveal(state, kOwner, {0, 0}, 2);
    reveal(state, kOwner, {-4, 0}, 0); // four away, unseen by the explorer
    const auto check = [&](std::uint32_t version) {
        return serializationMessage([&] {
            SimulationState::checkVisibleTilesDiscovered(state.worldMap(), state.polityKnowledge(),
                                                         state.settlements(), state.explorers(),
                                                         state.units(), version);
        });
    };
    // The same data fails as version 42 and passes as 43. The static check is given no caravans
    // and so cannot tell an explorer with sight 0 from one with 3; the member check called next
    // can, and it still reports the shortfall.
    EXPECT_EQ(check(42), "discovered bitset omits current explorer visibility");
    EXPECT_EQ(check(43), "<no error>");
    EXPECT_EQ(serializationMessage([&] { state.checkExplorerSightDiscovered(state.explorers()[0]); }),
              "discovered bitset omits current explorer visibility");
    reveal(state, kOwner, {0, 0}, 3);
    EXPECT_EQ(check(42), "<no error>");

    state.settlements() = {settlementAt(11, kOther, {5, 0})};
    EXPECT_EQ(check(42), "discovered bitset omits current settlement visibility");
    reveal(state, kOther, {5, 0}, 3);
    state.units() = {unitAt(12, kOther, {-5, 0}, 1)};
    EXPECT_EQ(check(42), "discovered bitset omits current unit visibility");
    reveal(state, kOther, {-5, 0}, 2);
    EXPECT_EQ(check(42), "<no error>");
}

// A settler party needs radius 3 known, a caravan just its own tile. For owner 7 reveal does
// nothing, and this check then reports an omission, not the missing record that
// checkKnowledgeCoversVisibility reports.
TEST(Visibility, ExplorerSightOfTheNewestVersionMustBeDiscovered) {
    struct Case {
        EntityId owner;
        bool caravan;
        std::int32_t knownRadius; // around the explorer, -1 for nothing
        bool covered;
    };
    const Case cases[] = {
        {kOwner, false, 3, true},  {kOwner, false, 2, false}, {kOwner, true, 0, true},
        {kOwner, true, -1, false}, {7, false, 3, false}, // an owner without a knowledge set knows nothing
    };
    const std::string omitted = "discovered bitset omits current explorer visibility";
    for (const Case& c : cases) {
        SimulationState state = twoPolityState();
        state.explorers() = {explorerAt(10, c.owner, {2, 2})};
        if (c.caravan) {
            state.supplyCaravans() = {caravanOf(10, c.owner)};
        }
        reveal(state, c.owner, {2, 2}, c.knownRadius);
        EXPECT_EQ(serializationMessage([&] { state.checkExplorerSightDiscovered(state.explorers()[0]); }),
                  c.covered ? "<no error>" : omitted)
            << c.owner << (c.caravan ? " caravan" : " settler party") << " knowing radius " << c.knownRadius;
    }
}

// Standing on water takes three things together: the art, revision 18 or later, and the hex being
// known. Each refusal below lacks exactly one of them.
TEST(Visibility, ExplorerAtSeaNeedsDugoutCanoesAndKnownCoastalWater) {
    const HexCoord sea{1, 0};
    const auto stateWithExplorerAtSea = [&](GameplayRevision revision, std::uint64_t arts) {
        SimulationState state = twoPolityState(revision, arts);
        state.worldMap().setSurface(sea, {Fixed::fromInteger(-1), kTerrainOcean});
        state.explorers() = {explorerAt(10, kOwner, sea), explorerAt(11, kOther, {0, 0})};
        return state;
    };
    const auto check = [](const SimulationState& state, std::size_t explorer) {
        return serializationMessage(
            [&] { state.checkExplorerStandsOnHabitableTile(state.explorers()[explorer]); });
    };
    const std::string refused = "explorer location is not habitable Land or researched known coastal Ocean";

    SimulationState researched = stateWithExplorerAtSea(18, 1 | kDugoutCanoes);
    EXPECT_EQ(check(researched, 1), "<no error>"); // on Land
    EXPECT_EQ(check(researched, 0), refused);      // the water is not known yet
    reveal(researched, kOwner, sea, 1);
    EXPECT_EQ(check(researched, 0), "<no error>");

    SimulationState early = stateWithExplorerAtSea(17, 1 | kDugoutCanoes);
    reveal(early, kOwner, sea, 1);
    EXPECT_EQ(check(early, 0), refused);

    SimulationState unresearched = stateWithExplorerAtSea(22, 1);
    reveal(unresearched, kOwner, sea, 1);
    EXPECT_EQ(check(unresearched, 0), refused);
}

// Only the radius gained through the art is at stake here. Settlement 11 passes although its owner
// has discovered nothing, while settlement 10 needs radius 4 and fails with 3.
TEST(Visibility, ResearchedCitySightMustBeDiscovered) {
    SimulationState state = twoPolityState(22, 1 | kWatchCairns);
    state.settlements() = {settlementAt(10, kOwner, {0, 0}), settlementAt(11, kOther, {4, 0})};
    reveal(state, kOwner, {0, 0}, 3);
    const auto check = [&](std::size_t settlement) {
        return serializationMessage(
            [&] { state.checkResearchedSettlementSightDiscovered(state.settlements()[settlement]); });
    };
    EXPECT_EQ(check(0), "discovered bitset omits researched city visibility");
    EXPECT_EQ(check(1), "<no error>"); // its owner has not mastered the art
    reveal(state, kOwner, {0, 0}, 4);
    EXPECT_EQ(check(0), "<no error>");
}

} // namespace
} // namespace tavro::test
