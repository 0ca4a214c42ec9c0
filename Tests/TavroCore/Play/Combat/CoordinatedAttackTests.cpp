/*
 * Tests an assault in which up to three frontline and two support formations strike one target in
 * turn. The scenes start from assaultCampaign, which sets the player's formations around a rival
 * Spearline, and vary it by moving, weakening or fortifying units. A refusal table checks that
 * validation, preview and command agree and change nothing, and two tests beside it show that the
 * single attacks behind its subtler rows are valid. The remaining tests check the preview's
 * figures for different approaches, and that applying an order yields the previewed strikes, also
 * when the target falls early or a city changes hands.
 */
#include "Support/CombatFixtures.h"
#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "State/CoordinatedForecast.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavro::test {
namespace {

// Rows of the refusal table name their revision themselves; the other tests run on the latest
// rules.
constexpr GameplayRevision kAssaultRevision = kLatestGameplayRevision;
constexpr EntityId kPlayer = kCombatPlayer;
constexpr EntityId kRival = kCombatRival;

// The rival's formation stands at the target; the player's close in from three sides and from range.
constexpr HexCoord kTarget{-2, 3};
// These three hexes are distinct neighbours of (-2, 3), so Warbands on all of them approach from
// three sectors.
constexpr HexCoord kEast{-1, 3};
constexpr HexCoord kNorthEast{-1, 2};
constexpr HexCoord kNorth{-2, 2};
constexpr HexCoord kTwoAway{0, 3};
// Distance 4 from the target, one past the Archer's reach of 1-3.
constexpr HexCoord kFourAway{2, 3};
constexpr HexCoord kTwoAwayWest{-4, 3};

// Ids matter for the order of strikes: within the frontline and within the support the lower one
// goes first. Warbands 13, 15 and 17 strike in that order, and Archer 19 goes before Archer 23.
constexpr EntityId kDefender = 20;
constexpr EntityId kWarbandA = 13;
constexpr EntityId kWarbandB = 15;
constexpr EntityId kWarbandC = 17;
constexpr EntityId kArcher = 19;
constexpr EntityId kFarArcher = 23;
constexpr EntityId kSlingerA = 27;
constexpr EntityId kSlingerB = 28;

// Warbands on their hexes, an Archer two hexes off and one out of reach, two Slingers, and the rival's
// Spearline on the target.
SimulationState assaultCampaign(GameplayRevision revision = kAssaultRevision, HexCoord a = kEast,
                                HexCoord b = kNorthEast, HexCoord c = kNorth) {
    // Units are placed in ascending id, from 13 to 28. The hexes a, b and c may coincide: the
    // approach tests put two or three Warbands on the same one.
    SimulationState state = combatCampaign(revision);
    placeUnit(state, kWarbandA, kPlayer, UnitKind::Warband, a);
    placeUnit(state, kWarbandB, kPlayer, UnitKind::Warband, b);
    placeUnit(state, kWarbandC, kPlayer, UnitKind::Warband, c);
    placeUnit(state, kArcher, kPlayer, UnitKind::Archer, kTwoAway);
    placeUnit(state, kDefender, kRival, UnitKind::Spearline, kTarget);
    placeUnit(state, kFarArcher, kPlayer, UnitKind::Archer, kFourAway);
    placeUnit(state, kSlingerA, kPlayer, UnitKind::Slingers, kTwoAwayWest);
    placeUnit(state, kSlingerB, kPlayer, UnitKind::Slingers, kTwoAwayWest);
    return state;
}

// Builds an order from its slots, three for the frontline and two for support, where 0 marks an
// empty slot. Empty slots may stand anywhere, as in {0, kArcher}.
CoordinatedAttack order(std::array<EntityId, 3> frontline, std::array<EntityId, 2> support = {},
                        HexCoord target = kTarget) {
    return CoordinatedAttack{.target = target, .frontline = frontline, .support = support};
}

// Four formations in five slots. The Archer strikes first because it is support, although its id
// is the highest of the four.
const CoordinatedAttack kFullAssault = order({kWarbandA, kWarbandB, kWarbandC}, {kArcher, 0});

// Collects the attack events from index from onwards in the order of the history and passes over
// other kinds of event. Callers take from as the size of the history before the command, so the
// result holds that command's attacks alone, and is empty if it made none.
std::vector<AttackResolvedEvent> attacksSince(const SimulationState& state, std::size_t from) {
    std::vector<AttackResolvedEvent> attacks;
    for (std::size_t i = from; i < state.domainEvents().size(); ++i) {
        if (const auto* attack = std::get_if<AttackResolvedEvent>(&state.domainEvents()[i])) {
            attacks.push_back(*attack);
        }
    }
    return attacks;
}

// Keeps the zero entries, so a comparison covers the unused places at the end of the forecast's
// five strikes as well as the order of the used ones.
std::vector<EntityId> strikeUnits(const CoordinatedForecast& forecast) {
    std::vector<EntityId> units;
    for (const CoordinatedStrike& strike : forecast.strikes) {
        units.push_back(strike.unit);
    }
    return units;
}

// One refused assault: prepare alters a fresh assaultCampaign of the given revision before the
// order is tried.
struct AssaultRefusal {
    const char* name;
    GameplayRevision revision;
    EntityId issuer;
    CoordinatedAttack order;
    std::function<void(SimulationState&)> prepare;
    std::uint32_t reason;
    std::string message;
};

// Fills prepare in rows that need no change. The test calls prepare without checking it, and an
// empty std::function would throw.
void nothing(SimulationState&) {}

// The rival's Archer garrisons its city; the player's first Archer, two hexes off and nearly spent, is
// the only one of its formations that sees the city, and the second stands three hexes off.
void archerSeesForTheOther(SimulationState& s) {
    placeUnit(s, 30, kRival, UnitKind::Archer, kRivalCityHex);
    unitIn(s, kArcher).location = kBombardHex;
    unitIn(s, kArcher).health = 5;
    // The city lies at (4, -2), so from (1, -1) it is 3 hexes away: within this Archer's reach,
    // but seen through the other one.
    unitIn(s, kFarArcher).location = HexCoord{1, -1};
}

// Both texts go with reason 69, as does the one for an empty order, so in those rows it is the
// message that tells the broken rule.
const std::string kSlots = "choose adjacent frontline formations and ranged support in their proper slots";
const std::string kOnce = "a formation may participate only once";
constexpr std::uint64_t kLastSequence = std::numeric_limits<std::uint64_t>::max();

class AssaultRefusals : public ::testing::TestWithParam<AssaultRefusal> {};

TEST_P(AssaultRefusals, AreRefusedWithTheirReasonPreviewNothingAndChangeNothing) {
    const AssaultRefusal& c = GetParam();
    SimulationState state = assaultCampaign(c.revision);
    c.prepare(state);
    // Taken after prepare, which changes the state itself.
    const std::vector<std::uint8_t> before = state.writeCanonical();

    const std::optional<CommandRejection> validated = state.validateCoordinatedAttack(c.issuer, c.order);
    ASSERT_TRUE(validated.has_value());
    EXPECT_EQ(validated->reason, c.reason);
    EXPECT_EQ(validated->message, c.message);
    // The preview must be empty even where the obstacle appears only after a strike has been
    // worked out, as when sight is lost mid-assault.
    EXPECT_FALSE(state.previewCoordinatedAttack(c.issuer, c.order).has_value());

    const CommandOutcome outcome = state.applyCommand(Command{c.issuer, c.order});
    ASSERT_TRUE(outcome.rejection.has_value());
    EXPECT_EQ(*outcome.rejection, *validated);
    // Strikes resolved before the refusal may leave no trace, so a failed assault is all or
    // nothing.
    EXPECT_EQ(state.writeCanonical(), before);
}

// The reasons arise at three levels: the order as a whole (3, 58, 33 and, for no formation, 69),
// the place of a single formation (69, 26, 27), and the strikes themselves (29, 60, 20, 9). In
// SupportOutOfReach, for example, Archer 23 at (2, 3) is a proper support formation, but it stands
// four hexes from (-2, 3) and its own attack reaches three.
INSTANTIATE_TEST_SUITE_P(
    CoordinatedAttack, AssaultRefusals,
    ::testing::Values(
        AssaultRefusal{"IssuerIsNoPolity", kAssaultRevision, 77, kFullAssault, nothing, 3,
                       "coordinated attack requires an existing polity"},
        AssaultRefusal{"BeforeOrganizedWarfare", 12, kPlayer, kFullAssault, nothing, 58,
                       "coordinated attacks require organized warfare rules"},
        AssaultRefusal{"AfterTheMatchEnded", kAssaultRevision, kPlayer, kFullAssault,
                       [](SimulationState& s) { s.matchOutcome() = kMatchPlayerWon; }, 33,
                       "the skirmish has ended; start a new match to issue gameplay commands"},
        AssaultRefusal{"NoFormation", kAssaultRevision, kPlayer, order({0, 0, 0}), nothing, 69,
                       "select at least one formation"},
        AssaultRefusal{"SameFrontlineTwice", kAssaultRevision, kPlayer, order({kWarbandA, 0, kWarbandA}),
                       nothing, 69, kOnce},
        AssaultRefusal{"FrontlineAlsoInSupport", kAssaultRevision, kPlayer,
                       order({kWarbandA, 0, 0}, {0, kWarbandA}), nothing, 69, kOnce},
        AssaultRefusal{"ArcherInFrontline", kAssaultRevision, kPlayer, order({kWarbandA, kArcher, 0}),
                       nothing, 69, kSlots},
        AssaultRefusal{"WarbandInSupport", kAssaultRevision, kPlayer, order({0, 0, 0}, {kWarbandB, 0}),
                       nothing, 69, kSlots},
        // Payload coordinates are any 32-bit values; distances to them are taken without wrapping.
        AssaultRefusal{
            "TargetAtTheCoordinateLimits", kAssaultRevision, kPlayer,
            order({kWarbandA, 0, 0}, {},
                  {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}),
            nothing, 69, kSlots},
        AssaultRefusal{"FrontlineTwoHexesAway", kAssaultRevision, kPlayer, order({kWarbandA, 0, 0}),
                       [](SimulationState& s) { unitIn(s, kWarbandA).location = kTwoAway; }, 69, kSlots},
        // Frontline places are checked before support places, whatever their numbers.
        AssaultRefusal{"FrontlineBeforeSupport", kAssaultRevision, kPlayer, order({0, 0, kArcher}, {99, 0}),
                       nothing, 69, kSlots},
        AssaultRefusal{"MissingFormation", kAssaultRevision, kPlayer, order({kWarbandA, 0, 0}, {0, 99}),
                       nothing, 26, "a selected formation no longer exists"},
        AssaultRefusal{"RivalsFormation", kAssaultRevision, kPlayer, order({kDefender, 0, 0}), nothing, 27,
                       "every selected formation must belong to the issuer"},
        // Each formation's own attack must be valid; its refusal is the assault's.
        AssaultRefusal{"SupportOutOfReach", kAssaultRevision, kPlayer,
                       order({kWarbandA, 0, 0}, {kFarArcher, 0}), nothing, 29,
                       "attack target (-2, 3) is beyond the reach 1-3 of unit 23 at (2, 3)"},
        AssaultRefusal{
            "NoFormationCanHurt", kAssaultRevision, kPlayer, order({0, 0, 0}, {kSlingerA, kSlingerB}),
            [](SimulationState& s) {
                // Both Slingers have to be harmless, since the refusal speaks of none of the
                // formations being able to do damage.
                unitIn(s, kSlingerA).health = 1;
                unitIn(s, kSlingerB).health = 1;
                unitIn(s, kDefender).posture = kPostureFortified;
            },
            60, "none of these formations can damage the selected target"},
        // The first Archer falls to the garrison's answer, and with it the sight of the city the
        // second Archer fired by: the assault stops there and nothing of its first strike remains.
        AssaultRefusal{"SightLostMidAssault", kAssaultRevision, kPlayer,
                       order({0, 0, 0}, {kArcher, kFarArcher}, kRivalCityHex), archerSeesForTheOther, 20,
                       "attack target (4, -2) is not currently visible to polity 1"},
        // Each attack alone still fits; two strikes with their interception reserve do not.
        AssaultRefusal{
            "TooFewEventsForEveryStrike", kAssaultRevision, kPlayer, order({kWarbandA, kWarbandB, 0}),
            [](SimulationState& s) {
                // With R as the reserved capacity, 7 + R events are left. One strike needs 6 + R
                // and would pass; two ask for 2 * (6 + R). If R is 130, that is 137 left against
                // 136 for one strike and 272 for two.
                s.nextDomainEventSequence() = kLastSequence - 6 - s.reservedEventCapacity() - 1;
            },
            9, "not enough event capacity for the complete assault"}),
    [](const ::testing::TestParamInfo<AssaultRefusal>& info) { return std::string(info.param.name); });

TEST(CoordinatedAttack, HarmlessFormationsReallyDealNothingAlone) {
    // The precondition of the refusal above: each Slinger's attack alone is valid and deals 0.
    SimulationState state = assaultCampaign();
    // Slinger A stands for both: in the refused row B has the same kind, hex and health.
    unitIn(state, kSlingerA).health = 1;
    unitIn(state, kDefender).posture = kPostureFortified;
    const std::optional<AttackForecast> alone =
        state.forecastAttack(kPlayer, AttackPayload{kSlingerA, kTarget});
    // A harmless attack made alone still gets a forecast, because damage 0 is a result and not a
    // refusal. It is the assault as a whole that reason 60 turns down.
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(alone->damage, 0);
}

TEST(CoordinatedAttack, TheSightIsLostOnlyByTheFirstStrike) {
    // The precondition of the mid-assault refusal above: both attacks are valid before the assault, and
    // the first Archer dies of the garrison's answer.
    SimulationState state = assaultCampaign();
    archerSeesForTheOther(state);
    // At this point Archer 19 is alive and sees the city, so Archer 23 has a valid attack of its
    // own.
    EXPECT_FALSE(state.validateAttack(kPlayer, AttackPayload{kFarArcher, kRivalCityHex}).has_value());
    const std::optional<AttackForecast> first =
        state.forecastAttack(kPlayer, AttackPayload{kArcher, kRivalCityHex});
    ASSERT_TRUE(first.has_value());
    // The first strike has to do some damage, or the assault could be refused as harmless and the
    // loss of sight would not be what is tested.
    EXPECT_GT(first->damage, 0);
    EXPECT_TRUE(first->attackerDestroyed);
}

TEST(CoordinatedAttack, EventCapacityForEveryStrikeIsEnough) {
    SimulationState state = assaultCampaign();
    // Leaves exactly two strikes' worth of events, each strike with a reserve of its own: 272 if
    // the reserve is 130.
    state.nextDomainEventSequence() = kLastSequence - 2 * (6 + state.reservedEventCapacity());
    const CommandOutcome outcome = state.applyCommand(Command{kPlayer, order({kWarbandA, kWarbandB, 0})});
    // GoogleTest evaluates the streamed text only when the expectation fails, and then there is a
    // rejection to dereference.
    EXPECT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
}

// One arrangement of the three Warbands on a, b and c with the figures the preview must show.
// Sectors count the distinct frontline hexes: three earn the bonus, and two are enough to deny a
// fortified defender its brace. For an unfortified defender braceDenied stays false, as there is
// no brace to deny.
struct Approach {
    const char* name;
    HexCoord a, b, c;
    bool fortified;
    std::uint8_t sectors;
    std::uint8_t bonus;
    bool braceDenied;
    // The figures fit a bonus of 15 per cent rounded down: 10 * 1.15 = 11.5 gives 11, and 8 * 1.15
    // = 9.2 gives 9.
    std::uint32_t warbandAttack; // full-health Warband 10, 11 with the bonus
    std::uint32_t archerAttack;  // full-health Archer 8, 9 with the bonus
    std::uint32_t firstWarbandDefense;
};

class Approaches : public ::testing::TestWithParam<Approach> {};

TEST_P(Approaches, CountSectorsPerHexAndGiveEveryStrikeTheBonusAndTheFlank) {
    const Approach& c = GetParam();
    SimulationState state = assaultCampaign(kAssaultRevision, c.a, c.b, c.c);
    unitIn(state, kDefender).posture = c.fortified ? kPostureFortified : kPostureNone;

    const std::optional<CoordinatedForecast> forecast = state.previewCoordinatedAttack(kPlayer, kFullAssault);

    ASSERT_TRUE(forecast.has_value());
    // The Archer's hex is not counted as a sector: with all Warbands on kEast the result is 1,
    // although the Archer stands elsewhere.
    EXPECT_EQ(forecast->approachSectors, c.sectors);
    EXPECT_EQ(forecast->attackBonus, c.bonus);
    EXPECT_EQ(forecast->braceDenied, c.braceDenied);
    // Counts the chosen formations, whether or not they share a hex, and leaves out the empty
    // slot.
    EXPECT_EQ(forecast->formationCount, 4);
    EXPECT_EQ(forecast->targetUnit, kDefender);
    EXPECT_EQ(forecast->targetSettlement, 0u);
    // Support comes first, then the Warbands by id; the closing 0 is the unused fifth entry.
    EXPECT_EQ(strikeUnits(*forecast), (std::vector<EntityId>{kArcher, kWarbandA, kWarbandB, kWarbandC, 0}));
    for (const CoordinatedStrike& strike : forecast->strikes) {
        if (strike.unit == 0) {
            continue;
        }
        // The strengths compared next belong to a strike that was made, so another outcome ends
        // the test here.
        ASSERT_EQ(strike.outcome, StrikeOutcome::Struck) << strike.unit;
        // An earned bonus goes to the supporting Archer too, although it adds no sector itself.
        EXPECT_EQ(strike.forecast.attackStrength, strike.unit == kArcher ? c.archerAttack : c.warbandAttack)
            << strike.unit;
    }
    // The Archer has hurt the Spearline to 12 effective strength; a holding brace makes it 15.
    EXPECT_EQ(forecast->strikes[1].forecast.defenseStrength, c.firstWarbandDefense);
}

// TwoOnOneHexBraced separates the two thresholds: kEast, kEast and kNorth make two sectors, enough
// to deny the brace (defense 12, not 15) but not to earn the bonus, so the attacks stay at 10 and
// 8. With all three Warbands on kEast the brace holds and the first of them meets 15.
INSTANTIATE_TEST_SUITE_P(
    CoordinatedAttack, Approaches,
    ::testing::Values(Approach{"ThreeHexes", kEast, kNorthEast, kNorth, false, 3, 15, false, 11, 9, 12},
                      Approach{"ThreeHexesBraced", kEast, kNorthEast, kNorth, true, 3, 15, true, 11, 9, 12},
                      Approach{"TwoOnOneHexBraced", kEast, kEast, kNorth, true, 2, 0, true, 10, 8, 12},
                      Approach{"AllOnOneHexBraced", kEast, kEast, kEast, true, 1, 0, false, 10, 8, 15},
                      Approach{"AllOnOneHex", kEast, kEast, kEast, false, 1, 0, false, 10, 8, 12}),
    [](const ::testing::TestParamInfo<Approach>& info) { return std::string(info.param.name); });

TEST(CoordinatedAttack, ApplyingDoesWhatThePreviewShowedInStrikeOrder) {
    SimulationState state = assaultCampaign();
    const std::vector<std::uint8_t> before = state.writeCanonical();
    const std::optional<CoordinatedForecast> preview = state.previewCoordinatedAttack(kPlayer, kFullAssault);
    ASSERT_TRUE(preview.has_value());
    EXPECT_FALSE(state.validateCoordinatedAttack(kPlayer, kFullAssault).has_value());
    EXPECT_FALSE(state.validateCommand(Command{kPlayer, kFullAssault}).has_value());
    // Neither the preview nor the two validations may alter the state they were asked about.
    EXPECT_EQ(state.writeCanonical(), before);

    // An earlier event in the history, which the assault must keep ahead of its own.
    state.domainEvents().push_back(FocusChangedEvent{});
    // The order is applied to a copy, so state keeps the earlier history for comparison and can
    // serve as the start of a second run.
    SimulationState applied = state;
    const std::size_t eventsBefore = applied.domainEvents().size();
    const CommandOutcome outcome = applied.applyCommand(Command{kPlayer, kFullAssault});
    ASSERT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
    expectDecodesToSameBytes(applied);

    const std::vector<AttackResolvedEvent> attacks = attacksSince(applied, eventsBefore);
    // The checks below index four strikes and read the applied history past its old end, so
    // another count has to stop the test here.
    ASSERT_EQ(attacks.size(), 4u);
    // The history before the assault stands as it was, the strikes' events after it.
    EXPECT_EQ(state.domainEvents().size(), eventsBefore);
    // This form of std::equal reads as many events from the second history as the first one holds,
    // so the second must be at least as long. The four attacks found from eventsBefore onwards
    // ensure that.
    EXPECT_TRUE(
        std::equal(state.domainEvents().begin(), state.domainEvents().end(), applied.domainEvents().begin()));
    // A strike that is not made leaves no attack event. Event i and strike i line up here because
    // all four were struck.
    for (std::size_t i = 0; i < attacks.size(); ++i) {
        const CoordinatedStrike& strike = preview->strikes[i];
        EXPECT_EQ(strike.outcome, StrikeOutcome::Struck);
        EXPECT_EQ(attacks[i].attackerUnit, strike.unit);
        EXPECT_EQ(attacks[i].damageDealt, strike.forecast.damage);
        EXPECT_EQ(attacks[i].damageTaken, strike.forecast.counterDamage);
        EXPECT_EQ(attacks[i].attackStrength, strike.forecast.attackStrength);
        EXPECT_EQ(attacks[i].defenseStrength, strike.forecast.defenseStrength);
        EXPECT_EQ(attacks[i].targetAfter, strike.forecast.defenderAfter);
        // A formation strikes once in an assault, so its health after its own strike is also its
        // health at the end.
        EXPECT_EQ(unitIn(applied, strike.unit).health, strike.forecast.attackerHealthAfter);
    }
    // The defender is hit four times, so the figure that stands at the end is that of the last
    // strike, index 3.
    EXPECT_EQ(unitIn(applied, kDefender).health, preview->strikes[3].forecast.defenderAfter);

    // The same order on the same state resolves to the same bytes.
    SimulationState again = state;
    ASSERT_FALSE(again.applyCommand(Command{kPlayer, kFullAssault}).rejection.has_value());
    EXPECT_EQ(again.writeCanonical(), applied.writeCanonical());
}

TEST(CoordinatedAttack, AnEarlyKillLeavesTheLaterStrikesNotMade) {
    SimulationState state = assaultCampaign();
    unitIn(state, kDefender).health = 10;
    // Set by hand so that the value 3 can be recognised below: the forecast of a strike not made
    // has to read it from the unit.
    unitIn(state, kWarbandB).currentMovement = 3;
    // B is listed before A and the Archer sits in the second support slot, yet the strikes come
    // out as 19, 13, 15. The list and the id decide the order, not the slot.
    const CoordinatedAttack assault = order({kWarbandB, kWarbandA, 0}, {0, kArcher});

    const std::optional<CoordinatedForecast> preview = state.previewCoordinatedAttack(kPlayer, assault);
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(strikeUnits(*preview), (std::vector<EntityId>{kArcher, kWarbandA, kWarbandB, 0, 0}));
    EXPECT_EQ(preview->strikes[0].outcome, StrikeOutcome::Struck);
    EXPECT_TRUE(preview->strikes[0].forecast.defenderDestroyed);
    // Runs over the two unused entries as well, which carry the same outcome as strikes dropped
    // because of the kill.
    for (std::size_t i = 1; i < preview->strikes.size(); ++i) {
        EXPECT_EQ(preview->strikes[i].outcome, StrikeOutcome::NotMade) << i;
    }
    // A strike not made shows only its formation as it stood.
    AttackForecast standing{};
    // B is third in strike order, hence index 2 below. The comparison takes in the whole forecast,
    // so the members not set here must have their default values.
    standing.attacker = kWarbandB;
    standing.target = kTarget;
    standing.attackerHealthBefore = 100;
    standing.attackerHealthAfter = 100;
    standing.attackerMovementAfter = 3;
    standing.attacksLeftAfter = 1;
    EXPECT_EQ(preview->strikes[2].forecast, standing);
    EXPECT_EQ(preview->strikes[3], CoordinatedStrike{});

    const std::size_t eventsBefore = state.domainEvents().size();
    ASSERT_FALSE(state.applyCommand(Command{kPlayer, assault}).rejection.has_value());
    expectDecodesToSameBytes(state);
    // A destroyed unit is removed from the state, not kept with health 0.
    EXPECT_EQ(findUnit(state.units(), kDefender), nullptr);
    EXPECT_EQ(attacksSince(state, eventsBefore).size(), 1u);
    // A strike that was not made costs its formation no movement.
    EXPECT_EQ(unitIn(state, kWarbandA).currentMovement, unitKindMovement(1));
}

TEST(CoordinatedAttack, SupportBreaksTheWallsAndTheFrontlineTakesTheCity) {
    SimulationState state = assaultCampaign();
    settlementIn(state, kRivalCity).defense = 10;
    unitIn(state, kArcher).location = kBombardHex;
    unitIn(state, kFarArcher).location = kBombardHex;
    unitIn(state, kWarbandA).location = kBesiegerHex;
    unitIn(state, kWarbandB).location = kBesiegerHex;
    const CoordinatedAttack assault = order({kWarbandA, kWarbandB, 0}, {kArcher, kFarArcher}, kRivalCityHex);

    const std::optional<CoordinatedForecast> preview = state.previewCoordinatedAttack(kPlayer, assault);
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->targetSettlement, kRivalCity);
    // A settlement and a unit target have separate fields, and the one that does not apply is 0.
    EXPECT_EQ(preview->targetUnit, 0u);
    EXPECT_EQ(strikeUnits(*preview), (std::vector<EntityId>{kArcher, kFarArcher, kWarbandA, kWarbandB, 0}));
    std::vector<StrikeOutcome> outcomes;
    for (const CoordinatedStrike& strike : preview->strikes) {
        outcomes.push_back(strike.outcome);
    }
    using enum StrikeOutcome;
    // Archer 19 strikes. Archer 23 is skipped, because a city at defense 1 is closed to ranged
    // attacks, but that does not end the assault. Warband 13 then captures the city, which leaves
    // Warband 15 without a target; the fifth entry is unused.
    EXPECT_EQ(outcomes, (std::vector{Struck, Skipped, Struck, NotMade, NotMade}));
    // One ranged strike takes the defense from 10 to 1, and the city stays in the rival's hands
    // until a melee formation follows.
    EXPECT_EQ(preview->strikes[0].forecast.defenderAfter, 1);
    EXPECT_TRUE(preview->strikes[2].forecast.settlementCaptured);

    ASSERT_FALSE(state.applyCommand(Command{kPlayer, assault}).rejection.has_value());
    expectDecodesToSameBytes(state);
    EXPECT_EQ(settlementIn(state, kRivalCity).ownerPolity, kPlayer);
    // The capturing Warband moves into the city, while the one whose strike was not made stays
    // where it was.
    EXPECT_EQ(unitIn(state, kWarbandA).location, kRivalCityHex);
    EXPECT_EQ(unitIn(state, kWarbandB).location, kBesiegerHex);
}

} // namespace
} // namespace tavro::test
