/*
 * Covers the life of a retreat order: planning, checking, cancelling, firing when health falls to
 * the threshold, and removal once its formation is lost. The tests start from midGameCampaign and
 * mostly use one formation, kFormation. Orders are given through applyCommand; then health,
 * position or owner is edited by hand, so that checkRetreatTrigger and processRetreats can be
 * called directly without playing a battle. Orders are mostly compared after a trip through the
 * canonical bytes, which tests their storage along with the rules.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "Play/Movement/RouteFinding.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tavro::test {
namespace {

constexpr GameplayRevision kRetreatRevision = kLatestGameplayRevision;
// Retreat commands are refused with reason 58 under this revision, and the plan check answers
// RulesOff.
constexpr GameplayRevision kRevisionWithoutRetreat = 1;
constexpr EntityId kPlayer = 1;
constexpr EntityId kRival = 2;
constexpr EntityId kFormation = 9;       // the player's warband at (1, 0): health 100, movement 4
constexpr EntityId kRivalFormation = 10; // the rival's warband: health 73, no movement left
constexpr HexCoord kFallback{2, 0};      // a Land neighbour of the player's warband

// Gives a reference into the state's own unit list, so callers change the unit in place. The unit
// must still exist, and the reference should not be kept across a command that may alter the list.
Unit& unitOf(SimulationState& state, EntityId id) {
    Unit* unit = findUnit(state.units(), id);
    EXPECT_NE(unit, nullptr);
    return *unit;
}

// The orders as the state's bytes carry them.
std::vector<RetreatOrder> storedOrders(const SimulationState& state) {
    expectDecodesToSameBytes(state);
    // Reading a second state from the bytes means that an order field lost in writing would show
    // up in the comparison.
    return SimulationState::readCanonical(state.writeCanonical()).retreatOrders();
}

// The origin is the hex where the formation stands when the plan is made, (1, 0), and not
// something the command carries. The status is stored as a raw byte, hence the cast.
RetreatOrder plannedOrder(HexCoord destination, std::uint32_t threshold) {
    return RetreatOrder{.unit = kFormation,
                        .owner = kPlayer,
                        .origin = HexCoord{1, 0},
                        .destination = destination,
                        .threshold = threshold,
                        .status = static_cast<std::uint8_t>(RetreatStatus::Planned)};
}

// Leaves a Planned order to kFallback on a formation at health 100, so the threshold must lie
// between 1 and 99 to be accepted.
SimulationState campaignWithOrder(std::uint32_t threshold) {
    SimulationState state = midGameCampaign(kRetreatRevision);
    const CommandOutcome planned =
        state.applyCommand(Command{kPlayer, PlanRetreatPayload{kFormation, kFallback, threshold}});
    // The message is read only if the expectation fails, and in that case the rejection is
    // present.
    EXPECT_FALSE(planned.rejection.has_value()) << planned.rejection->message;
    return state;
}

// One refused command with its expected answer. The name ends up in the test's name, so it must be
// unique and made of letters, digits or underscores.
struct RetreatRefusal {
    const char* name;
    GameplayRevision revision;
    EntityId issuer;
    CommandPayload payload;
    // Runs on the fresh campaign before the command, to bring about a condition the campaign does
    // not have by itself.
    std::function<void(SimulationState&)> prepare;
    std::uint32_t reason;
    std::string message;
};

// Stands in for cases without preparation; calling an empty std::function would throw.
void nothing(SimulationState&) {}

const std::string kThresholdMessage = "Choose a retreat threshold above zero and below current health.";

class RetreatRefusals : public ::testing::TestWithParam<RetreatRefusal> {};

TEST_P(RetreatRefusals, AreRefusedWithTheirReasonAndChangeNothing) {
    const RetreatRefusal& c = GetParam();
    SimulationState state = midGameCampaign(c.revision);
    c.prepare(state);
    // Taken after prepare, so the edit made there is not mistaken for a change caused by the
    // refused command.
    const std::vector<std::uint8_t> before = state.writeCanonical();

    const CommandOutcome outcome = state.applyCommand(Command{c.issuer, CommandPayload{c.payload}});

    ASSERT_TRUE(outcome.rejection.has_value());
    EXPECT_EQ(outcome.rejection->reason, c.reason);
    EXPECT_EQ(outcome.rejection->message, c.message);
    EXPECT_EQ(state.writeCanonical(), before);
}

// Cases leave the rest of the command valid, so the expected reason comes from the one thing
// named. The formation has health 100, so the allowed thresholds are 1 to 99: 0 and 100 are the
// nearest refused values, and the largest unsigned value does not even fit the signed health type.
// At health 1 no whole number lies above zero and below health, so even threshold 1 is refused.
INSTANTIATE_TEST_SUITE_P(
    TacticalRetreat, RetreatRefusals,
    ::testing::Values(
        RetreatRefusal{"PlanAfterTheMatchEnded", kRetreatRevision, kPlayer,
                       PlanRetreatPayload{kFormation, kFallback, 40},
                       [](SimulationState& s) { s.matchOutcome() = kMatchPlayerWon; }, 33,
                       "the skirmish has ended; start a new match to issue gameplay commands"},
        RetreatRefusal{"PlanWithoutTheRules", kRevisionWithoutRetreat, kPlayer,
                       PlanRetreatPayload{kFormation, kFallback, 40}, nothing, 58,
                       "Planned retreat requires a new tactical-retreat campaign."},
        RetreatRefusal{"CancelWithoutTheRules", kRevisionWithoutRetreat, kPlayer,
                       CancelRetreatPayload{kFormation}, nothing, 58,
                       "Planned retreat requires a new tactical-retreat campaign."},
        RetreatRefusal{"PlanForNoUnit", kRetreatRevision, kPlayer, PlanRetreatPayload{77, kFallback, 40},
                       nothing, 26, "Retreat unit no longer exists."},
        RetreatRefusal{"CancelForNoUnit", kRetreatRevision, kPlayer, CancelRetreatPayload{77}, nothing, 26,
                       "Retreat unit no longer exists."},
        RetreatRefusal{"PlanForAnotherPolitysUnit", kRetreatRevision, kRival,
                       PlanRetreatPayload{kFormation, kFallback, 40}, nothing, 27,
                       "Choose one of your own formations."},
        RetreatRefusal{"CancelForAnotherPolitysUnit", kRetreatRevision, kPlayer,
                       CancelRetreatPayload{kRivalFormation}, nothing, 27,
                       "Choose one of your own formations."},
        RetreatRefusal{"ThresholdEqualToHealth", kRetreatRevision, kPlayer,
                       PlanRetreatPayload{kFormation, kFallback, 100}, nothing, 70, kThresholdMessage},
        RetreatRefusal{"ThresholdZero", kRetreatRevision, kPlayer,
                       PlanRetreatPayload{kFormation, kFallback, 0}, nothing, 70, kThresholdMessage},
        RetreatRefusal{"ThresholdAboveAnyHealth", kRetreatRevision, kPlayer,
                       PlanRetreatPayload{kFormation, kFallback, std::numeric_limits<std::uint32_t>::max()},
                       nothing, 70, kThresholdMessage},
        RetreatRefusal{"UnitAtHealthOne", kRetreatRevision, kPlayer,
                       PlanRetreatPayload{kFormation, kFallback, 1},
                       [](SimulationState& s) { unitOf(s, kFormation).health = 1; }, 70, kThresholdMessage}),
    [](const ::testing::TestParamInfo<RetreatRefusal>& info) { return std::string(info.param.name); });

TEST(TacticalRetreat, APlanIsStoredAtTheUnitsHexAndASecondPlanReplacesIt) {
    SimulationState state = campaignWithOrder(40);
    EXPECT_EQ(storedOrders(state), std::vector{plannedOrder(kFallback, 40)});

    // The second plan changes both destination and threshold. Comparing with a list of one shows
    // that it took the first order's place instead of being added beside it.
    const HexCoord elsewhere{1, 1};
    const CommandOutcome again =
        state.applyCommand(Command{kPlayer, PlanRetreatPayload{kFormation, elsewhere, 60}});

    ASSERT_FALSE(again.rejection.has_value()) << again.rejection->message;
    EXPECT_EQ(storedOrders(state), std::vector{plannedOrder(elsewhere, 60)});
    EXPECT_TRUE(state.domainEvents().empty());
}

// Cancelling is accepted whether or not an order exists. The snapshot is taken between the two
// cancels, so it is the second one that must leave the bytes alone.
TEST(TacticalRetreat, CancellingRemovesTheOrderAndCancellingWithoutOneChangesNothing) {
    SimulationState state = campaignWithOrder(40);
    ASSERT_FALSE(state.applyCommand(Command{kPlayer, CancelRetreatPayload{kFormation}}).rejection);
    EXPECT_TRUE(storedOrders(state).empty());

    const std::vector<std::uint8_t> before = state.writeCanonical();
    ASSERT_FALSE(state.applyCommand(Command{kPlayer, CancelRetreatPayload{kFormation}}).rejection);
    EXPECT_EQ(state.writeCanonical(), before);
}

// One question to checkRetreatPlan and the two answers expected: status names the obstacle, and
// routeStatus is the raw byte of the route search.
struct PlanCheckCase {
    const char* name;
    GameplayRevision revision;
    EntityId issuer;
    EntityId unit;
    HexCoord destination;
    std::uint32_t threshold;
    RetreatPlanStatus status;
    std::uint8_t routeStatus;
};

class PlanChecks : public ::testing::TestWithParam<PlanCheckCase> {};

TEST_P(PlanChecks, NameWhatStandsInTheWay) {
    const PlanCheckCase& c = GetParam();
    // The state is const, so asking about a plan cannot store an order or move the unit.
    const SimulationState state = midGameCampaign(c.revision);

    const RetreatPlanCheck check = state.checkRetreatPlan(c.issuer, c.unit, c.destination, c.threshold);

    EXPECT_EQ(check.status, static_cast<std::uint8_t>(c.status));
    EXPECT_EQ(check.routeStatus, c.routeStatus);
    // The check hands its arguments back in the result, for refused plans as well as valid ones.
    EXPECT_EQ(check.issuer, c.issuer);
    EXPECT_EQ(check.unit, c.unit);
    EXPECT_EQ(check.destination, c.destination);
    EXPECT_EQ(check.threshold, c.threshold);
}

// The route byte expected when an earlier check, such as the owner or the threshold, already fails
// and no route result is given.
constexpr std::uint8_t kNoPlanYet = 1;
// The largest value can be negated without overflow, which the smallest could not, so the pair
// below is a well-formed coordinate far off the map.
constexpr std::int32_t kFarAway = std::numeric_limits<std::int32_t>::max();

// The first four cases stop before a route result exists. The last three pass those checks and
// differ only in the destination: the unit's own hex, a hex off the map, and the Land neighbour
// that can be reached.
INSTANTIATE_TEST_SUITE_P(
    TacticalRetreat, PlanChecks,
    ::testing::Values(PlanCheckCase{"RulesOff", kRevisionWithoutRetreat, kPlayer, kFormation, kFallback, 40,
                                    RetreatPlanStatus::RulesOff, kNoPlanYet},
                      PlanCheckCase{"NoSuchUnit", kRetreatRevision, kPlayer, 77, kFallback, 40,
                                    RetreatPlanStatus::NoSuchUnit, kNoPlanYet},
                      PlanCheckCase{"AnotherPolitysUnit", kRetreatRevision, kRival, kFormation, kFallback, 40,
                                    RetreatPlanStatus::NotTheIssuersUnit, kNoPlanYet},
                      PlanCheckCase{"ThresholdAtHealth", kRetreatRevision, kPlayer, kFormation, kFallback,
                                    100, RetreatPlanStatus::ThresholdOutOfRange, kNoPlanYet},
                      PlanCheckCase{"OwnHex", kRetreatRevision, kPlayer, kFormation, HexCoord{1, 0}, 40,
                                    RetreatPlanStatus::NoFallbackRoute,
                                    static_cast<std::uint8_t>(RouteStatus::AlreadyThere)},
                      PlanCheckCase{"OffTheMap", kRetreatRevision, kPlayer, kFormation,
                                    HexCoord{kFarAway, -kFarAway}, 40, RetreatPlanStatus::NoFallbackRoute,
                                    static_cast<std::uint8_t>(RouteStatus::DestinationUnknown)},
                      PlanCheckCase{"Reachable", kRetreatRevision, kPlayer, kFormation, kFallback, 40,
                                    RetreatPlanStatus::Valid, static_cast<std::uint8_t>(RouteStatus::Found)}),
    [](const ::testing::TestParamInfo<PlanCheckCase>& info) { return std::string(info.param.name); });

TEST(TacticalRetreat, AValidPlanCarriesTheMovesCostAndWhatItLeaves) {
    const SimulationState state = midGameCampaign(kRetreatRevision);

    const RetreatPlanCheck check = state.checkRetreatPlan(kPlayer, kFormation, kFallback, 40);

    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(check.location, (HexCoord{1, 0}));
    EXPECT_GT(check.routeCost, 0u);
    // The formation has 4 movement, so cost and remainder must add up to 4: a route costing 1
    // would leave 3.
    EXPECT_EQ(check.routeCost + check.movementLeft, 4u);
}

// healthAfter is written to the unit, while healthBefore is handed to the trigger, which needs
// both to tell whether this blow did the damage.
struct TriggerCase {
    const char* name;
    std::int32_t healthBefore;
    std::int32_t healthAfter;
    bool fires;
};

class Triggers : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(Triggers, FireOnlyWhenTheBlowBringsTheFormationToItsThreshold) {
    const TriggerCase& c = GetParam();
    SimulationState state = campaignWithOrder(40);
    // Stands in for the damage of an attack; the trigger has to be called after the new health is
    // in place.
    unitOf(state, kFormation).health = c.healthAfter;

    state.checkRetreatTrigger(kFormation, c.healthBefore);

    const std::vector<RetreatOrder> orders = storedOrders(state);
    ASSERT_EQ(orders.size(), 1u);
    // The order stays in the list after firing and only its status changes. The location check
    // then ties the status to a real move: the unit is on the fallback hex exactly when the order
    // fired.
    EXPECT_EQ(orders.front().status,
              static_cast<std::uint8_t>(c.fires ? RetreatStatus::Retreated : RetreatStatus::Planned));
    EXPECT_EQ(unitOf(state, kFormation).location == kFallback, c.fires);
    expectDecodesToSameBytes(state);
}

TEST(TacticalRetreat, AFormationPushedOffItsOriginStaysBlockedAndAMoveAfterARetreatRemovesTheOrder) {
    SimulationState pushed = campaignWithOrder(40);
    const HexCoord origin = unitOf(pushed, kFormation).location;
    // The order still names (1, 0) as its origin while the unit now stands on (2, 0). Health 30 is
    // below the threshold of 40, so the trigger applies, but the order ends as Blocked and the
    // unit stays where it is.
    unitOf(pushed, kFormation).location = kFallback;
    unitOf(pushed, kFormation).health = 30;
    pushed.checkRetreatTrigger(kFormation, 100);
    // Moved by hand, not by the rules, so only the order is looked at.
    ASSERT_EQ(pushed.retreatOrders().size(), 1u);
    EXPECT_EQ(pushed.retreatOrders().front().status, static_cast<std::uint8_t>(RetreatStatus::Blocked));
    EXPECT_EQ(unitOf(pushed, kFormation).location, kFallback);

    SimulationState retreated = campaignWithOrder(40);
    unitOf(retreated, kFormation).health = 30;
    retreated.checkRetreatTrigger(kFormation, 100);
    ASSERT_EQ(storedOrders(retreated).size(), 1u);
    // Movement is filled up again so that the move back to the origin cannot be refused for lack
    // of it.
    unitOf(retreated, kFormation).currentMovement = unitKindMovement(unitOf(retreated, kFormation).kind);
    const CommandOutcome back =
        retreated.applyCommand(Command{kPlayer, MoveUnitPayload{.unit = kFormation, .destination = origin}});
    ASSERT_FALSE(back.rejection.has_value()) << back.rejection->message;
    EXPECT_TRUE(storedOrders(retreated).empty());
}

// The threshold is 40. A fall to 41 leaves the order waiting, and a fall to exactly 40 fires it,
// so the bound is inclusive. Going from 40 to 40 does not fire: being at the threshold is not
// enough without a loss of health.
INSTANTIATE_TEST_SUITE_P(TacticalRetreat, Triggers,
                         ::testing::Values(TriggerCase{"AboveTheThreshold", 100, 41, false},
                                           TriggerCase{"ExactlyAtTheThreshold", 100, 40, true},
                                           TriggerCase{"BelowTheThreshold", 100, 12, true},
                                           TriggerCase{"NotHurtByThisAttack", 40, 40, false}),
                         [](const ::testing::TestParamInfo<TriggerCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TacticalRetreat, AFiredOrderDoesNotFireAgain) {
    SimulationState state = campaignWithOrder(40);
    unitOf(state, kFormation).health = 30;
    state.checkRetreatTrigger(kFormation, 100);
    const std::vector<RetreatOrder> fired = storedOrders(state);

    // A further blow from 30 to 10 must leave the whole order as it was, including its Retreated
    // status.
    unitOf(state, kFormation).health = 10;
    state.checkRetreatTrigger(kFormation, 30);

    EXPECT_EQ(storedOrders(state), fired);
}

// A way for the player to lose the formation. The edit is made directly on the state, so the order
// is still in the list when the processing starts.
struct LostFormation {
    const char* name;
    std::function<void(SimulationState&)> lose;
};

class LostFormations : public ::testing::TestWithParam<LostFormation> {};

TEST_P(LostFormations, LoseTheirOrdersInTheProcessingAndNothingFires) {
    SimulationState state = campaignWithOrder(40);
    GetParam().lose(state);

    // The processing comes first and drops the order. The trigger then runs without one and, in
    // the destroyed case, with an id that no longer names a unit; it has to cope with both.
    state.processRetreats();
    state.checkRetreatTrigger(kFormation, 100);

    EXPECT_TRUE(state.retreatOrders().empty());
}

INSTANTIATE_TEST_SUITE_P(TacticalRetreat, LostFormations,
                         ::testing::Values(LostFormation{"Destroyed",
                                                         [](SimulationState& s) {
                                                             std::erase_if(s.units(), [](const Unit& u) {
                                                                 return u.id == kFormation;
                                                             });
                                                         }},
                                           LostFormation{"Captured",
                                                         [](SimulationState& s) {
                                                             // The unit survives but no longer belongs to the
                                                             // order's owner. Health 20 is below the threshold of
                                                             // 40, so an order left behind would have had cause
                                                             // to fire.
                                                             Unit& unit = unitOf(s, kFormation);
                                                             unit.ownerPolity = kRival;
                                                             unit.health = 20;
                                                         }}),
                         [](const ::testing::TestParamInfo<LostFormation>& info) {
                             return std::string(info.param.name);
                         });

// An order that has already fired is kept as long as its formation stands under the same owner;
// the processing removes orders for lost formations, not finished ones.
TEST(TacticalRetreat, TheProcessingKeepsTheOrdersOfStandingFormationsUnchanged) {
    SimulationState state = campaignWithOrder(40);
    unitOf(state, kFormation).health = 30;
    state.checkRetreatTrigger(kFormation, 100);
    const std::vector<RetreatOrder> fired = storedOrders(state);

    state.processRetreats();

    EXPECT_EQ(storedOrders(state), fired);
}

// Same loss as the destroyed case above, but the clean-up is reached through an ordinary end of
// turn instead of a direct call to processRetreats.
TEST(TacticalRetreat, TheEndOfTurnDropsTheOrderOfADestroyedFormation) {
    SimulationState state = campaignWithOrder(40);
    std::erase_if(state.units(), [](const Unit& u) { return u.id == kFormation; });

    const CommandOutcome ended = state.applyCommand(Command{kPlayer, EndTurnPayload{}});

    ASSERT_FALSE(ended.rejection.has_value()) << ended.rejection->message;
    EXPECT_TRUE(storedOrders(state).empty());
}

} // namespace
} // namespace tavro::test

namespace tavro::test {
namespace {

// Ties the plan's refusal to the one a plain move would get, without fixing codes or texts here,
// so the two cannot drift apart. Threshold 40 is valid at health 100, which leaves the destination
// as the only cause.
TEST(TacticalRetreat, AFallbackTheUnitCannotMoveToIsRefusedWithTheMovesOwnReason) {
    SimulationState state = midGameCampaign(kRetreatRevision);
    const HexCoord here = unitOf(state, kFormation).location;
    const HexCoord farAway{std::numeric_limits<std::int32_t>::max(), 0};
    for (const HexCoord fallback : {here, farAway}) {
        const std::optional<CommandRejection> move =
            state.validateMoveUnit(kPlayer, MoveUnitPayload{.unit = kFormation, .destination = fallback});
        // Without this the comparison below would also pass if both were accepted, since two empty
        // optionals are equal.
        ASSERT_TRUE(move.has_value());
        const std::optional<CommandRejection> plan =
            state.validatePlanRetreat(kPlayer, PlanRetreatPayload{kFormation, fallback, 40});
        EXPECT_EQ(plan, move) << fallback.q << "," << fallback.r;
    }
}

} // namespace
} // namespace tavro::test
