/*
 * Carries attacks out on a campaign state and checks what they leave behind: health, spent
 * actions, ownership, positions, records and the event log. Most cases arrange units and city
 * defense by hand, issue one attack through the command path and then read the state back.
 * Parameterised groups cover duels, captures and the revisions at which side effects begin, while
 * plain tests cover deaths, retreats, refusals and a generated world. Event order matters
 * throughout, so several tests note the next sequence number before the attack. Nearly all of them
 * also run the encoding check on the resulting state.
 */
#include "Play/Setup/SetupWorlds.h"
#include "Support/CombatFixtures.h"
#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "Rules/ExplorerMovement.h"
#include "Rules/MatchDifficulty.h"
#include "State/EntityLookups.h"
#include "State/StateEnums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavro::test {
namespace {

constexpr EntityId kAttacker = 9;
constexpr EntityId kDefender = 10;
constexpr HexCoord kAttackerHex{1, 0};
constexpr HexCoord kAdjacent{2, 0};
// A hex next to the player's capital from which the rival strikes it.
constexpr HexCoord kRaiderHex{1, -1};

using enum UnitKind;

// Picks out one event type from the log and keeps the log's order. The events are copied, so the
// result stays valid if the state changes afterwards.
template <typename Event> std::vector<Event> eventsOf(const SimulationState& state) {
    std::vector<Event> found;
    for (const DomainEvent& event : state.domainEvents()) {
        if (const Event* e = std::get_if<Event>(&event)) {
            found.push_back(*e);
        }
    }
    return found;
}

void expectAccepted(const CommandOutcome& outcome) {
    // The message is evaluated only when the expectation fails, which is exactly when a rejection
    // exists to be dereferenced.
    EXPECT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
}

// Goes through the full command path with kAttacker as the striking unit, so a scene has to place
// its attacker under that id. The issuer must be the polity that owns it.
CommandOutcome attack(SimulationState& state, EntityId issuer, HexCoord target) {
    return state.applyCommand(Command{issuer, CommandPayload{AttackPayload{kAttacker, target}}});
}

struct DuelCase {
    GameplayRevision revision;
    std::int32_t attackerAfter;
    std::int32_t defenderAfter;
    // Revisions 1 and 6 leave the attacker with 1 attack and the defender with 2 reactions, so the
    // strike costs neither. From revision 10 on, the rows expect 0 and 1.
    std::uint8_t attacksAfter;
    std::uint8_t defenderReactionsAfter;
};

class AttackResolution : public ::testing::TestWithParam<DuelCase> {};

TEST_P(AttackResolution, SpendsWritesRecordsAndReportsTheForecast) {
    const DuelCase& c = GetParam();
    SimulationState state = combatCampaign(c.revision);
    // The attacker starts fortified so that the test can see the attack clear its posture; its
    // attack strength is still the plain 10.
    placeUnit(state, kAttacker, kCombatPlayer, Warband, kAttackerHex).posture = kPostureFortified;
    placeUnit(state, kDefender, kCombatRival, Warband, kAdjacent);
    // Contacts are wiped so that this attack is the first meeting of the two polities and has to
    // record it.
    state.polityContacts().clear();
    const std::uint64_t sequence = state.nextDomainEventSequence();

    // Calls the resolution directly, with no support bonus and no flanking, instead of going
    // through a command.
    expectAccepted(state.applyAttack(kCombatPlayer, AttackPayload{kAttacker, kAdjacent}, 0, false));

    // Looked up after the attack, because references taken earlier could dangle if the unit list
    // were changed.
    const Unit& attacker = unitIn(state, kAttacker);
    const Unit& defender = unitIn(state, kDefender);
    EXPECT_EQ(attacker.health, c.attackerAfter);
    EXPECT_EQ(defender.health, c.defenderAfter);
    EXPECT_EQ(attacker.currentMovement, 0u);
    EXPECT_EQ(attacker.posture, kPostureNone);
    EXPECT_EQ(attacker.attacks, c.attacksAfter);
    EXPECT_EQ(defender.reactions, c.defenderReactionsAfter);
    // Winning ground is not part of a duel: the defender survives, and the attacker stays on its
    // own hex.
    EXPECT_EQ(attacker.location, kAttackerHex);
    EXPECT_TRUE(state.havePolitiesMet(kCombatPlayer, kCombatRival));
    // Fields left out keep their defaults, so the comparison also requires that nothing beyond
    // these values was filled in, such as a destroyed flag. The attack is second in the log, hence
    // sequence + 1.
    const AttackResolvedEvent expected{.sequence = sequence + 1,
                                       .attackerUnit = kAttacker,
                                       .targetUnit = kDefender,
                                       .targetHex = kAdjacent,
                                       .attackerHealthAfter = c.attackerAfter,
                                       .targetAfter = c.defenderAfter,
                                       .attackStrength = 10,
                                       .defenseStrength = 10,
                                       .damageDealt = kMaxUnitHealth - c.defenderAfter,
                                       .damageTaken = kMaxUnitHealth - c.attackerAfter,
                                       .attackerOwner = kCombatPlayer,
                                       .targetOwner = kCombatRival};
    // The attack makes the two peoples known to each other first.
    const std::vector<DomainEvent> events{
        PolitiesMetEvent{sequence, kCombatPlayer, kCombatRival, state.turnCounter()}, expected};
    // The whole log is compared, so an extra event fails the test as surely as a missing one.
    EXPECT_EQ(state.domainEvents(), events);
    EXPECT_EQ(state.nextDomainEventSequence(), sequence + 2);
    expectDecodesToSameBytes(state);
}

INSTANTIATE_TEST_SUITE_P(Attacks, AttackResolution,
                         ::testing::Values(DuelCase{1, 82, 75, 1, 2}, DuelCase{6, 82, 70, 1, 2},
                                           DuelCase{10, 82, 70, 0, 1}, DuelCase{12, 82, 70, 0, 1},
                                           DuelCase{22, 82, 70, 0, 1}),
                         [](const ::testing::TestParamInfo<DuelCase>& info) {
                             // The revision alone forms the test name, so a second row with the
                             // same revision would clash.
                             return "Revision" + std::to_string(int{info.param.revision});
                         });

struct CaptureCase {
    const char* name;
    // Decides the direction of the capture: the player takes the rival's city, or the rival takes
    // the player's capital.
    EntityId captor;
    MatchDifficulty difficulty;
    std::uint32_t population;
    std::uint32_t populationAfter;
    // For a city of 1200 the player gets 51 on both Standard and Hard, while the rival gets 63 on
    // Hard and 38 on Easy. Among these rows, difficulty changes the defense only when the rival is
    // the new owner.
    std::uint32_t defenseAfter;
};

class Captures : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(Captures, TakeAQuarterOfThePeopleAndLeaveHalfTheDefense) {
    const CaptureCase& c = GetParam();
    SimulationState state = combatCampaign(22);
    // Set before anything is placed or struck, since the defense after a capture depends on it.
    state.matchDifficulty() = static_cast<std::uint8_t>(c.difficulty);
    const bool byPlayer = c.captor == kCombatPlayer;
    const EntityId city = byPlayer ? kRivalCity : kPlayerCapital;
    const EntityId loser = byPlayer ? kCombatRival : kCombatPlayer;
    const HexCoord cityHex = byPlayer ? kRivalCityHex : kPlayerCapitalHex;
    placeUnit(state, kAttacker, c.captor, Warband, byPlayer ? kBesiegerHex : kRaiderHex);
    setPopulation(state, city, c.population);
    // Both cities within the lowest difficulty's defense limit.
    settlementIn(state, kPlayerCapital).defense = 10;
    // Assigned after the population, so this low value is the one that stands. An empty city of
    // 1200 takes 18 from a healthy Warband under this revision, which is more than enough to bring
    // down 10.
    settlementIn(state, kRivalCity).defense = 10;
    expectDecodesToSameBytes(state);
    const std::uint64_t sequence = state.nextDomainEventSequence();

    expectAccepted(attack(state, c.captor, cityHex));

    const Settlement& taken = settlementIn(state, city);
    EXPECT_EQ(taken.ownerPolity, c.captor);
    // A quarter is lost, rounded down: 1200 loses 300 and keeps 900, while 3 and 1 lose nothing,
    // so a tiny city is never emptied by its capture.
    EXPECT_EQ(taken.population, c.populationAfter);
    EXPECT_EQ(taken.defense, c.defenseAfter);
    // The founding group has to shrink together with the city, or the two population figures would
    // disagree.
    EXPECT_EQ(findFoundingGroup(state.populationGroups(), city)->size, c.populationAfter);
    // The old owner's project, focus and growth are wiped, so the captor inherits no work in
    // progress.
    EXPECT_EQ(taken.project, 0);
    EXPECT_EQ(taken.projectProgress, 0u);
    EXPECT_EQ(taken.focus, 0);
    EXPECT_EQ(taken.expansionProgress, 0u);
    // Taking the city moves the attacker into it, unlike a strike that leaves it standing.
    EXPECT_EQ(unitIn(state, kAttacker).location, cityHex);
    const std::optional<OccupationRecord> occupation = state.occupationOf(city);
    ASSERT_TRUE(occupation.has_value());
    // The record names the previous owner, since the settlement itself now carries only the
    // captor.
    EXPECT_EQ(*occupation, (OccupationRecord{city, loser, state.turnCounter(), 8}));

    const std::vector<AttackResolvedEvent> attacks = eventsOf<AttackResolvedEvent>(state);
    ASSERT_EQ(attacks.size(), 1u);
    // The attack takes the first free number, which shows that no meeting event came before it:
    // these polities already know each other.
    EXPECT_EQ(attacks.front().sequence, sequence);
    EXPECT_EQ(attacks.front().targetSettlement, city);
    EXPECT_EQ(attacks.front().targetAfter, 0);
    // A city brought to zero is reported as a destroyed defender, although the settlement lives on
    // under a new owner.
    EXPECT_EQ(attacks.front().defenderDestroyed, 1);
    // The capture follows the attack directly and reports the population both before and after the
    // loss.
    EXPECT_EQ(eventsOf<SettlementCapturedEvent>(state),
              (std::vector{SettlementCapturedEvent{sequence + 1, city, loser, c.captor, cityHex, c.population,
                                                   c.populationAfter, c.defenseAfter}}));
    const std::vector<OccupationEvent> occupied = eventsOf<OccupationEvent>(state);
    ASSERT_EQ(occupied.size(), 1u);
    // The occupation is expected as the last event of the command. Its place is measured from the
    // end, which leaves room for other events between it and the capture.
    EXPECT_EQ(occupied.front(), (OccupationEvent{state.nextDomainEventSequence() - 1, city, c.captor, cityHex,
                                                 0, loser, 8, 1, 50, 15}));
    expectDecodesToSameBytes(state);
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, Captures,
    ::testing::Values(
        CaptureCase{"PlayerTakesACityOf1200", kCombatPlayer, MatchDifficulty::Standard, 1200, 900, 51},
        CaptureCase{"PlayerTakesItOnHardAsWell", kCombatPlayer, MatchDifficulty::Hard, 1200, 900, 51},
        CaptureCase{"RivalTakesACityOf1200OnHard", kCombatRival, MatchDifficulty::Hard, 1200, 900, 63},
        CaptureCase{"RivalTakesACityOf1200OnEasy", kCombatRival, MatchDifficulty::Easy, 1200, 900, 38},
        CaptureCase{"PopulationOneStaysOne", kCombatPlayer, MatchDifficulty::Standard, 1, 1, 40},
        CaptureCase{"PopulationThreeStaysThree", kCombatPlayer, MatchDifficulty::Standard, 3, 3, 40}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.name); });

TEST(Attacks, TheWholeGarrisonDiesWithItsCity) {
    SimulationState state = combatCampaign(22);
    setPopulation(state, kRivalCity, 1200);
    // Low enough to fall to one strike even with two units defending, so the capture and the
    // answer happen in the same attack.
    settlementIn(state, kRivalCity).defense = 2;
    placeUnit(state, kAttacker, kCombatPlayer, Warband, kBesiegerHex);
    placeUnit(state, 11, kCombatRival, Warband, kRivalCityHex).health = 30;
    placeUnit(state, 12, kCombatRival, Archer, kRivalCityHex);
    // The record names unit 11, which is about to die, so the test can see that records of dead
    // units are removed too.
    state.isolations().push_back(IsolationRecord{11, 1});
    expectDecodesToSameBytes(state);

    expectAccepted(attack(state, kCombatPlayer, kRivalCityHex));

    // The Archer answered (11 against the Warband's 6) and died with the city all the same.
    ASSERT_EQ(state.units().size(), 1u);
    EXPECT_EQ(state.units().front().id, kAttacker);
    // The answer of 11 is taken off before the move into the city: 100 - 11 = 89.
    EXPECT_EQ(state.units().front().health, 89);
    EXPECT_EQ(state.units().front().location, kRivalCityHex);
    EXPECT_TRUE(state.isolations().empty());
    EXPECT_EQ(settlementIn(state, kRivalCity).ownerPolity, kCombatPlayer);
    expectDecodesToSameBytes(state);
}

TEST(Attacks, TheAnsweringGarrisonUnitSpendsAReactionAndARound) {
    SimulationState state = combatCampaign(22);
    setPopulation(state, kRivalCity, 1200);
    placeUnit(state, kAttacker, kCombatPlayer, Warband, kBesiegerHex);
    // The weaker unit has the lower id, so choosing the Archer proves that id settles only ties.
    // At 10 health the Warband adds 5 to the defense, half its strength plus a little, rounded
    // down.
    placeUnit(state, 11, kCombatRival, Warband, kRivalCityHex).health = 10;
    placeUnit(state, 12, kCombatRival, Archer, kRivalCityHex);

    expectAccepted(attack(state, kCombatPlayer, kRivalCityHex));

    // The garrison of 9 + 5 + 8 loses 3 defense; the Archer's answer of 11 beats the worn Warband's 4.
    EXPECT_EQ(unitIn(state, 11).reactions, 2);
    EXPECT_EQ(unitIn(state, 12).reactions, 1);
    EXPECT_EQ(unitIn(state, 12).ammunition, 2);
    EXPECT_EQ(unitIn(state, kAttacker).health, 89);
    // The city still stands at 84 - 3 = 81, so the attacker does not move in.
    EXPECT_EQ(unitIn(state, kAttacker).location, kBesiegerHex);
    EXPECT_EQ(settlementIn(state, kRivalCity).defense, 81u);
    expectDecodesToSameBytes(state);
}

TEST(Attacks, AStruckFormationFallsBackOnItsPlan) {
    SimulationState state = combatCampaign(22);
    placeUnit(state, kAttacker, kCombatPlayer, Warband, kAttackerHex);
    placeUnit(state, kDefender, kCombatRival, Warband, kAdjacent);
    const HexCoord fallback{3, 0};
    // The strike of 30 leaves the defender at 70, below the threshold of 75, which sets the
    // planned retreat off. With a threshold under 70 it would be expected to hold its hex.
    state.retreatOrders().push_back(
        RetreatOrder{.unit = kDefender,
                     .owner = kCombatRival,
                     .origin = kAdjacent,
                     .destination = fallback,
                     .threshold = 75,
                     .status = static_cast<std::uint8_t>(RetreatStatus::Planned)});

    expectAccepted(attack(state, kCombatPlayer, kAdjacent));

    EXPECT_EQ(unitIn(state, kDefender).health, 70);
    EXPECT_EQ(unitIn(state, kDefender).location, fallback);
    ASSERT_EQ(state.retreatOrders().size(), 1u);
    // The order stays in the list with a new status instead of being erased, so later code must
    // read the status and not just check that an order exists.
    EXPECT_EQ(state.retreatOrders().front().status, static_cast<std::uint8_t>(RetreatStatus::Retreated));
    EXPECT_EQ(eventsOf<UnitMovedEvent>(state).size(), 1u);
    expectDecodesToSameBytes(state);
}

TEST(Attacks, AWarbandDyingToTheAnswerTakesNothing) {
    SimulationState state = combatCampaign(22);
    // The strike of 2 would take the city's last 2 points, but the answer of 50 kills the Warband first.
    settlementIn(state, kRivalCity).defense = 2;
    // With 20 health the Warband cannot survive the garrison's answer of 50.
    placeUnit(state, kAttacker, kCombatPlayer, Warband, kBesiegerHex).health = 20;
    placeUnit(state, 11, kCombatRival, Warband, kRivalCityHex);

    expectAccepted(attack(state, kCombatPlayer, kRivalCityHex));

    EXPECT_EQ(findUnit(state.units(), kAttacker), nullptr);
    // The garrison unit pays a reaction for the killing answer and survives, because the city did
    // not fall.
    EXPECT_EQ(unitIn(state, 11).reactions, 1);
    const Settlement& city = settlementIn(state, kRivalCity);
    EXPECT_EQ(city.ownerPolity, kCombatRival);
    // The damage is cut from 2 to 1 so that the city keeps a last point: a dead attacker cannot
    // leave it at zero with nobody to take it.
    EXPECT_EQ(city.defense, 1u);
    const std::vector<AttackResolvedEvent> attacks = eventsOf<AttackResolvedEvent>(state);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks.front().attackerDestroyed, 1);
    EXPECT_EQ(attacks.front().defenderDestroyed, 0);
    EXPECT_EQ(attacks.front().damageDealt, 1);
    // Damage taken is the full answer, not the 20 points the unit had left, while the health after
    // it stops at 0. Subtracting one from the other does not give the starting health.
    EXPECT_EQ(attacks.front().damageTaken, 50);
    EXPECT_EQ(attacks.front().attackerHealthAfter, 0);
    EXPECT_EQ(attacks.front().targetAfter, 1);
    EXPECT_TRUE(eventsOf<SettlementCapturedEvent>(state).empty());
    EXPECT_FALSE(state.occupationOf(kRivalCity).has_value());
    expectDecodesToSameBytes(state);
}

TEST(Attacks, ADoubleKillRemovesBothUnderOneEvent) {
    SimulationState state = combatCampaign(22);
    // Both sides are worn equally, so their strengths still match and the exchange is the usual 30
    // for 18, more than either can bear.
    placeUnit(state, kAttacker, kCombatPlayer, Warband, kAttackerHex).health = 10;
    placeUnit(state, kDefender, kCombatRival, Warband, kAdjacent).health = 10;

    expectAccepted(attack(state, kCombatPlayer, kAdjacent));

    EXPECT_TRUE(state.units().empty());
    const std::vector<AttackResolvedEvent> attacks = eventsOf<AttackResolvedEvent>(state);
    // One event reports both deaths through its two flags; no separate event is written for either
    // unit.
    ASSERT_EQ(state.domainEvents().size(), 1u);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks.front().attackerDestroyed, 1);
    EXPECT_EQ(attacks.front().defenderDestroyed, 1);
    EXPECT_EQ(attacks.front().attackerHealthAfter, 0);
    EXPECT_EQ(attacks.front().targetAfter, 0);
    // The defender's answer counts although the strike kills it, and both figures exceed the 10
    // health each unit had.
    EXPECT_EQ(attacks.front().damageDealt, 30);
    EXPECT_EQ(attacks.front().damageTaken, 18);
    expectDecodesToSameBytes(state);
}

// The rows sit on either side of two rule changes: revision 9 neither counts the loss nor
// occupies, revision 10 counts it, and revision 11 does both.
struct CountCase {
    GameplayRevision revision;
    std::uint64_t citiesLost;
    bool occupied;
};

class CitiesLost : public ::testing::TestWithParam<CountCase> {};

TEST_P(CitiesLost, AreCountedWithExplainedDiplomacyAndOccupiedWithSupply) {
    const CountCase& c = GetParam();
    SimulationState state = combatCampaign(c.revision);
    placeUnit(state, kAttacker, kCombatPlayer, Warband, kBesiegerHex);
    settlementIn(state, kRivalCity).defense = 10;

    expectAccepted(attack(state, kCombatPlayer, kRivalCityHex));

    ASSERT_EQ(settlementIn(state, kRivalCity).ownerPolity, kCombatPlayer);
    const DiplomaticMemory* memory = findDiplomaticMemoryRecord(state.diplomaticMemory(), 1, 2);
    // A missing record counts as zero, so the test does not require one to exist under revision 9.
    // The loss belongs on the high side of the pair, where the rival stands; the next check makes
    // sure that the captor's side stays at zero.
    EXPECT_EQ(memory != nullptr ? memory->highCitiesLost : 0, c.citiesLost);
    EXPECT_EQ(memory != nullptr ? memory->lowCitiesLost : 0, 0u);
    EXPECT_EQ(state.occupationOf(kRivalCity).has_value(), c.occupied);
    // The record and the event must come together; either one alone would leave the log and the
    // state telling different stories.
    EXPECT_EQ(eventsOf<OccupationEvent>(state).size(), c.occupied ? 1u : 0u);
    expectDecodesToSameBytes(state);
}

INSTANTIATE_TEST_SUITE_P(Attacks, CitiesLost,
                         ::testing::Values(CountCase{9, 0, false}, CountCase{10, 1, false},
                                           CountCase{11, 1, true}),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                             return "Revision" + std::to_string(int{info.param.revision});
                         });

TEST(Attacks, LosingAWayfaringCityLowersTheLosersExplorers) {
    SimulationState state = combatCampaign(22);
    constexpr EntityId kScout = 50;
    // One point above the base is what the focus gives, so the drop back to the base is visible
    // after the capture.
    const std::uint32_t wayfaringMovement = kExplorerBaseMovement + 1;
    settlementIn(state, kRivalCity).focus = static_cast<std::uint8_t>(SettlementFocus::Wayfaring);
    settlementIn(state, kRivalCity).defense = 10;
    // The explorer takes no part in the fight and stands elsewhere, so its lower movement can come
    // only from its owner losing the city.
    state.explorers().push_back(Explorer{.id = kScout,
                                         .ownerPolity = kCombatRival,
                                         .location = HexCoord{5, -2},
                                         .currentMovement = wayfaringMovement});
    placeUnit(state, kAttacker, kCombatPlayer, Warband, kBesiegerHex);
    // Checking before the strike as well separates a badly arranged scene from a fault in the
    // capture.
    expectDecodesToSameBytes(state);

    expectAccepted(attack(state, kCombatPlayer, kRivalCityHex));

    EXPECT_EQ(findExplorer(state.explorers(), kScout)->currentMovement, kExplorerBaseMovement);
    expectDecodesToSameBytes(state);
}

// On a real world the knowledge is only what each side has seen: the captor's sight from the city must
// be discovered by the capture itself.
TEST(Attacks, ACaptureOnTheGeneratedWorldReadsBack) {
    SimulationState state = stateWithGeneratedWorld(14, kSetupSeed);
    ASSERT_FALSE(state.applyCommand(Command{kCombatPlayer, setupPayload(2)}).rejection);
    const auto town = std::find_if(state.settlements().begin(), state.settlements().end(),
                                   [](const Settlement& s) { return s.ownerPolity != kCombatPlayer; });
    ASSERT_NE(town, state.settlements().end());
    // The id, owner and hex are copied out at once, so the rest of the test does not depend on the
    // iterator while the state is being changed.
    const EntityId townId = town->id;
    const EntityId rival = town->ownerPolity;
    const HexCoord townHex = town->location;
    std::optional<HexCoord> approach;
    for (const HexCoord n : hexNeighbours(townHex)) {
        // The map test comes first because the surface is dereferenced right after it. Only the
        // first land neighbour is kept; a town with none fails the assertion below.
        if (!approach && state.worldMap().contains(n) &&
            state.worldMap().surfaceAt(n)->terrainClass == kTerrainLand) {
            approach = n;
        }
    }
    ASSERT_TRUE(approach.has_value());
    // The generated world has handed out ids of its own, so the unit takes a new one from the
    // state instead of the fixed kAttacker.
    const EntityId warband = state.allocateEntityId();
    placeUnit(state, warband, kCombatPlayer, Warband, *approach);
    // Gives the player the view it would have from the approach hex; what can be seen from the
    // town itself is left for the capture to reveal.
    findKnownTileSet(std::span<KnownTileSet>(state.polityKnowledge()), kCombatPlayer)
        ->revealRadius(state.worldMap(), *approach, static_cast<std::int32_t>(unitKindSight(1)));
    state.recordContact(kCombatPlayer, rival);
    // War is written straight into the relation, after the contact is recorded, in place of
    // playing the turns that would lead to it.
    DiplomaticRelation& relation = state.diplomaticRelationFor(kCombatPlayer, rival);
    relation.stance = static_cast<std::uint8_t>(DiplomaticStance::War);
    relation.declaredTurn = state.turnCounter();
    relation.declaringPolity = kCombatPlayer;
    // Worn down to its last point; its Warband garrison answers and dies with it.
    settlementIn(state, townId).defense = 1;
    expectDecodesToSameBytes(state);

    const CommandOutcome outcome =
        state.applyCommand(Command{kCombatPlayer, CommandPayload{AttackPayload{warband, townHex}}});

    expectAccepted(outcome);
    EXPECT_EQ(settlementIn(state, townId).ownerPolity, kCombatPlayer);
    EXPECT_EQ(unitIn(state, warband).location, townHex);
    // Only the captor is left: the garrison died with its town.
    EXPECT_EQ(state.units().size(), 1u);
    expectDecodesToSameBytes(state);
}

// Validation accepts the strike; only the resolution finds it would deal nothing.
TEST(Attacks, AnAttackThatWouldDealNothingIsRefusedWithTheStateUntouched) {
    // Run under an old and a recent revision, since the refusal has to hold in both.
    for (const GameplayRevision revision : {GameplayRevision{6}, GameplayRevision{22}}) {
        SimulationState state = combatCampaign(revision);
        setPopulation(state, kRivalCity, 6000);
        // There is no garrison here; the city's size and the attacker's single point of health are
        // enough to bring the damage to zero.
        placeUnit(state, kAttacker, kCombatPlayer, Warband, kBesiegerHex).health = 1;
        const AttackPayload payload{kAttacker, kRivalCityHex};
        ASSERT_EQ(state.validateAttack(kCombatPlayer, payload), std::nullopt);
        ASSERT_EQ(state.forecastAttack(kCombatPlayer, payload)->damage, 0);
        // Taken after the validation and the forecast, so any difference found later comes from
        // the refused command alone.
        const std::vector<std::uint8_t> before = state.writeCanonical();

        const CommandOutcome outcome = attack(state, kCombatPlayer, kRivalCityHex);

        ASSERT_TRUE(outcome.rejection.has_value());
        // Both the number and the text are pinned, so rewording the message or renumbering the
        // reason breaks this test.
        EXPECT_EQ(outcome.rejection->reason, 60u);
        EXPECT_EQ(outcome.rejection->message,
                  "this attack would deal no damage; the attack spends no action");
        // Comparing the encoded bytes covers the attacker's actions, movement and posture
        // together, without naming each field that must stay as it was.
        EXPECT_EQ(state.writeCanonical(), before);
        EXPECT_TRUE(state.domainEvents().empty());
    }
}

} // namespace
} // namespace tavro::test
