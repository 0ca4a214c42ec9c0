/*
 * Sets up whole matches on generated and hand-made worlds and checks the resulting state, from ids
 * and events to the rival town, its garrison and the seeding stream. A world command comes first
 * and setup second, because setup needs an initialized world without groups or settlements.
 * Successful cases mostly run through setUp, which throws on a refusal, while the refusal cases
 * call validateSetupMatch and applySetupMatch directly and compare their answers. Ids come from
 * one counter: the world brings player 1 and settler party 2, and setup counts on from 3.
 */
#include "Play/Setup/PopulationSeeding.h"
#include "Play/Setup/SetupWorlds.h"
#include "Support/ScriptedGameChecks.h"
#include "World/SurfaceFertility.h"

#include "Rules/Arts.h"
#include "Rules/MatchRulesValidation.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace tavro::test {
namespace {

constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();

// Takes the state by value, so a caller can hand over a temporary. A refusal is thrown with its
// message, which stops the test before later assertions read groups or towns that were not
// created.
SimulationState setUp(SimulationState state, const SetupMatchPayload& payload) {
    const CommandOutcome outcome = state.applyCommand(Command{1, payload});
    if (outcome.rejection) {
        throw std::logic_error("setup refused: " + outcome.rejection->message);
    }
    expectDecodesToSameBytes(state);
    return state;
}

// The campaign every new game starts with: seed 909, a radius-14 living world, the two-band skirmish.
SimulationState campaign() {
    SimulationState state(kSetupSeed);
    EXPECT_FALSE(
        state.applyCommand(Command{kBootstrapIssuer, GenerateWorldPayload{14, kSetupSeed, 2}}).rejection);
    expectDecodesToSameBytes(state);
    // The requested count of two is what makes this a skirmish; a count of 3, or a count of 0 that
    // works out to two, does not.
    return setUp(std::move(state), setupPayload(2, 2, CivilizationKind::Greece));
}

TEST(SetupMatch, TheNewCampaignIsTheSameOnEveryRunWithTheIdsInCreationOrder) {
    const SimulationState state = campaign();
    EXPECT_EQ(state.writeCanonical(), campaign().writeCanonical());

    // Player 1 with settler party 2, groups 3 and 4, rival 5 with town 6 and warband 7.
    EXPECT_EQ(state.nextEntityId(), 8u);
    EXPECT_EQ(state.polities(), (std::vector<Polity>{{1, 1}, {5, 2}}));
    ASSERT_EQ(state.explorers().size(), 1u);
    EXPECT_EQ(state.explorers().front().id, 2u);
    EXPECT_EQ(state.explorers().front().band, 3u);
    ASSERT_EQ(state.populationGroups().size(), 2u);
    const PopulationGroup& playerGroup = state.populationGroups()[0];
    const PopulationGroup& rivalGroup = state.populationGroups()[1];
    EXPECT_EQ(playerGroup.id, 3u);
    EXPECT_EQ(playerGroup.location, state.explorers().front().location);
    EXPECT_EQ(playerGroup.associationKind, kUnsettledGroup);
    EXPECT_EQ(rivalGroup.id, 4u);
    EXPECT_EQ(rivalGroup.associationKind, kFoundingGroup);
    EXPECT_EQ(rivalGroup.associatedSettlement, 6u);
    ASSERT_EQ(state.settlements().size(), 1u);
    const Settlement& town = state.settlements().front();
    EXPECT_EQ(town.id, 6u);
    EXPECT_EQ(town.ownerPolity, 5u);
    EXPECT_EQ(town.location, rivalGroup.location);
    EXPECT_EQ(town.population, rivalGroup.size);
    EXPECT_EQ(town.happiness, 55u);
    ASSERT_EQ(state.units().size(), 1u);
    EXPECT_EQ(state.units().front(), (Unit{7, 5, town.location, 1, 10, 100, 4, 0, 0, 2, 1, false}));

    // Only the two sizes are drawn: the rival's tile is chosen, not drawn.
    Pcg32Stream draws(kSetupSeed, kPopulationSeedingStream);
    // nextBounded(401) gives 0 to 400, so sizes run from 800 to 1200, the player's group drawing
    // first. The stream states are compared as well, because an extra draw after the second size
    // would leave both sizes unchanged.
    EXPECT_EQ(playerGroup.size, 800 + draws.nextBounded(401));
    EXPECT_EQ(rivalGroup.size, 800 + draws.nextBounded(401));
    EXPECT_EQ(state.populationSeedingStream().state(), draws.state());

    EXPECT_TRUE(state.skirmish());
    EXPECT_EQ(state.playerPolity(), 1u);
    EXPECT_EQ(state.winnerPolity(), 0u);
    EXPECT_EQ(state.matchRules(), kCampaignRules);
    EXPECT_EQ(state.matchDifficulty(), 2u);
    EXPECT_TRUE(state.populationsSeeded());
    EXPECT_EQ(state.historicalGreeceStart(), playerGroup.location);
    EXPECT_EQ(state.historicalPersiaStart(), rivalGroup.location);
    EXPECT_EQ(state.wealthStreaks(), (std::vector<WealthStreak>{{1, 0}, {5, 0}}));
    EXPECT_EQ(state.researchStates(), (std::vector<ResearchState>{{1, 0, 0, 1}, {5, 0, 0, 1}}));
    EXPECT_TRUE(state.isHexDiscovered(5, town.location));

    // World generated, the two groups placed, the town founded.
    ASSERT_EQ(state.domainEvents().size(), 4u);
    // Events are numbered from 0, so index and sequence agree here: 0 for the world, 1 and 2 for
    // the groups, 3 for the town. The placement event repeats the tile's elevation, fertility and
    // weight, which are worked out again from the map to check them.
    const auto& placed = std::get<PopulationPlacedEvent>(state.domainEvents()[2]);
    const SurfaceTile surface = *state.worldMap().surfaceAt(rivalGroup.location);
    EXPECT_EQ(placed.sequence, 2u);
    EXPECT_EQ(placed.populationGroup, 4u);
    EXPECT_EQ(placed.location, rivalGroup.location);
    EXPECT_EQ(placed.size, rivalGroup.size);
    EXPECT_EQ(placed.terrainClass, kTerrainLand);
    EXPECT_EQ(placed.elevationRaw, surface.elevation.raw());
    EXPECT_EQ(placed.fertilityRaw, surfaceFertility(surface).raw());
    EXPECT_EQ(placed.selectionWeight, selectionWeight(surface));
    EXPECT_EQ(std::get<SettlementFoundedEvent>(state.domainEvents()[3]),
              (SettlementFoundedEvent{3, 6, town.location, town.population, 4, 4, rivalGroup.size, 0}));
    EXPECT_EQ(state.nextDomainEventSequence(), 4u);
}

TEST(SetupMatch, TheSkirmishRivalSettlesOnTheFarthestCandidateTheEarliestOnATie) {
    const SimulationState state = campaign();
    const std::vector<PopulationCandidate> candidates =
        populationCandidates(state.worldMap(), state.climate(), 22, CivilizationKind::Greece);
    const HexCoord player = state.explorers().front().location;
    std::uint32_t farthest = 0;
    for (const PopulationCandidate& c : candidates) {
        farthest = std::max(farthest, hexDistance(c.location, player));
    }
    const HexCoord rival = state.populationGroups()[1].location;
    EXPECT_EQ(hexDistance(rival, player), farthest);
    // Candidates before the rival's tile must be strictly nearer. One at the same distance would
    // mean that a later tile had won the tie; those after the rival may be as far.
    for (const PopulationCandidate& c : candidates) {
        if (c.location == rival) {
            break;
        }
        EXPECT_LT(hexDistance(c.location, player), farthest) << "an earlier candidate is as far";
    }

    // Two equally far tiles on a hand-made map: the first in canonical order wins.
    AuthoredWorld world = plainAuthoredWorld(8, 0, {0, 0}, {8, 0});
    // With the player at the centre, all 48 rim tiles are 8 away, {8, 0} among them. On an
    // authored map the rival would take {8, 0} as the Persian start, so the map kind has to be
    // switched before setup for the tie to be decided.
    SimulationState flat = stateWithAuthoredWorld(world);
    // Taken as a generated map, whose rival is the farthest candidate.
    flat.worldMapKind() = static_cast<std::uint8_t>(WorldMapKind::Generated);
    flat.authoredWorldVersion() = 0;
    flat.authoredWorldChecksum() = 0;
    flat.historicalGreeceStart() = {};
    flat.historicalPersiaStart() = {};
    flat = setUp(std::move(flat), setupPayload(2));
    EXPECT_EQ(flat.populationGroups()[1].location, (HexCoord{0, -8}));
}

struct DifficultyCase {
    std::uint8_t difficulty;
    std::uint32_t defense;
    std::size_t units;
};

TEST(SetupMatch, TheRivalTownsDefenseAndGarrisonFollowTheDifficulty) {
    // On this world the rival's group holds 1001 people: a full defense of 1001 / 40 + 80 = 105.
    constexpr std::uint64_t kSeed = 30;
    // The defense values fit 105 scaled by difficulty and rounded down: whole for 2, 105 / 2 = 52
    // for 4, 105 * 3 / 4 = 78 for 1 and 105 * 5 / 4 = 131 for 3.
    const DifficultyCase cases[] = {{2, 105, 1}, {4, 52, 1}, {1, 78, 1}, {3, 131, 2}};
    for (const DifficultyCase& c : cases) {
        const SimulationState state =
            setUp(stateWithGeneratedWorld(14, kSeed), setupPayload(2, c.difficulty));
        ASSERT_EQ(state.settlements().size(), 1u);
        EXPECT_EQ(state.settlements().front().population, 1001u);
        EXPECT_EQ(state.settlements().front().defense, c.defense) << int(c.difficulty);
        EXPECT_EQ(state.units().size(), c.units) << int(c.difficulty);
        // Ids go on from the town's 6, so the second warband that difficulty 3 adds gets id 8.
        for (std::size_t i = 0; i < state.units().size(); ++i) {
            EXPECT_EQ(state.units()[i].id, 7 + i);
            EXPECT_EQ(state.units()[i].ownerPolity, 5u);
            EXPECT_EQ(state.units()[i].kind, 1u);
        }
    }
}

TEST(SetupMatch, WithoutARequestedCountOneGroupIsSeededPer256Candidates) {
    // Radius 10 has 331 tiles; the last ones in canonical order are sea.
    const std::pair<std::uint64_t, std::size_t> cases[] = {{31, 2}, {75, 1}, {74, 2}};
    for (const auto& [ocean, groups] : cases) {
        const SimulationState state =
            setUp(stateWithAuthoredWorld(plainAuthoredWorld(10, ocean, {-5, 0}, {5, 0})), setupPayload(0));
        EXPECT_EQ(state.populationGroups().size(), groups) << ocean;
        EXPECT_FALSE(state.skirmish());
        // A second group far enough away founds a rival; a lone group does not.
        const bool rival = groups == 2 && hexDistance(state.populationGroups()[1].location,
                                                      state.populationGroups()[0].location) >= 6;
        EXPECT_EQ(state.polities().size(), rival ? 2u : 1u) << ocean;
    }
}

TEST(SetupMatch, OneGroupNeverFoundsARivalAndThreeFoundOneWithoutTheSkirmish) {
    const SimulationState one = setUp(stateWithGeneratedWorld(14, 909), setupPayload(1));
    EXPECT_EQ(one.populationGroups().size(), 1u);
    EXPECT_EQ(one.polities().size(), 1u);
    EXPECT_TRUE(one.settlements().empty());
    EXPECT_EQ(one.wealthStreaks(), (std::vector<WealthStreak>{{1, 0}}));

    const SimulationState three = setUp(stateWithGeneratedWorld(14, 909), setupPayload(3));
    ASSERT_EQ(three.populationGroups().size(), 3u);
    const HexCoord player = three.explorers().front().location;
    const std::uint32_t d1 = hexDistance(three.populationGroups()[1].location, player);
    const std::uint32_t d2 = hexDistance(three.populationGroups()[2].location, player);
    // No rival is founded unless a group lies 6 or more tiles away, so this is a precondition on
    // the chosen seed and stops the test before the town is read.
    ASSERT_GE(std::max(d1, d2), 6u);
    ASSERT_EQ(three.polities().size(), 2u);
    // The rival settles with the farther of the two other groups; on equal distance the earlier
    // group wins.
    EXPECT_EQ(three.settlements().front().location, three.populationGroups()[d2 > d1 ? 2 : 1].location);
    EXPECT_FALSE(three.skirmish());
    EXPECT_EQ(three.playerPolity(), 0u);
}

TEST(SetupMatch, OnAGeneratedMapTheStartsAreRecordedByCivilization) {
    const SimulationState state =
        setUp(stateWithGeneratedWorld(14, 909), setupPayload(2, 2, CivilizationKind::Persia));
    // Polity 1 is still the player, now with civilization 2, and the rival gets the other one. The
    // recorded starts follow the civilization, not the polity, so the player's tile is filed as
    // the Persian start.
    EXPECT_EQ(state.polities(), (std::vector<Polity>{{1, 2}, {5, 1}}));
    EXPECT_EQ(state.historicalPersiaStart(), state.explorers().front().location);
    EXPECT_EQ(state.historicalGreeceStart(), state.settlements().front().location);
}

TEST(SetupMatch, OnTheAuthoredMapBothCivilizationsStartWhereHistoryPutsThem) {
    const AuthoredWorld world = buildAuthoredWorld();
    for (const CivilizationKind civilization : {CivilizationKind::Greece, CivilizationKind::Persia}) {
        const bool persia = civilization == CivilizationKind::Persia;
        const HexCoord own = persia ? world.persiaStart : world.greeceStart;
        const HexCoord other = persia ? world.greeceStart : world.persiaStart;
        const SimulationState state = setUp(stateWithAuthoredWorld(world), setupPayload(2, 2, civilization));
        EXPECT_EQ(state.explorers().front().location, own);
        EXPECT_EQ(state.populationGroups()[0].location, own);
        EXPECT_EQ(state.settlements().front().location, other);
        EXPECT_EQ(state.polities(), (std::vector<Polity>{{1, static_cast<std::uint8_t>(civilization)},
                                                         {5, static_cast<std::uint8_t>(persia ? 1 : 2)}}));
        // The player's knowledge starts afresh around its own start; the starts stay as authored.
        EXPECT_EQ(state.polityKnowledge().front().knownCount(), 37u);
        EXPECT_TRUE(state.isHexDiscovered(1, own));
        EXPECT_FALSE(state.isHexDiscovered(1, other));
        EXPECT_EQ(state.historicalGreeceStart(), world.greeceStart);
        EXPECT_EQ(state.historicalPersiaStart(), world.persiaStart);
        EXPECT_TRUE(state.skirmish());
    }
}

TEST(SetupMatch, ALaterStartingEraHandsOutItsArtsAndUnits) {
    struct EraCase {
        std::uint8_t era;
        std::uint64_t arts;
        std::vector<std::pair<EntityId, std::uint8_t>> units; // owner, kind, after the rival's warband
    };
    // Units are listed in creation order, which fixes their ids: in the third era the player's two
    // get 8 and 9 and the rival's gets 10.
    const EraCase cases[] = {
        {1, artBit(1), {}},
        {2, artsThrough(13), {{1, 1}}},
        {3, artsThrough(25), {{1, 1}, {1, 2}, {5, 2}}},
    };
    for (const EraCase& c : cases) {
        const MatchRules rules{3, 150, 2, c.era, 3, 22};
        ASSERT_FALSE(validateMatchRules(rules).has_value()) << int(c.era);
        const SimulationState state =
            setUp(stateWithGeneratedWorld(14, 909), setupPayload(2, 2, CivilizationKind::Greece, rules));
        for (const ResearchState& research : state.researchStates()) {
            EXPECT_EQ(research.masteredArts, c.arts) << int(c.era);
        }
        ASSERT_EQ(state.units().size(), 1 + c.units.size()) << int(c.era);
        for (std::size_t i = 0; i < c.units.size(); ++i) {
            const Unit& unit = state.units()[i + 1];
            EXPECT_EQ(unit.id, 8 + i);
            EXPECT_EQ(unit.ownerPolity, c.units[i].first);
            EXPECT_EQ(unit.kind, c.units[i].second);
            EXPECT_EQ(unit.strength, unit.kind == 1 ? 10u : 8u);
            EXPECT_EQ(unit.health, 100);
            // Extra units appear where their side stands: with the settler party for the player,
            // in the town for the rival.
            const HexCoord place = unit.ownerPolity == 1 ? state.explorers().front().location
                                                         : state.settlements().front().location;
            EXPECT_EQ(unit.location, place);
        }
    }
}

// One refusal: the payload, a function that builds the state when the case runs, and the exact
// reason and message expected. Building inside the loop gives each case a state of its own.
struct SetupCase {
    const char* name;
    SetupMatchPayload payload;
    std::function<SimulationState()> state;
    std::uint32_t reason;
    std::string message;
};

SimulationState generated() {
    return stateWithGeneratedWorld(14, 909);
}

// Radius 6, flat Land, with the Persian start on a mountain.
SimulationState authoredWithMountainousPersia() {
    AuthoredWorld world = plainAuthoredWorld(6, 0, {-3, 0}, {3, 0});
    // tileIndex gives the tile's place in canonical order, which is how the tiles are stored. The
    // checksum was set before this edit, so the world is resealed before loading.
    world.tiles[*WorldMap(6).tileIndex({3, 0})] = landTile(Fixed::fromRatio(3, 4));
    return stateWithAuthoredWorld(resealed(std::move(world)));
}

TEST(SetupMatch, TheFirstFailingCheckIsReportedInCheckOrder) {
    const MatchRules noVictory{0, 150, 1, 1, 1, 22};
    // The expected text comes from the validator itself. If these rules were valid after all, the
    // fallback text would not match the rejection and the case would fail.
    const std::string rulesSentence = validateMatchRules(noVictory).value_or("<valid>");
    const auto persia = CivilizationKind::Persia;
    const auto badCivilization = static_cast<CivilizationKind>(3);
    const auto seeded = [] { return setUp(generated(), setupPayload(2)); };
    const auto fresh = [] { return SimulationState(909); };
    const auto explorerAtSea = [] {
        SimulationState s = generated();
        s.explorers().front().location = {0, 14};
        return s;
    };
    // Returns a builder because SetupCase takes functions without arguments. It copies the number,
    // since the outer call is over when the builder runs.
    const auto eventsAtEnd = [](std::uint64_t left) {
        return [left] {
            SimulationState s = generated();
            s.nextDomainEventSequence() = kU64Max - left;
            return s;
        };
    };
    const auto idsAtEnd = [](std::uint64_t left) {
        return [left] {
            SimulationState s = generated();
            s.nextEntityId() = kU64Max - left;
            return s;
        };
    };
    constexpr const char* kStart = "the selected civilization start is not valid settlement terrain";
    constexpr const char* kSkirmish =
        "two-band skirmish seeding has no rival location at the minimum spawn distance";
    // Some cases are invalid in several ways, so that the reason reported shows the order: rules,
    // difficulty, civilization, world, start terrain, then group count. The first has bad rules,
    // difficulty and civilization and no world, yet reports the rules. Further on, 128 groups
    // exceed the 3 * 6 * 7 + 1 = 127 tiles of a radius-6 map. The last four leave a counter one
    // short: a plain setup needs 3 events and 5 ids, Hard adds one id, and the third era three
    // more, 9 in all.
    const SetupCase cases[] = {
        {"rules before difficulty and civilization",
         {2, badCivilization, 0, noVictory},
         fresh,
         55,
         rulesSentence},
        {"difficulty 0 before the civilization",
         {2, badCivilization, 0, kCampaignRules},
         fresh,
         36,
         "population seeding requires Chill, Easy, Standard, or Hard difficulty"},
        {"difficulty 5", setupPayload(2, 5), generated, 36,
         "population seeding requires Chill, Easy, Standard, or Hard difficulty"},
        {"civilization 0 before the world", setupPayload(2, 2, CivilizationKind::Unassigned), fresh, 35,
         "population seeding requires a playable civilization"},
        {"civilization 3", setupPayload(2, 2, badCivilization), generated, 35,
         "population seeding requires a playable civilization"},
        {"no world", setupPayload(2), fresh, 11,
         "population seeding requires an initialized, unseeded world with no settlements or population "
         "groups"},
        {"a second setup", setupPayload(2), seeded, 11,
         "population seeding requires an initialized, unseeded world with no settlements or population "
         "groups"},
        {"a settler party at sea before the count", setupPayload(100000), explorerAtSea, 32, kStart},
        {"a mountain start under living-world rules", setupPayload(2, 2, persia),
         authoredWithMountainousPersia, 32, kStart},
        {"more groups than candidates", setupPayload(128),
         [] {
             return stateWithAuthoredWorld(plainAuthoredWorld(6, 0, {-3, 0}, {3, 0}));
         },
         32, "requested population group count 128 is outside the viable range [1, 127]"},
        {"a skirmish against a mountain start", setupPayload(2), authoredWithMountainousPersia, 32,
         kSkirmish},
        {"a skirmish on a small world", setupPayload(2), [] { return stateWithGeneratedWorld(4, 1); }, 32,
         kSkirmish},
        {"events for the groups and the town", setupPayload(2), eventsAtEnd(2), 9,
         "population seeding would exhaust the domain event sequence"},
        {"ids for the groups, the rival and its town and warband", setupPayload(2), idsAtEnd(4), 10,
         "population seeding would exhaust the entity sequence"},
        {"one more id under Hard", setupPayload(2, 3), idsAtEnd(5), 10,
         "population seeding would exhaust the entity sequence"},
        {"three more ids in the third era",
         setupPayload(2, 3, CivilizationKind::Greece, {3, 150, 2, 3, 3, 22}), idsAtEnd(8), 10,
         "population seeding would exhaust the entity sequence"},
    };
    for (const SetupCase& c : cases) {
        SimulationState state = c.state();
        // The bytes are taken before both calls, so the last comparison shows that neither
        // validating nor a refused apply changes the state, counters included.
        const std::vector<std::uint8_t> before = state.writeCanonical();
        const std::optional<CommandRejection> rejection = state.validateSetupMatch(c.payload);
        ASSERT_TRUE(rejection.has_value()) << c.name;
        EXPECT_EQ(rejection->reason, c.reason) << c.name;
        EXPECT_EQ(rejection->message, c.message) << c.name;
        EXPECT_EQ(state.applySetupMatch(c.payload).rejection, rejection) << c.name;
        EXPECT_EQ(state.writeCanonical(), before) << c.name;
    }
}

TEST(SetupMatch, TheLastCountersThatStillFitAreAccepted) {
    // Each number is the exact need: two groups, the rival, its town and warband make 5, Hard's
    // second warband makes 6, and the three units of the third era make 9. Using them all brings
    // the next id to the largest 64-bit value without wrapping.
    const std::pair<SetupMatchPayload, std::uint64_t> cases[] = {
        {setupPayload(2), 5},
        {setupPayload(2, 3), 6},
        {setupPayload(2, 3, CivilizationKind::Greece, {3, 150, 2, 3, 3, 22}), 9},
    };
    for (const auto& [payload, ids] : cases) {
        SimulationState state = generated();
        state.nextEntityId() = kU64Max - ids;
        // Three events, for the two groups and the town, are enough in all three cases; the extra
        // units need none.
        state.nextDomainEventSequence() = kU64Max - 3;
        EXPECT_FALSE(state.applySetupMatch(payload).rejection.has_value()) << ids;
    }
}

TEST(SetupMatch, ARequestForNoCountThatDefaultsToTwoSkipsTheSkirmishCheck) {
    // 331 tiles, all candidates but the mountain: two groups by default, the second one drawn.
    AuthoredWorld world = plainAuthoredWorld(10, 0, {-5, 0}, {5, 0});
    world.tiles[*WorldMap(10).tileIndex({5, 0})] = landTile(Fixed::fromRatio(3, 4));
    // 330 candidates round up to two groups. The Persian start is a mountain, which refuses an
    // explicit request for two; a count of 0 gets through because the skirmish depends on the
    // requested count, not on the resulting one.
    const SimulationState state = setUp(stateWithAuthoredWorld(resealed(std::move(world))), setupPayload(0));
    EXPECT_EQ(state.populationGroups().size(), 2u);
    EXPECT_FALSE(state.skirmish());
}

} // namespace
} // namespace tavro::test
