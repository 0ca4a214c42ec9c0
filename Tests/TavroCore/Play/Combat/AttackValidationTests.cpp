/*
 * Checks that a single attack which breaks a rule is refused with the expected reason and text,
 * and that asking or trying leaves the state as it was. The rows of a table feed one parameterised
 * test: it builds a fresh campaign at the row's revision, lets the row's scene spoil it, then puts
 * the same issuer and payload to validation, both forecasts and the command path, which must
 * agree. A closing test comes to the event-sequence limit from the accepted side, so that together
 * with the table's event rows it pins the exact boundary for revisions 22, 11 and 1.
 */
#include "Support/CombatFixtures.h"

#include "Commands/Command.h"
#include "State/StateEnums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tavro::test {
namespace {

// The expected messages spell out this id and the coordinates below, so a change to one of these
// constants means changing texts in the table too.
constexpr EntityId kAttacker = 9;
constexpr HexCoord kAttackerHex{1, 0};
constexpr HexCoord kAdjacent{2, 0};
constexpr HexCoord kTwoAway{3, 0};
// Within an Archer's reach, beyond what the player sees.
constexpr HexCoord kUnseen{4, 0};
// Used in the target {kEdge, -kEdge - 1}, that is (2147483647, -2147483648). Seen from (1, 0) the
// second coordinate alone differs by 2147483648, one more than a signed 32-bit value can hold, so
// a distance taken in 32 bits could wrap and pass for a near one.
constexpr std::int32_t kEdge = std::numeric_limits<std::int32_t>::max();
// Scenes subtract from this maximum to choose how many sequence numbers are left; a counter set to
// the maximum itself leaves none.
constexpr std::uint64_t kLastSequence = std::numeric_limits<std::uint64_t>::max();

using enum UnitKind;

// The scene runs on a new campaign of the given revision; the issuer's payload must then be
// refused with exactly this reason and message.
struct RefusalCase {
    const char* name;
    GameplayRevision revision;
    std::function<void(SimulationState&)> scene;
    EntityId issuer;
    AttackPayload payload;
    std::uint32_t reason;
    std::string message;
};

// A player's unit of the kind with a rival Warband next to it.
std::function<void(SimulationState&)> facing(UnitKind kind, std::function<void(Unit&)> change = {}) {
    // Captures by copy, because the returned scene runs after facing has ended and its parameters
    // are gone.
    return [=](SimulationState& s) {
        Unit& unit = placeUnit(s, kAttacker, kCombatPlayer, kind, kAttackerHex);
        // An empty std::function converts to false; calling it would throw std::bad_function_call.
        if (change) {
            // The change is made before the rival is placed, so the reference is not used once
            // another unit has been added and the stored units may have moved.
            change(unit);
        }
        placeUnit(s, 10, kCombatRival, Warband, kAdjacent);
    };
}

// No weapon can engage a protection it leaves entirely without effect, so the refusal for a weapon that
// cannot meaningfully damage its target has no scene here; the resolution's no-damage refusal is tested
// with the resolution.
// Each check in the order the validation makes them; a scene breaks its own check and, where a row says
// so, a later one too, which must not be the one reported.
const RefusalCase kRefusals[] = {
    {"MatchEnded",
     22,
     [](SimulationState& s) {
         facing(Warband)(s);
         s.matchOutcome() = kMatchPlayerWon;
         // No movement would earn reason 28 by itself; the ended match, reason 33, has to win.
         unitIn(s, kAttacker).currentMovement = 0;
     },
     kCombatPlayer,
     {kAttacker, kAdjacent},
     33,
     "the skirmish has ended; start a new match to issue gameplay commands"},
    {"NoSuchUnit", 22, facing(Warband), kCombatPlayer, {77, kAdjacent}, 26, "unit 77 does not exist"},
    {"AnotherPolitysUnit",
     22,
     facing(Warband),
     kCombatRival,
     {kAttacker, kAdjacent},
     27,
     "unit 9 is not owned by polity 2"},
    {"AlreadyAttacked",
     22,
     facing(Archer,
            [](Unit& u) {
                u.attacks = 0;
                // Empty ammunition alone gives reason 61, so this shows that the spent attack,
                // reason 62, is looked at first.
                u.ammunition = 0;
            }),
     kCombatPlayer,
     {kAttacker, kAdjacent},
     62,
     "unit 9 has already attacked this turn"},
    {"OutOfAmmunition",
     22,
     facing(Archer,
            [](Unit& u) {
                u.ammunition = 0;
                // Ammunition is checked before movement, so 61 is expected here and not 28.
                u.currentMovement = 0;
            }),
     kCombatPlayer,
     {kAttacker, kAdjacent},
     61,
     "unit 9 is out of ammunition; Rest to resupply on the next turn"},
    {"CatapultMoved",
     22,
     facing(Catapult,
            [](Unit& u) {
                u.movedMarker = true;
                // The Catapult's own rule comes ahead of the general movement rule, so the answer
                // is 63 with its advice on deploying, not 28.
                u.currentMovement = 0;
            }),
     kCombatPlayer,
     {kAttacker, kAdjacent},
     63,
     "Catapult moved this turn; it can fire after deploying on the next turn"},
    {"NoMovementLeft",
     22,
     facing(Warband, [](Unit& u) { u.currentMovement = 0; }),
     kCombatPlayer,
     {kAttacker, kAttackerHex},
     28,
     "unit 9 has no movement left to attack this turn"},
    {"OwnHexIsTooClose",
     22,
     facing(Warband),
     kCombatPlayer,
     {kAttacker, kAttackerHex},
     29,
     "attack target (1, 0) is too close for unit 9 at (1, 0): it stands 0 tile(s) away and this weapon "
     "cannot "
     "fire inside 1 tiles"},
    {"BeyondReach",
     22,
     facing(Warband),
     kCombatPlayer,
     {kAttacker, kTwoAway},
     29,
     "attack target (3, 0) is beyond the reach 1-1 of unit 9 at (1, 0)"},
    {"FarBeyondThe32BitEdge",
     22,
     facing(Archer),
     kCombatPlayer,
     {kAttacker, HexCoord{kEdge, -kEdge - 1}},
     29,
     "attack target (2147483647, -2147483648) is beyond the reach 1-3 of unit 9 at (1, 0)"},
    {"NotVisible",
     22,
     [](SimulationState& s) {
         facing(Archer)(s);
         // The rival Warband makes (4, 0) a hostile target, and at distance 3 it is inside the
         // Archer's reach of 1-3. Sight is the one thing missing.
         placeUnit(s, 11, kCombatRival, Warband, kUnseen);
     },
     kCombatPlayer,
     {kAttacker, kUnseen},
     20,
     "attack target (4, 0) is not currently visible to polity 1"},
    {"NoHostileThere",
     22,
     facing(Archer),
     kCombatPlayer,
     {kAttacker, kTwoAway},
     30,
     "no hostile unit or settlement holds (3, 0)"},
    {"OwnUnitIsNoTarget",
     22,
     [](SimulationState& s) {
         facing(Archer)(s);
         // A hex held by the player's own unit is answered just like the empty hex of the row
         // before, since neither has a hostile holder.
         placeUnit(s, 11, kCombatPlayer, Warband, kTwoAway);
     },
     kCombatPlayer,
     {kAttacker, kTwoAway},
     30,
     "no hostile unit or settlement holds (3, 0)"},
    {"MeleeCannotEngageAShip",
     22,
     [](SimulationState& s) {
         placeUnit(s, kAttacker, kCombatPlayer, Warband, kAttackerHex);
         placeUnit(s, 10, kCombatRival, WarGalley, kAdjacent);
         // Peace would be refused with 40, but a weapon that cannot engage a ship, 59, is reported
         // first. The relation at the front is the one between these two polities, as the peace
         // message of a later row confirms.
         s.diplomaticRelations().front().stance = static_cast<std::uint8_t>(DiplomaticStance::Peace);
     },
     kCombatPlayer,
     {kAttacker, kAdjacent},
     59,
     "this unit's handheld melee channel cannot engage a surface vessel; the attack spends no action"},
    {"GalleyCannotEngageACity",
     22,
     [](SimulationState& s) { placeUnit(s, kAttacker, kCombatPlayer, WarGalley, kBesiegerHex); },
     kCombatPlayer,
     {kAttacker, kRivalCityHex},
     59,
     "this unit's surface boarding channel cannot engage a ground formation; the attack spends no action"},
    {"AtPeace",
     22,
     [](SimulationState& s) {
         facing(Warband)(s);
         s.diplomaticRelations().front().stance = static_cast<std::uint8_t>(DiplomaticStance::Peace);
         // Leaves no sequence number for an event, which would give reason 9, so peace has to be
         // reported before event room is counted.
         s.nextDomainEventSequence() = kLastSequence;
     },
     kCombatPlayer,
     {kAttacker, kAdjacent},
     40,
     "polity 2 is at peace with polity 1; declare war before attacking its units or settlements"},
    {"NoFrontlineSlotInTheCity",
     22,
     [](SimulationState& s) {
         placeUnit(s, kAttacker, kCombatPlayer, Warband, kBesiegerHex);
         // Three of the player's own Spearlines on the city's hex fill the frontline there, so a
         // victorious Warband would have no place to move into.
         for (EntityId id : {11, 12, 13}) {
             placeUnit(s, id, kCombatPlayer, Spearline, kRivalCityHex);
         }
     },
     kCombatPlayer,
     {kAttacker, kRivalCityHex},
     68,
     "no frontline slot is available to occupy this city"},
    {"CityAtDefenseOneNeedsMelee",
     22,
     [](SimulationState& s) {
         placeUnit(s, kAttacker, kCombatPlayer, Archer, kBombardHex);
         // An Archer may fire at a city with more defense than this. At 1 what remains is the
         // capture, which a ranged unit cannot make.
         settlementIn(s, kRivalCity).defense = 1;
     },
     kCombatPlayer,
     {kAttacker, kRivalCityHex},
     39,
     "settlement 4 is reduced to defense 1 and requires a surviving melee ground unit to capture"},
    {"NoEventRoomUnderRevision22",
     22,
     [](SimulationState& s) {
         // The need is 6 + 2 * 65 = 136 events. The counter set below leaves 135, one too few.
         facing(Warband)(s);
         // Six events and the interception reserve of 65 per polity.
         s.nextDomainEventSequence() = kLastSequence - 6 - 2 * 65 + 1;
     },
     kCombatPlayer,
     {kAttacker, kAdjacent},
     9,
     "domain event sequence is at its maximum and cannot advance"},
    {"NoEventRoomUnderRevision11",
     11,
     [](SimulationState& s) {
         facing(Warband)(s);
         // At this revision there is no interception reserve to add: the need is 4 events and 3
         // are left.
         s.nextDomainEventSequence() = kLastSequence - 4 + 1;
     },
     kCombatPlayer,
     {kAttacker, kAdjacent},
     9,
     "domain event sequence is at its maximum and cannot advance"},
    {"NoEventRoomUnderRevision1",
     1,
     [](SimulationState& s) {
         facing(Warband)(s);
         // The need is 3 events here and 2 are left.
         s.nextDomainEventSequence() = kLastSequence - 3 + 1;
     },
     kCombatPlayer,
     {kAttacker, kAdjacent},
     9,
     "domain event sequence is at its maximum and cannot advance"},
};

class AttackRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(AttackRefusals, NameTheFirstFailingCheckAndChangeNothing) {
    const RefusalCase& c = GetParam();
    SimulationState state = combatCampaign(c.revision);
    c.scene(state);
    // Both snapshots are taken after the scene has run, so the comparisons at the end show the
    // effect of the questions and the command alone.
    const std::vector<std::uint8_t> before = state.writeCanonical();
    const std::size_t eventsBefore = state.domainEvents().size();

    const std::optional<CommandRejection> rejection = state.validateAttack(c.issuer, c.payload);

    // ASSERT ends the test when nothing was refused; the lines below would otherwise dereference
    // an empty optional.
    ASSERT_TRUE(rejection.has_value());
    EXPECT_EQ(rejection->reason, c.reason);
    EXPECT_EQ(rejection->message, c.message);
    EXPECT_EQ(state.forecastAttack(c.issuer, c.payload), std::nullopt);
    // Modifiers handed in by the caller do not turn a refused attack into a forecast.
    EXPECT_EQ(state.forecastAttackWithModifiers(c.issuer, c.payload, 40, true), std::nullopt);
    const CommandOutcome outcome = state.applyCommand(Command{c.issuer, CommandPayload{c.payload}});
    // Compares the two optionals, so the command must be refused, and with the same reason and
    // text as validation gave.
    EXPECT_EQ(outcome.rejection, rejection);
    EXPECT_EQ(state.writeCanonical(), before);
    EXPECT_EQ(state.domainEvents().size(), eventsBefore);
}

// GoogleTest requires parameter names to be unique and made of letters, digits and underscores, so
// the name of a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Attacks, AttackRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

// The same scenes one event short of the limit are accepted, and so forecast.
TEST(Attacks, TheLastEventRoomIsEnough) {
    struct Room {
        GameplayRevision revision;
        std::uint64_t needed;
    };
    // Revision 15, which has no refused row in the table, asks for the six events without the
    // interception reserve.
    for (const Room& room : {Room{22, 6 + 2 * 65}, Room{15, 6}, Room{11, 4}, Room{1, 3}}) {
        SimulationState state = combatCampaign(room.revision);
        facing(Warband)(state);
        // Leaves exactly the number needed: 136 for revision 22, where the refused row left 135.
        state.nextDomainEventSequence() = kLastSequence - room.needed;
        const AttackPayload payload{kAttacker, kAdjacent};
        EXPECT_EQ(state.validateAttack(kCombatPlayer, payload), std::nullopt) << int{room.revision};
        EXPECT_TRUE(state.forecastAttack(kCombatPlayer, payload).has_value()) << int{room.revision};
    }
}

} // namespace
} // namespace tavro::test
