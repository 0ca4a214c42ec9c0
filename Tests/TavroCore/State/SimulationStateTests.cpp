/*
 * Pins down how the simulation state is built, numbered, copied and moved, and how records are
 * found in its sorted lists. Accessors on a non-const state return references, which the tests use
 * to place counters near their limit and to fill lists directly. Entity ids and event sequences
 * come from counters inside the state, so the expected numbers depend on the order of the calls.
 * The copy and move tests start from one prepared state with nested data in several members, where
 * sharing or loss would show.
 */
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace tavro::test {
namespace {

// The highest 64-bit value is a resting place for both counters: they may reach it, but it is
// never handed out as an id or a sequence.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// The kind numbers are read by the session and the chronicle; these must not move.
static_assert(std::is_same_v<std::variant_alternative_t<0, DomainEvent>, SettlementFoundedEvent>);
// An alternative inserted or removed ahead of a pinned index shifts the type found there and stops
// the build, so a new event kind has to go after the existing ones.
static_assert(std::is_same_v<std::variant_alternative_t<4, DomainEvent>, PopulationChangedEvent>);
static_assert(std::is_same_v<std::variant_alternative_t<6, DomainEvent>, ExplorerMovedEvent>);
static_assert(std::is_same_v<std::variant_alternative_t<9, DomainEvent>, UnitMovedEvent>);
static_assert(std::is_same_v<std::variant_alternative_t<12, DomainEvent>, MatchResultEvent>);
static_assert(std::is_same_v<std::variant_alternative_t<16, DomainEvent>, PolitiesMetEvent>);
static_assert(std::is_same_v<std::variant_alternative_t<23, DomainEvent>, DiplomaticDecisionEvent>);
static_assert(std::is_same_v<std::variant_alternative_t<26, DomainEvent>, SupplyCaravanEvent>);

TEST(SimulationState, FreshStateFromASeedAlone) {
    const SimulationState state(42);
    // Without a radius argument the map gets radius 8, and the climate must hold one entry for
    // each of its tiles.
    EXPECT_EQ(state.worldMap().radius(), 8);
    EXPECT_EQ(state.climate().tiles().size(), state.worldMap().tileCount());
    EXPECT_EQ(state.turnCounter(), 0u);
    // Entity ids start at 1, which keeps 0 free to mean no entity; the validation of ids refuses 0
    // as well.
    EXPECT_EQ(state.nextEntityId(), 1u);
    // Event sequences start at 0, but decision sequences start at 1, because the diplomatic
    // history refuses a decision with sequence 0.
    EXPECT_EQ(state.nextDomainEventSequence(), 0u);
    EXPECT_EQ(state.nextDiplomaticDecisionSequence(), 1u);
    EXPECT_TRUE(state.settlements().empty());
    EXPECT_TRUE(state.polities().empty());
    EXPECT_TRUE(state.units().empty());
    EXPECT_TRUE(state.domainEvents().empty());
    EXPECT_EQ(state.matchDifficulty(), 2u);
    EXPECT_EQ(state.matchRules(), kDefaultMatchRules);
    EXPECT_EQ(state.worldMapKind(), 1u);
    // Compared with a stream built here from the same seed, so construction must leave the seeding
    // stream at its starting position. A single draw taken early would change the populations
    // seeded later.
    EXPECT_EQ(state.populationSeedingStream(), Pcg32Stream(42, 0x504F505345454449ull));
    EXPECT_FALSE(state.worldInitialized());
    EXPECT_FALSE(state.populationsSeeded());
    EXPECT_FALSE(state.skirmish());
    EXPECT_EQ(state.matchOutcome(), 0u);
    EXPECT_EQ(state.playerPolity(), 0u);
    EXPECT_EQ(state.winnerPolity(), 0u);
    EXPECT_FALSE(state.continuationActive());
    EXPECT_EQ(state.winningCondition(), 0u);
    EXPECT_EQ(state.matchEndedTurn(), 0u);
    EXPECT_EQ(state.authoredWorldVersion(), 0u);
    EXPECT_EQ(state.authoredWorldChecksum(), 0u);
    EXPECT_EQ(state.historicalGreeceStart(), (HexCoord{0, 0}));
    EXPECT_EQ(state.historicalPersiaStart(), (HexCoord{0, 0}));
}

TEST(SimulationState, SeedingStreamFollowsTheSeed) {
    EXPECT_EQ(SimulationState(7, 3).populationSeedingStream(),
              SimulationState(7, 3).populationSeedingStream());
    // Only the generator state is compared here, with the radius held equal, so the difference can
    // come from nothing but the seed.
    EXPECT_NE(SimulationState(7, 3).populationSeedingStream().state(),
              SimulationState(8, 3).populationSeedingStream().state());
}

TEST(SimulationState, RadiusOutsideTheMapRangeFails) {
    EXPECT_THROW(SimulationState(1, 513), std::invalid_argument);
    EXPECT_THROW(SimulationState(1, -1), std::invalid_argument);
    // Radius 0 is the smallest valid map and consists of the centre tile alone.
    EXPECT_EQ(SimulationState(1, 0).worldMap().tileCount(), 1u);
}

TEST(SimulationState, EntityIdsAreTakenInOrderAndNeverWrap) {
    SimulationState state(1, 2);
    EXPECT_EQ(state.allocateEntityId(), 1u);
    EXPECT_EQ(state.allocateEntityId(), 2u);
    EXPECT_EQ(state.nextEntityId(), 3u);

    // The last id that can be given out is kMax - 1, which moves the counter to kMax. The next
    // call throws and leaves the counter there, so a failed allocation cannot wrap it to 0 and
    // start repeating ids.
    state.nextEntityId() = kMax - 1;
    EXPECT_EQ(state.allocateEntityId(), kMax - 1);
    EXPECT_THROW(state.allocateEntityId(), std::overflow_error);
    EXPECT_EQ(state.nextEntityId(), kMax);
}

TEST(SimulationState, DomainEventsAreStampedWithConsecutiveSequences) {
    SimulationState state(1, 2);
    // The 77 given by the caller does not survive: append stamps the event with the state's own
    // counter and returns that number, here 0.
    EXPECT_EQ(state.appendDomainEvent(WarDeclaredEvent{77, 1, 2, 0}), 0u);
    EXPECT_EQ(state.appendDomainEvent(PolitiesMetEvent{0, 1, 2, 0}), 1u);
    ASSERT_EQ(state.domainEvents().size(), 2u);
    EXPECT_EQ(domainEventSequence(state.domainEvents()[0]), 0u);
    EXPECT_EQ(domainEventKind(state.domainEvents()[0]), DomainEventKind::WarDeclared);
    EXPECT_EQ(domainEventSequence(state.domainEvents()[1]), 1u);
    EXPECT_EQ(domainEventKind(state.domainEvents()[1]), DomainEventKind::PolitiesMet);
    EXPECT_EQ(state.nextDomainEventSequence(), 2u);

    // A batch continues the same numbering, in list order: the counter stands at 2, so the two
    // events get 2 and 3.
    state.appendDomainEvents({PeaceOfferedEvent{}, PeaceAcceptedEvent{}});
    ASSERT_EQ(state.domainEvents().size(), 4u);
    EXPECT_EQ(domainEventSequence(state.domainEvents()[2]), 2u);
    EXPECT_EQ(domainEventSequence(state.domainEvents()[3]), 3u);
    EXPECT_EQ(state.nextDomainEventSequence(), 4u);
}

TEST(SimulationState, DomainEventSequenceNeverWraps) {
    SimulationState state(1, 2);
    // Three events from kMax - 2 would push the counter past kMax. The batch is refused as a
    // whole: no event is stored and the counter stays put, so the caller never sees half a batch.
    state.nextDomainEventSequence() = kMax - 2;
    EXPECT_THROW(state.appendDomainEvents({PeaceOfferedEvent{}, PeaceOfferedEvent{}, PeaceOfferedEvent{}}),
                 std::overflow_error);
    EXPECT_TRUE(state.domainEvents().empty());
    EXPECT_EQ(state.nextDomainEventSequence(), kMax - 2);

    // Two events take kMax - 2 and kMax - 1 and leave the counter exactly at kMax, after which
    // even a single event is refused.
    state.appendDomainEvents({PeaceOfferedEvent{}, PeaceOfferedEvent{}});
    EXPECT_EQ(state.nextDomainEventSequence(), kMax);
    EXPECT_THROW(state.appendDomainEvent(PeaceOfferedEvent{}), std::overflow_error);
    EXPECT_EQ(state.domainEvents().size(), 2u);
    EXPECT_EQ(state.nextDomainEventSequence(), kMax);
}

// Builds a route step of cost 1, giving a moved event a path whose vector lies inside the event,
// inside the event list.
RouteStep stepTo(HexCoord hex) {
    RouteStep step;
    step.destination = hex;
    step.cost = 1;
    return step;
}

// Fills members of different shapes, from plain records to a tile set and an event that owns a
// path. The copy and move tests rely on its exact contents: one explorer, one caravan, one event
// with one step, one log entry and 7 known tiles.
SimulationState stateWithHistory() {
    SimulationState state(5, 3);
    state.polities() = {{1, 1}};
    Explorer explorer;
    explorer.id = 2;
    explorer.ownerPolity = 1;
    explorer.currentMovement = 4;
    state.explorers() = {explorer};
    KnownTileSet knowledge(1, state.worldMap());
    // Radius 1 around the origin reveals the centre and its six neighbours, the 7 tiles counted
    // later.
    knowledge.revealRadius(state.worldMap(), {0, 0}, 1);
    state.polityKnowledge() = {knowledge};
    SupplyCaravan caravan;
    caravan.caravan = 2;
    caravan.ownerPolity = 1;
    caravan.cargo = 5;
    state.supplyCaravans() = {caravan};
    ExplorerMovedEvent moved;
    moved.explorer = 2;
    moved.to = {1, 0};
    moved.path = {stepTo({1, 0})};
    // Appending rather than assigning the event also moves the sequence counter to 1, which the
    // copy test checks on the original.
    state.appendDomainEvent(moved);
    state.turnPhaseLog() = {{0, 1}};
    return state;
}

TEST(SimulationState, CopyIsIndependentOfTheOriginal) {
    const SimulationState original = stateWithHistory();
    SimulationState copy = original;
    ASSERT_EQ(copy.domainEvents(), original.domainEvents());

    // Each change goes through the copy to a different depth: inside an event's path, in list
    // elements, in a tile set and in the length of a list. Any storage shared between the two
    // states would show up in the original below.
    std::get<ExplorerMovedEvent>(copy.domainEvents()[0]).path.push_back(stepTo({2, 0}));
    copy.appendDomainEvent(PolitiesMetEvent{});
    copy.explorers()[0].location = {1, 0};
    copy.polityKnowledge()[0].revealRadius(copy.worldMap(), {0, 0}, 3);
    copy.supplyCaravans()[0].cargo = 9;
    copy.turnPhaseLog().clear();

    const auto& originalMove = std::get<ExplorerMovedEvent>(original.domainEvents()[0]);
    EXPECT_EQ(original.domainEvents().size(), 1u);
    EXPECT_EQ(originalMove.path.size(), 1u);
    EXPECT_EQ(original.nextDomainEventSequence(), 1u);
    EXPECT_EQ(original.explorers()[0].location, (HexCoord{0, 0}));
    EXPECT_EQ(original.polityKnowledge()[0].knownCount(), 7u);
    EXPECT_EQ(original.supplyCaravans()[0].cargo, 5u);
    EXPECT_EQ(original.turnPhaseLog().size(), 1u);
}

TEST(SimulationState, MoveTransfersAndSelfMoveKeepsEverything) {
    SimulationState state = stateWithHistory();
    // The reference makes both sides of the assignment the same object. A move that cleared or
    // released its target before taking over the source would lose everything here.
    SimulationState& alias = state;
    state = std::move(alias);
    EXPECT_EQ(state.domainEvents().size(), 1u);
    EXPECT_EQ(state.explorers().size(), 1u);
    EXPECT_EQ(state.polityKnowledge()[0].knownCount(), 7u);
    EXPECT_EQ(state.worldMap().radius(), 3);

    // The target starts with radius 1 and no events, so radius 3 and one event afterwards can only
    // have come from the source. The moved-from state is not read again.
    SimulationState target(9, 1);
    target = std::move(state);
    EXPECT_EQ(target.domainEvents().size(), 1u);
    EXPECT_EQ(target.supplyCaravans().size(), 1u);
    EXPECT_EQ(target.worldMap().radius(), 3);
}

TEST(SimulationState, MemberwiseConstructionLeavesBlockMembersFresh) {
    // Only some members are set. Those left out must come out as in a fresh state, so the decision
    // sequence is 1 and the match rules are the defaults.
    SimulationStateMembers members;
    members.turnCounter = 12;
    members.nextEntityId = 30;
    members.nextDomainEventSequence = 40;
    members.worldMap = WorldMap(2);
    members.polities = {{1, 1}, {2, 2}};
    members.researchStates = {{1, 0, 0, 1}, {2, 0, 0, 1}};
    members.matchDifficulty = 4;
    members.historicalPersiaStart = {1, -1};
    const SimulationState state(std::move(members));

    EXPECT_EQ(state.turnCounter(), 12u);
    EXPECT_EQ(state.nextEntityId(), 30u);
    // The counter is taken as given and not worked out from the events: it stays 40 although the
    // event list is empty.
    EXPECT_EQ(state.nextDomainEventSequence(), 40u);
    EXPECT_EQ(state.worldMap().radius(), 2);
    EXPECT_EQ(state.polities().size(), 2u);
    EXPECT_EQ(state.researchStates().size(), 2u);
    EXPECT_EQ(state.matchDifficulty(), 4u);
    EXPECT_EQ(state.historicalPersiaStart(), (HexCoord{1, -1}));
    EXPECT_EQ(state.nextDiplomaticDecisionSequence(), 1u);
    EXPECT_EQ(state.matchRules(), kDefaultMatchRules);
    EXPECT_TRUE(state.retreatOrders().empty());
    EXPECT_TRUE(state.wealthStreaks().empty());
    EXPECT_TRUE(state.domainEvents().empty());
}

TEST(StateLookups, FindByIdIsNullForAbsentIds) {
    std::vector<Settlement> settlements;
    EXPECT_EQ(findSettlement(settlements, 1), nullptr);
    settlements.resize(2);
    settlements[0].id = 3;
    settlements[1].id = 8;
    // 5 falls in the gap between ids 3 and 8, and 9 lies past the last one. Both must give null
    // and not the nearest settlement.
    EXPECT_EQ(findSettlement(settlements, 5), nullptr);
    EXPECT_EQ(findSettlement(settlements, 9), nullptr);
    EXPECT_EQ(findSettlement(settlements, 8), &settlements[1]);

    const std::vector<TreasuryAccount> accounts = {{1, 0, 0, 0, 0}, {4, 0, 0, 0, 0}};
    EXPECT_EQ(findTreasuryAccount(accounts, 4), &accounts[1]);
    EXPECT_EQ(findTreasuryAccount(accounts, 2), nullptr);
}

TEST(StateLookups, PairRecordsAreFoundInEitherOrder) {
    // Each contact is stored once with the lower polity first, and the list is sorted by that
    // pair. Asking for (5, 1) must therefore find {1, 5}, while a polity paired with itself finds
    // nothing.
    const std::vector<PolityContact> contacts = {{1, 2, 0}, {1, 5, 3}, {2, 5, 4}};
    EXPECT_EQ(findPolityContact(contacts, 5, 1), &contacts[1]);
    EXPECT_EQ(findPolityContact(contacts, 1, 5), &contacts[1]);
    EXPECT_EQ(findPolityContact(contacts, 2, 4), nullptr);
    EXPECT_EQ(findPolityContact(contacts, 2, 2), nullptr);

    std::vector<DiplomaticRelation> relations(1);
    relations[0].lowPolity = 2;
    relations[0].highPolity = 7;
    EXPECT_EQ(findDiplomaticRelation(relations, 7, 2), &relations[0]);
    // The pair (9, 1) has to be put in order first: (1, 9) sorts before (2, 7), so the bound is
    // the first element. Searching for (9, 1) as written would give the end, which must not be
    // dereferenced.
    EXPECT_EQ(&*polityPairLowerBound(std::span(relations), 9, 1), &relations[0]);
}

} // namespace
} // namespace tavro::test
