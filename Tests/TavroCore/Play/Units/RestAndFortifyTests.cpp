/*
 * Sends rest and fortify orders to units of the mid-game state. One table lists refusals, each
 * with its reason and message, and requires that the state's bytes stay the same; the other lists
 * accepted posture changes and checks the unit, the single event and the sequence number. Accepted
 * orders use up all movement, which is why a unit cannot take both postures in one turn. The tests
 * lean on the fixture's units 9 and 10, so changing those means revisiting the tables.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>

namespace tavro::test {
namespace {

constexpr EntityId kPlayer = 1;
constexpr EntityId kRival = 2;
constexpr EntityId kReadyUnit = 9;       // the player's warband, posture none, movement 4
constexpr EntityId kSpentFortified = 10; // the rival's warband, fortified, no movement left

enum class Order { Rest, Fortify };

// Turns the table's enum into the matching payload, so that one test body can serve both orders.
Command orderCommand(Order order, EntityId issuer, EntityId unit) {
    if (order == Order::Rest) {
        return Command{issuer, RestPayload{unit}};
    }
    return Command{issuer, FortifyPayload{unit}};
}

// Gives the unit by reference, so the tables can edit the state through it.
Unit& unitOf(SimulationState& state, EntityId id) {
    Unit* unit = findUnit(state.units(), id);
    EXPECT_NE(unit, nullptr);
    return *unit;
}

struct PostureRefusal {
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // letters and digits.
    const char* name;
    Order order;
    EntityId issuer;
    EntityId unit;
    // Brings the fixture into the condition that is to be refused, before the order is sent.
    std::function<void(SimulationState&)> prepare;
    std::uint32_t reason;
    std::string message;
};

// Used where the fixture already meets the condition. An empty std::function would throw when
// called, so the table needs a real function here.
void nothing(SimulationState&) {}

class PostureRefusals : public ::testing::TestWithParam<PostureRefusal> {};

TEST_P(PostureRefusals, AreRefusedWithTheirReasonAndChangeNothing) {
    const PostureRefusal& c = GetParam();
    SimulationState state = midGameCampaign(kLatestGameplayRevision);
    c.prepare(state);
    // Taken after the preparation, so that its edits do not count as changes made by the order.
    const std::vector<std::uint8_t> before = state.writeCanonical();

    const CommandOutcome outcome = state.applyCommand(orderCommand(c.order, c.issuer, c.unit));

    ASSERT_TRUE(outcome.rejection.has_value());
    EXPECT_EQ(outcome.rejection->reason, c.reason);
    EXPECT_EQ(outcome.rejection->message, c.message);
    EXPECT_EQ(state.writeCanonical(), before);
    EXPECT_TRUE(state.domainEvents().empty());
}

// Unit 10 is both fortified and out of movement, yet a fortify order gives 28 and not 34: lack of
// movement is reported before an unchanged posture. The two cases for 34 therefore use unit 9,
// which still has movement. The rival orders its own unit 10, as the player would be refused with
// 27 or another reason first.
INSTANTIATE_TEST_SUITE_P(
    RestAndFortify, PostureRefusals,
    ::testing::Values(
        PostureRefusal{"MatchEnded", Order::Rest, kPlayer, kReadyUnit,
                       [](SimulationState& s) { s.matchOutcome() = kMatchPlayerWon; }, 33,
                       "the skirmish has ended; start a new match to issue gameplay commands"},
        PostureRefusal{"NoSuchUnit", Order::Fortify, kPlayer, 77, nothing, 26, "unit 77 does not exist"},
        PostureRefusal{"AnotherPolitysUnit", Order::Rest, kRival, kReadyUnit, nothing, 27,
                       "unit 9 is not owned by polity 2"},
        PostureRefusal{"RestWithoutMovement", Order::Rest, kRival, kSpentFortified, nothing, 28,
                       "unit 10 has no movement left to begin resting this turn"},
        PostureRefusal{"FortifyWithoutMovement", Order::Fortify, kRival, kSpentFortified, nothing, 28,
                       "unit 10 has no movement left to fortify this turn"},
        PostureRefusal{"RestWhileResting", Order::Rest, kPlayer, kReadyUnit,
                       [](SimulationState& s) { unitOf(s, kReadyUnit).posture = kPostureResting; }, 34,
                       "unit 9 is already resting"},
        PostureRefusal{"FortifyWhileFortified", Order::Fortify, kPlayer, kReadyUnit,
                       [](SimulationState& s) { unitOf(s, kReadyUnit).posture = kPostureFortified; }, 34,
                       "unit 9 is already fortified"},
        PostureRefusal{"EventSequenceAtItsEnd", Order::Fortify, kPlayer, kReadyUnit,
                       [](SimulationState& s) {
                           // An order records one event, and the number after it must still fit.
                           // At the maximum there is no next number, so the order is refused
                           // before the unit is touched.
                           s.nextDomainEventSequence() = std::numeric_limits<std::uint64_t>::max();
                       },
                       9, "domain event sequence is at its maximum and cannot advance"}),
    [](const ::testing::TestParamInfo<PostureRefusal>& info) { return std::string(info.param.name); });

struct PostureChange {
    const char* name;
    Order order;
    std::uint8_t postureBefore;
    std::uint8_t postureAfter;
};

class PostureChanges : public ::testing::TestWithParam<PostureChange> {};

// The starting posture is written straight into the unit, which keeps its movement. Reaching it by
// an order would spend that movement and the order under test would be refused.
TEST_P(PostureChanges, TakeAllMovementSetThePostureAndRecordBothPostures) {
    const PostureChange& c = GetParam();
    SimulationState state = midGameCampaign(kLatestGameplayRevision);
    unitOf(state, kReadyUnit).posture = c.postureBefore;
    // Sequence and location are read before the order, because the event must carry the number
    // that was next at that time and the place where the unit stood.
    const std::uint64_t sequence = state.nextDomainEventSequence();
    const HexCoord location = unitOf(state, kReadyUnit).location;

    const CommandOutcome outcome = state.applyCommand(orderCommand(c.order, kPlayer, kReadyUnit));

    ASSERT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
    EXPECT_EQ(outcome.createdEntity, 0u);
    EXPECT_EQ(unitOf(state, kReadyUnit).posture, c.postureAfter);
    EXPECT_EQ(unitOf(state, kReadyUnit).currentMovement, 0u);
    ASSERT_EQ(state.domainEvents().size(), 1u);
    const auto* event = std::get_if<UnitPostureEvent>(&state.domainEvents().front());
    ASSERT_NE(event, nullptr);
    // The whole event is compared, so a wrong value in a listed field fails. The healing of 15 and
    // the bonus of 25 are expected for both orders, whichever posture is taken.
    EXPECT_EQ(*event, (UnitPostureEvent{.sequence = sequence,
                                        .issuer = kPlayer,
                                        .unit = kReadyUnit,
                                        .location = location,
                                        .postureAfter = c.postureAfter,
                                        .postureBefore = c.postureBefore,
                                        .movementAfter = 0,
                                        .restingHealing = 15,
                                        .fortifiedBonus = 25}));
    EXPECT_EQ(state.nextDomainEventSequence(), sequence + 1);
    expectDecodesToSameBytes(state);
}

// Covers both orders from no posture and from the opposite one. Switching is allowed directly,
// without clearing the old posture first; what the refusals forbid is taking the posture the unit
// already has.
INSTANTIATE_TEST_SUITE_P(
    RestAndFortify, PostureChanges,
    ::testing::Values(PostureChange{"RestFromNone", Order::Rest, kPostureNone, kPostureResting},
                      PostureChange{"FortifyFromNone", Order::Fortify, kPostureNone, kPostureFortified},
                      PostureChange{"FortifyWhileResting", Order::Fortify, kPostureResting,
                                    kPostureFortified},
                      PostureChange{"RestWhileFortified", Order::Rest, kPostureFortified, kPostureResting}),
    [](const ::testing::TestParamInfo<PostureChange>& info) { return std::string(info.param.name); });

// Going from resting to fortified is a legal change in itself. Here it fails with 28 because the
// rest order has just taken all 4 movement.
TEST(RestAndFortify, AUnitThatRestedHasNoMovementLeftToFortify) {
    SimulationState state = midGameCampaign(kLatestGameplayRevision);
    ASSERT_FALSE(state.applyCommand(orderCommand(Order::Rest, kPlayer, kReadyUnit)).rejection);
    expectDecodesToSameBytes(state);

    const CommandOutcome fortify = state.applyCommand(orderCommand(Order::Fortify, kPlayer, kReadyUnit));

    ASSERT_TRUE(fortify.rejection.has_value());
    EXPECT_EQ(fortify.rejection->reason, 28u);
    EXPECT_EQ(fortify.rejection->message, "unit 9 has no movement left to fortify this turn");
}

} // namespace
} // namespace tavro::test
