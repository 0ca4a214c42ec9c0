/*
 * Checks how domain events become the presentation events that one polity may see. The builder
 * takes the state, the viewing polity and a span of domain events, and fills a vector with those
 * the viewer is entitled to, with some figures blanked for foreign events. What gets through
 * depends on ownership, current sight or discovery, according to the kind of event, so tests move
 * a unit or reset knowledge between two builds of the same event. Four generations of the format,
 * 6 to 9, exist side by side, and building the newest also passes through the older ones, so a
 * failure in any of them fails the whole.
 */
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/PresentationEventsV9.h"
#include "State/SimulationState.h"
#include "Support/PlayStates.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavro {
namespace {

constexpr EntityId kPlayer = 1;
constexpr EntityId kRival = 2;
constexpr HexCoord kCapital{0, 0};
constexpr HexCoord kOutOfSight{6, -6};

// Runs a single event through the newest generation for the player. The event is first stored in a
// named DomainEvent because the span points at it during the build.
template <typename Event>
std::vector<presentation_v9::PresentationEvent> presented(const SimulationState& state, Event event) {
    const DomainEvent domain = event;
    std::vector<presentation_v9::PresentationEvent> out;
    EXPECT_EQ(presentation_v9::buildPresentationEvents(state, kPlayer, std::span(&domain, 1), out),
              PresentationBuildStatus::Built);
    return out;
}

// A domain event may yield at most one presentation event. An empty result means the generation
// does not report that kind, which the caller must keep apart from alternative 0.
std::optional<std::size_t> onlyIndex(const auto& events) {
    EXPECT_LE(events.size(), 1u);
    return events.empty() ? std::nullopt : std::optional<std::size_t>(events.front().index());
}

// The order is part of the contract: element i belongs to row i of the expected table, and its
// sequence is i + 1. The kinds that reach the newest generation come first and the five that do
// not come last, so a build of the full list must return sequences 1 to 15 without a gap. A new
// kind needs a row in the table as well.
std::vector<DomainEvent> everyKindAboutThePlayer() {
    return {
        SettlementFoundedEvent{.sequence = 1, .settlement = 3, .location = kCapital, .population = 100},
        FocusChangedEvent{.sequence = 2, .settlement = 3, .focus = 4, .previousFocus = 1, .selectedFocus = 4},
        WorldGeneratedEvent{.sequence = 3, .radius = 8},
        PopulationPlacedEvent{.sequence = 4, .populationGroup = 5, .location = kCapital},
        PopulationChangedEvent{.sequence = 5, .populationGroup = 5, .location = kCapital},
        FoodResolvedEvent{.sequence = 6, .settlement = 3, .ownerPolity = kPlayer},
        ExplorerMovedEvent{.sequence = 7, .issuer = kPlayer, .explorer = 8, .ownerPolity = kPlayer},
        ProjectBegunEvent{.sequence = 8, .settlement = 3, .project = 1},
        ProjectCompletedEvent{.sequence = 9, .settlement = 3, .project = 1},
        UnitMovedEvent{.sequence = 10, .issuer = kPlayer, .unit = 9, .ownerPolity = kPlayer},
        AttackResolvedEvent{.sequence = 11, .attackerUnit = 9, .targetUnit = 10, .attackerOwner = kPlayer},
        SettlementCapturedEvent{
            .sequence = 12, .settlement = 4, .previousOwner = kRival, .newOwner = kPlayer},
        MatchResultEvent{.sequence = 13, .matchOutcome = 1, .playerPolity = kPlayer},
        UnitPostureEvent{.sequence = 14, .issuer = kPlayer, .unit = 9, .location = HexCoord{1, 0}},
        HappinessChangedEvent{.sequence = 15, .settlement = 3, .ownerPolity = kPlayer},
        WarDeclaredEvent{.sequence = 16, .declaringPolity = kRival, .otherPolity = kPlayer},
        PolitiesMetEvent{.sequence = 17, .lowPolity = kPlayer, .highPolity = kRival},
        TreasuryCreditedEvent{.sequence = 18, .polity = kPlayer},
        OccupationEvent{.sequence = 19, .settlement = 3, .ownerPolity = kPlayer},
        SupplyCaravanEvent{.sequence = 20, .polity = kPlayer},
    };
}

// A number does not mean the same kind in every generation. Food resolution enters in generation 8
// as alternative 5 and pushes the later kinds up by one, so an explorer's move is 5 in generations
// 6 and 7 but 6 afterwards. Posture first appears in generation 7 and happiness in 9, both at the
// end of the list.
TEST(PresentationEvents, EachGenerationNumbersItsAlternatives) {
    const SimulationState state = test::midGameCampaign(22);
    constexpr int kNone = -1;
    // Per domain event: the alternative in generations 6, 7, 8 and 9.
    const int expected[][4] = {{0, 0, 0, 0},
                               {1, 1, 1, 1},
                               {2, 2, 2, 2},
                               {3, 3, 3, 3},
                               {4, 4, 4, 4},
                               {kNone, kNone, 5, 5},
                               {5, 5, 6, 6},
                               {6, 6, 7, 7},
                               {7, 7, 8, 8},
                               {8, 8, 9, 9},
                               {9, 9, 10, 10},
                               {10, 10, 11, 11},
                               {11, 11, 12, 12},
                               {kNone, 12, 13, 13},
                               {kNone, kNone, kNone, 14},
                               {kNone, kNone, kNone, kNone},
                               {kNone, kNone, kNone, kNone},
                               {kNone, kNone, kNone, kNone},
                               {kNone, kNone, kNone, kNone},
                               {kNone, kNone, kNone, kNone}};
    const std::vector<DomainEvent> events = everyKindAboutThePlayer();
    // The loop indexes the table by event, so a difference in length has to stop the test here.
    ASSERT_EQ(events.size(), std::size(expected));
    const auto asInt = [](std::optional<std::size_t> index) {
        return index ? static_cast<int>(*index) : kNone;
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        const std::span<const DomainEvent> one(&events[i], 1);
        std::vector<presentation_v6::PresentationEvent> v6;
        // Generation 6 is called through its append form, which takes one event and returns no
        // status to check, unlike the three builders below.
        presentation_v6::appendPresentationEvents(state, kPlayer, true, events[i], v6);
        std::vector<presentation_v7::PresentationEvent> v7;
        std::vector<presentation_v8::PresentationEvent> v8;
        std::vector<presentation_v9::PresentationEvent> v9;
        ASSERT_EQ(presentation_v7::buildPresentationEvents(state, kPlayer, one, v7),
                  PresentationBuildStatus::Built);
        ASSERT_EQ(presentation_v8::buildPresentationEvents(state, kPlayer, one, v8),
                  PresentationBuildStatus::Built);
        ASSERT_EQ(presentation_v9::buildPresentationEvents(state, kPlayer, one, v9),
                  PresentationBuildStatus::Built);
        EXPECT_EQ(asInt(onlyIndex(v6)), expected[i][0]);
        EXPECT_EQ(asInt(onlyIndex(v7)), expected[i][1]);
        EXPECT_EQ(asInt(onlyIndex(v8)), expected[i][2]);
        EXPECT_EQ(asInt(onlyIndex(v9)), expected[i][3]);
    }

    std::vector<presentation_v9::PresentationEvent> all;
    ASSERT_EQ(presentation_v9::buildPresentationEvents(state, kPlayer, events, all),
              PresentationBuildStatus::Built);
    // Of the twenty events the last five have no presentation form, which leaves fifteen. Their
    // sequences also show that the build keeps the input order.
    ASSERT_EQ(all.size(), 15u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::uint64_t sequence = std::visit([](const auto& e) { return e.sequence; }, all[i]);
        EXPECT_EQ(sequence, i + 1);
    }
}

// No party to these events is the player, and their places are out of sight. The attack is between
// the rival and polity 3, so neither the attacker nor the target gives the player a claim to hear
// of it.
TEST(PresentationEvents, NothingTheRivalDoesOutOfSightIsReported) {
    const SimulationState state = test::midGameCampaign(22);
    const std::vector<DomainEvent> events = {
        SettlementFoundedEvent{.sequence = 1, .settlement = 40, .location = kOutOfSight},
        PopulationChangedEvent{.sequence = 2, .populationGroup = 6, .location = kOutOfSight},
        ProjectBegunEvent{.sequence = 3, .settlement = 4, .project = 1},
        ProjectCompletedEvent{.sequence = 4, .settlement = 4, .project = 1},
        FoodResolvedEvent{.sequence = 5, .settlement = 4, .ownerPolity = kRival},
        HappinessChangedEvent{.sequence = 6, .settlement = 4, .ownerPolity = kRival},
        AttackResolvedEvent{.sequence = 7,
                            .attackerUnit = 10,
                            .targetUnit = 77,
                            .targetHex = HexCoord{4, -1},
                            .attackerOwner = kRival,
                            .targetOwner = 3},
        UnitPostureEvent{.sequence = 8, .issuer = kRival, .unit = 10, .location = HexCoord{4, -1}},
    };
    // The vector starts with a stale entry, so an empty result proves that the build replaces the
    // old content even when it has nothing to report.
    std::vector<presentation_v9::PresentationEvent> out{presentation_v9::PresentationWorldGenerated{}};
    ASSERT_EQ(presentation_v9::buildPresentationEvents(state, kPlayer, events, out),
              PresentationBuildStatus::Built);
    EXPECT_TRUE(out.empty());
}

TEST(PresentationEvents, ARivalsAttackIsReportedOnceItsHexIsInSight) {
    SimulationState state = test::midGameCampaign(22);
    const AttackResolvedEvent attack{.sequence = 7,
                                     .attackerUnit = 10,
                                     .targetUnit = 77,
                                     .targetHex = HexCoord{4, -1},
                                     .attackerHealthAfter = 60,
                                     .targetAfter = 20,
                                     .attackerOwner = kRival,
                                     .targetOwner = 3};
    EXPECT_TRUE(presented(state, attack).empty());
    // The unit now stands one step from the target hex {4, -1}. Nothing in the event changed, so
    // sight alone decides that it is reported.
    state.units()[0].location = HexCoord{3, -1};
    const auto out = presented(state, attack);
    ASSERT_EQ(out.size(), 1u);
    // This is a reference into the vector, which therefore has to stay in a named variable while
    // the figures are read.
    const auto& reported = std::get<presentation_v9::PresentationAttackResolved>(out[0]);
    EXPECT_EQ(reported.attackerHealthAfter, 60u);
    EXPECT_EQ(reported.targetRemaining, 20u);
}

// The viewer is polity 0 on a state straight from its constructor. The world event must get
// through without any owner or knowledge, and its climate summary must equal the default record
// rather than fail for lack of data.
TEST(PresentationEvents, TheWorldIsReportedBeforeAnyPolityWithNoKnownClimate) {
    const SimulationState fresh(3, 6);
    const DomainEvent event = WorldGeneratedEvent{.sequence = 0, .radius = 6, .seed = 3};
    std::vector<presentation_v9::PresentationEvent> out;
    ASSERT_EQ(presentation_v9::buildPresentationEvents(fresh, 0, std::span(&event, 1), out),
              PresentationBuildStatus::Built);
    ASSERT_EQ(out.size(), 1u);
    const auto& world = std::get<presentation_v9::PresentationWorldGenerated>(out[0]);
    EXPECT_EQ(world.seed, 3u);
    EXPECT_EQ(world.knownClimate, presentation_detail_v4::PresentationKnownClimateSummary{});

    const SimulationState state = test::midGameCampaign(22);
    // In the mid-game campaign the player has discovered the whole map, so the number of known
    // tiles equals the map's tile count. Passing false yields no known tiles from the same state.
    const auto known = presentation_detail_v4::knownClimateSummary(state, kPlayer, true);
    EXPECT_EQ(known.knownTiles, state.worldMap().tileCount());
    EXPECT_LE(known.minimumTemperature, known.maximumTemperature);
    EXPECT_EQ(presentation_detail_v4::knownClimateSummary(state, kPlayer, false).knownTiles, 0u);
}

// At revision 19 the move is withheld even though its hexes are in sight; from 20 on it is shown,
// provided the whole path is visible.
TEST(PresentationEvents, ARivalCaravansMoveIsShownOnlyUnderTheRouteRulesAndWhollyInSight) {
    for (const GameplayRevision revision : {GameplayRevision{19}, GameplayRevision{20}}) {
        SimulationState state = test::midGameCampaign(revision);
        // The record shares id 50 with the moving explorer, which marks the move as a caravan's.
        state.supplyCaravans().push_back(SupplyCaravan{.caravan = 50, .ownerPolity = kRival});
        const ExplorerMovedEvent move{.sequence = 3,
                                      .issuer = kRival,
                                      .explorer = 50,
                                      .from = HexCoord{1, 1},
                                      .to = HexCoord{0, 2},
                                      .ownerPolity = kRival,
                                      .path = {RouteStep{HexCoord{0, 2}, 1, {}, false}},
                                      .tilesRevealed = 5};
        const auto out = presented(state, move);
        if (revision == 19) {
            EXPECT_TRUE(out.empty());
            continue;
        }
        ASSERT_EQ(out.size(), 1u);
        // The domain event says that 5 tiles were revealed, but what a rival learns is withheld,
        // so the figure comes out as 0.
        EXPECT_EQ(std::get<presentation_v9::PresentationExplorerMoved>(out[0]).tilesDiscovered, 0u);
        // The from and to fields stay in sight and just the path gains a hidden step. That is
        // enough to drop the whole move; it is not shortened to its visible part.
        ExplorerMovedEvent away = move;
        away.path.push_back(RouteStep{kOutOfSight, 1, {}, false});
        EXPECT_TRUE(presented(state, away).empty());
    }
}

// Two rules meet here. A capture that involves the player as previous owner is reported wherever
// it happens, while one between polities 2 and 3 needs its hex to be discovered, though not in
// sight.
TEST(PresentationEvents, CapturesOfThePlayersCityAreReportedOutOfSightOthersByDiscovery) {
    SimulationState state = test::midGameCampaign(22);
    const SettlementCapturedEvent lost{.sequence = 1,
                                       .settlement = 3,
                                       .previousOwner = kPlayer,
                                       .newOwner = kRival,
                                       .location = kOutOfSight};
    EXPECT_EQ(presented(state, lost).size(), 1u);
    const SettlementCapturedEvent between{
        .sequence = 2, .settlement = 4, .previousOwner = kRival, .newOwner = 3, .location = kOutOfSight};
    EXPECT_EQ(presented(state, between).size(), 1u);
    // A fresh set makes the player forget the whole map. The capture between the others
    // disappears, and the loss of the player's own city is still reported.
    state.polityKnowledge()[0] = KnownTileSet(kPlayer, state.worldMap());
    EXPECT_TRUE(presented(state, between).empty());
    EXPECT_EQ(presented(state, lost).size(), 1u);
}

// The new group's hex is out of sight in both halves, so the report hangs on the settlement the
// people left. A rival's town in sight gives the event with its source id but zeros for the people
// figures; the player's own settlement gives 160 before, 30 moved and 130 after.
TEST(PresentationEvents, PeopleLeavingASettlementShowTheirFiguresOnlyForThePlayers) {
    SimulationState state = test::midGameCampaign(22);
    state.units()[0].location = HexCoord{3, -1}; // the rival's town is in sight
    PopulationPlacedEvent fromRival{.sequence = 1,
                                    .populationGroup = 40,
                                    .location = kOutOfSight,
                                    .size = 30,
                                    .sourceSettlement = 4,
                                    .ownerPolity = kRival,
                                    .sourcePopulationBefore = 160,
                                    .populationMoved = 30,
                                    .sourcePopulationAfter = 130};
    auto out = presented(state, fromRival);
    ASSERT_EQ(out.size(), 1u);
    const auto& rival = std::get<presentation_v9::PresentationPopulationPlaced>(out[0]);
    EXPECT_EQ(rival.sourceOwned, 0);
    EXPECT_EQ(rival.sourcePopulationBefore, 0u);
    EXPECT_EQ(rival.peopleMoved, 0u);
    EXPECT_EQ(rival.sourcePopulationAfter, 0u);
    EXPECT_EQ(rival.sourceSettlement, 4u);

    // The copy keeps the same figures, so the difference in the output comes from the source
    // settlement and owner alone.
    PopulationPlacedEvent fromOwn = fromRival;
    fromOwn.sourceSettlement = 3;
    fromOwn.ownerPolity = kPlayer;
    out = presented(state, fromOwn);
    ASSERT_EQ(out.size(), 1u);
    const auto& own = std::get<presentation_v9::PresentationPopulationPlaced>(out[0]);
    EXPECT_EQ(own.sourceOwned, 1);
    EXPECT_EQ(own.sourcePopulationBefore, 160u);
    EXPECT_EQ(own.peopleMoved, 30u);
    EXPECT_EQ(own.sourcePopulationAfter, 130u);
}

// Some figures change their name on the way, and this pins the mapping: foodProduced becomes
// foodIncome and focusBonus becomes sustenanceBonus. The sample values are mostly different from
// one another, so that swapped fields would show up.
TEST(PresentationEvents, FoodAndHappinessCarryTheDomainFigures) {
    const SimulationState state = test::midGameCampaign(22);
    FoodResolvedEvent food{.sequence = 4, .settlement = 3, .ownerPolity = kPlayer};
    food.workedTiles = {WorkedTile{HexCoord{1, -1}, 1, TileYield{.resource = 2, .totalFood = 3, .gold = 1}}};
    food.focusBonus = 1;
    food.foodStep = FoodStepResult{.outcome = 3,
                                   .foodProduced = 9,
                                   .consumption = 6,
                                   .netFood = 3,
                                   .storageCapacity = 40,
                                   .storedBefore = 38,
                                   .storedAfter = 0,
                                   .populationBefore = 150,
                                   .populationAfter = 160};
    // The result is taken by value because the vector returned by presented is gone at the end of
    // the statement.
    const auto resolved = std::get<presentation_v9::PresentationFoodResolved>(presented(state, food).at(0));
    EXPECT_EQ(resolved.outcome, 3);
    EXPECT_EQ(resolved.foodIncome, 9u);
    EXPECT_EQ(resolved.populationAfter, 160u);
    EXPECT_EQ(resolved.sustenanceBonus, 1u);
    EXPECT_EQ(resolved.storedBefore, 38u);
    ASSERT_EQ(resolved.workedTiles.size(), 1u);
    // The tile record is filled by position, and its order differs from the yield's: total food 3
    // and gold 1 come first, and the resource 2 goes last.
    EXPECT_EQ(resolved.workedTiles[0], (PresentationWorkedTile{HexCoord{1, -1}, 1, 3, 1, 0, 2}));

    HappinessChangedEvent happiness{.sequence = 5, .settlement = 3, .ownerPolity = kPlayer};
    // The preview is also filled by position. Its first, second, fourth and seventh values are the
    // ones read back below: 55, 67, 60 and 10.
    happiness.preview = SettlementHappinessPreview{55, 67, 5, 60, 1, 55, 10, 2, 0, 0, 0, 0};
    const auto changed =
        std::get<presentation_v9::PresentationHappinessChanged>(presented(state, happiness).at(0));
    EXPECT_EQ(changed.happinessBefore, 55);
    EXPECT_EQ(changed.target, 67);
    EXPECT_EQ(changed.happinessAfter, 60);
    EXPECT_EQ(changed.foodSecurity, 10);
}

// A caller must be able to keep showing its last good list after a failure. The output therefore
// has to keep the entry with sequence 99, even when the failure comes in generation 9, after the
// older ones have done their work.
TEST(PresentationEvents, AFailureAtAnyGenerationLeavesTheOutputUntouched) {
    const SimulationState state = test::midGameCampaign(22);
    const std::vector<DomainEvent> events = everyKindAboutThePlayer();
    const std::vector<presentation_v9::PresentationEvent> previous{
        presentation_v9::PresentationWorldGenerated{.sequence = 99}};
    for (int generation = 6; generation <= 9; ++generation) {
        std::vector<presentation_v9::PresentationEvent> out = previous;
        // The failure is armed again in each pass, just before the build it is meant for.
        presentation_detail::armBuildFailureForTesting(presentation_detail::BuildKind::Events, generation);
        EXPECT_EQ(presentation_v9::buildPresentationEvents(state, kPlayer, events, out),
                  PresentationBuildStatus::Failed)
            << generation;
        EXPECT_EQ(out, previous);
    }
}

} // namespace
} // namespace tavro
