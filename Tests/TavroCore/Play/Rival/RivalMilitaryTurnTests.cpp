/*
 * Puts a few units into a small combat campaign, lets the rival take its military turn or calls
 * one of its planners directly, and checks what the units did. Rival units have ids from 30 to 34
 * and the player's unit is 40, so expected results can be written as id lists. Attacks are read
 * from the domain events added since a count taken before the turn; marches, rests and garrisons
 * from a unit's location and posture; retreats from the stored orders. Several tests keep the same
 * layout and change one condition, so that condition alone explains the different outcome.
 */
#include "Support/CombatFixtures.h"
#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "Play/Rival/RivalTurns.h"
#include "Rules/MatchDifficulty.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tavro::test {
namespace {

constexpr EntityId kPlayer = kCombatPlayer;
constexpr EntityId kRival = kCombatRival;

// Two hexes from the player's capital, so a rival unit there sees it but cannot strike it.
constexpr HexCoord kCapitalInSight{2, 0};
// The step from kCapitalInSight that closes in on the capital.
constexpr HexCoord kTowardCapital{1, 0};
// Land hexes well away from everything.
constexpr HexCoord kRivalHinterland{5, -4};
constexpr HexCoord kFarHinterland{5, -3};
// Next to the besieger's hex, on either side of the rival's city.
constexpr HexCoord kEastOfBesieger{4, -1};
constexpr HexCoord kNorthOfBesieger{3, -2};
constexpr HexCoord kBesiegerTwoAway{5, -2};

// The rival's city keeps within the defense the difficulty allows it.
void setDifficulty(SimulationState& state, MatchDifficulty difficulty) {
    // The city's current defense is scaled in place, so this is meant to be called once per state;
    // a second call would scale the scaled value again.
    const auto byte = static_cast<std::uint8_t>(difficulty);
    state.matchDifficulty() = byte;
    Settlement& city = settlementIn(state, kRivalCity);
    city.defense = static_cast<std::uint32_t>(difficultyScaled(city.defense, byte));
}

void makePeace(SimulationState& state) {
    // Two polities without a relation on record are at peace, so clearing the list ends the war
    // that the combat campaign starts with.
    state.diplomaticRelations().clear();
}

// The starting index is the number of events before the action. Attackers come back in the order
// they struck, and a unit that attacks twice is listed twice, so comparing the list checks both
// order and count.
std::vector<EntityId> attackersSince(const SimulationState& state, std::size_t from) {
    std::vector<EntityId> attackers;
    for (std::size_t i = from; i < state.domainEvents().size(); ++i) {
        if (const auto* attack = std::get_if<AttackResolvedEvent>(&state.domainEvents()[i])) {
            attackers.push_back(attack->attackerUnit);
        }
    }
    return attackers;
}

// Returns null when the unit has no order. The pointer leads into the state's own list and must
// not be kept across a change to it.
const RetreatOrder* retreatOrderOf(const SimulationState& state, EntityId unit) {
    for (const RetreatOrder& order : state.retreatOrders()) {
        if (order.unit == unit) {
            return &order;
        }
    }
    return nullptr;
}

// The rival's three Warbands, enough for the recruitment target of every difficulty.
SimulationState rivalWithWarbands(HexCoord first, HexCoord second, HexCoord third) {
    // Ids 30, 31 and 32 follow the order of the arguments, which matters where the lowest id
    // decides. With just two Warbands the rival stays put, as a later test shows, so the marching
    // tests need the third.
    SimulationState state = combatCampaign(kLatestGameplayRevision);
    placeUnit(state, 30, kRival, UnitKind::Warband, first);
    placeUnit(state, 31, kRival, UnitKind::Warband, second);
    placeUnit(state, 32, kRival, UnitKind::Warband, third);
    return state;
}

// The turn and the declaring side are varied separately, since the rival is held back only when
// both match: it declared the war itself, and did so this turn.
struct DeclaredWarCase {
    const char* name;
    std::int64_t turnsAgo;
    EntityId declaring;
    bool rivalActs;
};

class RivalWarDeclaration : public ::testing::TestWithParam<DeclaredWarCase> {};

TEST_P(RivalWarDeclaration, HoldsTheRivalsUnitsOnlyInTheTurnTheRivalDeclared) {
    const DeclaredWarCase& c = GetParam();
    SimulationState state = combatCampaign(kLatestGameplayRevision);
    placeUnit(state, 30, kRival, UnitKind::Warband, kEastOfBesieger);
    placeUnit(state, 40, kPlayer, UnitKind::Warband, kBesiegerHex);
    DiplomaticRelation& relation = state.diplomaticRelationFor(kPlayer, kRival);
    // Counted back from the current turn, so a row with turnsAgo 1 needs a campaign that is at
    // least one turn old.
    relation.declaredTurn = state.turnCounter() - static_cast<std::uint64_t>(c.turnsAgo);
    relation.declaringPolity = c.declaring;
    // A copy of the whole unit, so a changed posture or a step would show as well as an attack.
    const Unit rivalBefore = unitIn(state, 30);
    const std::size_t events = state.domainEvents().size();

    rivalMilitaryTurn(state);

    EXPECT_EQ(attackersSince(state, events),
              c.rivalActs ? std::vector<EntityId>{30} : std::vector<EntityId>{});
    EXPECT_EQ(unitIn(state, 30) == rivalBefore, !c.rivalActs);
    EXPECT_EQ(unitIn(state, 40).health < kMaxUnitHealth, c.rivalActs);
    expectDecodesToSameBytes(state);
}

INSTANTIATE_TEST_SUITE_P(Cases, RivalWarDeclaration,
                         ::testing::Values(DeclaredWarCase{"DeclaredByTheRivalThisTurn", 0, kRival, false},
                                           DeclaredWarCase{"DeclaredByThePlayerThisTurn", 0, kPlayer, true},
                                           DeclaredWarCase{"DeclaredByTheRivalLastTurn", 1, kRival, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same fight as in the direct calls, but reached through the player's end of turn command. The
// one expected attack shows that the military turn runs there and that unit 30 strikes once.
TEST(RivalMilitaryTurn, RunsInTheEndOfTurn) {
    SimulationState state = combatCampaign(kLatestGameplayRevision);
    placeUnit(state, 30, kRival, UnitKind::Warband, kEastOfBesieger);
    placeUnit(state, 40, kPlayer, UnitKind::Warband, kBesiegerHex);
    const std::size_t events = state.domainEvents().size();

    ASSERT_FALSE(state.applyCommand(Command{kPlayer, EndTurnPayload{}}).rejection.has_value());

    EXPECT_EQ(attackersSince(state, events), std::vector<EntityId>{30});
    expectDecodesToSameBytes(state);
}

// The units stand ready to fight, so nothing but the guard holds the rival back. Either condition
// is enough: the match has an outcome, or the campaign is not a skirmish.
TEST(RivalMilitaryTurn, DoesNothingOutsideARunningSkirmish) {
    for (const bool ended : {false, true}) {
        SimulationState state = combatCampaign(kLatestGameplayRevision);
        placeUnit(state, 30, kRival, UnitKind::Warband, kEastOfBesieger);
        placeUnit(state, 40, kPlayer, UnitKind::Warband, kBesiegerHex);
        if (ended) {
            state.matchOutcome() = kMatchPlayerWon;
        } else {
            state.skirmish() = false;
        }
        // Taken after the match is ended or the skirmish switched off, so those edits do not count
        // as a difference. Comparing the canonical bytes catches a change anywhere in the written
        // state.
        const std::vector<std::uint8_t> before = state.writeCanonical();
        rivalMilitaryTurn(state);
        EXPECT_EQ(state.writeCanonical(), before) << ended;
    }
}

struct MarchCase {
    MatchDifficulty difficulty;
    HexCoord expected;
    std::uint8_t posture;
};

class RivalMarch : public ::testing::TestWithParam<MarchCase> {};

TEST_P(RivalMarch, StepsTowardTheFirstForeignSettlementInSightExceptUnderChill) {
    const MarchCase& c = GetParam();
    // Unit 30 is the one that sees the capital; the other two wait in the hinterland to make up
    // the number the rival needs before it marches.
    SimulationState state = rivalWithWarbands(kCapitalInSight, kRivalHinterland, kFarHinterland);
    makePeace(state);
    setDifficulty(state, c.difficulty);

    rivalMilitaryTurn(state);

    EXPECT_EQ(unitIn(state, 30).location, c.expected);
    EXPECT_EQ(unitIn(state, 30).posture, c.posture);
    expectDecodesToSameBytes(state);
}

// Under Chill the unit stays at (2, 0) and fortifies. Under the other three difficulties it takes
// one step to (1, 0) and ends with no posture.
INSTANTIATE_TEST_SUITE_P(Difficulties, RivalMarch,
                         ::testing::Values(MarchCase{MatchDifficulty::Chill, kCapitalInSight,
                                                     kPostureFortified},
                                           MarchCase{MatchDifficulty::Easy, kTowardCapital, kPostureNone},
                                           MarchCase{MatchDifficulty::Standard, kTowardCapital, kPostureNone},
                                           MarchCase{MatchDifficulty::Hard, kTowardCapital, kPostureNone}));

// Unit 30 sees the capital just as in the march test, but without a third Warband both units
// fortify where they stand.
TEST(RivalMilitaryTurn, BelowItsRecruitmentTargetTheRivalHoldsItsGround) {
    SimulationState state = combatCampaign(kLatestGameplayRevision);
    makePeace(state);
    placeUnit(state, 30, kRival, UnitKind::Warband, kCapitalInSight);
    placeUnit(state, 31, kRival, UnitKind::Warband, kRivalHinterland);

    rivalMilitaryTurn(state);

    for (const EntityId unit : {30, 31}) {
        EXPECT_EQ(unitIn(state, unit).posture, kPostureFortified) << unit;
    }
    EXPECT_EQ(unitIn(state, 30).location, kCapitalInSight);
    expectDecodesToSameBytes(state);
}

TEST(RivalMilitaryTurn, AHurtUnitRestsInsteadOfMarching) {
    SimulationState state = rivalWithWarbands(kCapitalInSight, kRivalHinterland, kFarHinterland);
    makePeace(state);
    // The layout is the one from which an unhurt unit marches, so the lost health alone turns the
    // step into a rest.
    unitIn(state, 30).health = 90;

    rivalMilitaryTurn(state);

    EXPECT_EQ(unitIn(state, 30).location, kCapitalInSight);
    EXPECT_EQ(unitIn(state, 30).posture, kPostureResting);
    expectDecodesToSameBytes(state);
}

// The second Warband starts on the city's hex in every row. What varies is whether unit 30 shares
// that hex and whether the city is occupied.
struct GarrisonCase {
    const char* name;
    HexCoord first;
    bool occupied;
    bool secondHolds; // the second Warband stands on the rival's city
};

class RivalGarrison : public ::testing::TestWithParam<GarrisonCase> {};

// When units 30 and 31 share the city, 30 stays and 31 leaves. When 30 is away, 31 still leaves
// and the city stands empty, because the duty belongs to the lowest id and does not pass on. An
// occupied city holds 31 regardless.
TEST_P(RivalGarrison, OnlyTheLowestIdLandUnitOrAnOccupiedCityKeepsAUnitAtHome) {
    const GarrisonCase& c = GetParam();
    SimulationState state = rivalWithWarbands(c.first, kRivalCityHex, kCapitalInSight);
    makePeace(state);
    if (c.occupied) {
        // Captured one turn ago with two turns of recovery, so the occupation is still running
        // when the rival moves.
        state.occupations().push_back(OccupationRecord{.settlement = kRivalCity,
                                                       .previousOwner = kPlayer,
                                                       .capturedTurn = state.turnCounter() - 1,
                                                       .recoveryTurns = 2});
    }

    rivalMilitaryTurn(state);

    // Comparing two conditions covers both outcomes: a unit that should hold must be on the city
    // and fortified, and one that should leave must be neither.
    EXPECT_EQ(unitIn(state, 31).location == kRivalCityHex, c.secondHolds);
    EXPECT_EQ(unitIn(state, 31).posture == kPostureFortified, c.secondHolds);
    // Applies to the row where unit 30 starts at home; elsewhere its place and posture are left
    // open.
    if (c.first == kRivalCityHex) {
        EXPECT_EQ(unitIn(state, 30).location, kRivalCityHex);
        EXPECT_EQ(unitIn(state, 30).posture, kPostureFortified);
    }
    expectDecodesToSameBytes(state);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RivalGarrison,
    ::testing::Values(GarrisonCase{"LowestIdAtHome", kRivalCityHex, false, false},
                      GarrisonCase{"LowestIdAwayLeavesTheCityBare", kRivalHinterland, false, false},
                      GarrisonCase{"AnOccupiedCityIsHeld", kRivalHinterland, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected attackers are in striking order, which is what tells a coordinated assault from a
// series of single attacks.
struct AssaultOrderCase {
    GameplayRevision revision;
    std::vector<EntityId> strikes;
};

class RivalAssaultFirst : public ::testing::TestWithParam<AssaultOrderCase> {};

// Warbands 30 and 31 stand next to the player's Spearline on two sides, Archer 32 two hexes off. An
// assault strikes support first; single attacks come in unit order.
TEST_P(RivalAssaultFirst, IsTriedBeforeEverySingleAttack) {
    const AssaultOrderCase& c = GetParam();
    SimulationState state = combatCampaign(c.revision);
    placeUnit(state, 30, kRival, UnitKind::Warband, kEastOfBesieger);
    placeUnit(state, 31, kRival, UnitKind::Warband, kNorthOfBesieger);
    placeUnit(state, 32, kRival, UnitKind::Archer, kBesiegerTwoAway);
    placeUnit(state, 40, kPlayer, UnitKind::Spearline, kBesiegerHex);
    const std::size_t events = state.domainEvents().size();

    rivalMilitaryTurn(state);

    EXPECT_EQ(attackersSince(state, events), c.strikes);
    expectDecodesToSameBytes(state);
}

// The same three units strike in each row. From revision 14 the Archer, 32, leads as support of
// the assault; at 13 it comes last, in id order.
INSTANTIATE_TEST_SUITE_P(Revisions, RivalAssaultFirst,
                         ::testing::Values(AssaultOrderCase{kLatestGameplayRevision, {32, 30, 31}},
                                           AssaultOrderCase{14, {32, 30, 31}},
                                           AssaultOrderCase{13, {30, 31, 32}}));

// One formation is too few for an assault, so a single attack is all that is left, and a Warband
// cannot make it from two hexes away. The Archer in the assault test does strike from this same
// hex.
TEST(RivalMilitaryTurn, ALoneUnitDoesNotStrikeBeyondItsRange) {
    SimulationState state = combatCampaign(kLatestGameplayRevision);
    placeUnit(state, 30, kRival, UnitKind::Warband, kBesiegerTwoAway);
    placeUnit(state, 40, kPlayer, UnitKind::Warband, kBesiegerHex);
    const std::size_t events = state.domainEvents().size();

    rivalMilitaryTurn(state);

    EXPECT_TRUE(attackersSince(state, events).empty());
    EXPECT_EQ(unitIn(state, 40).health, kMaxUnitHealth);
    expectDecodesToSameBytes(state);
}

// The frontline has three places and the support two. Warbands 30 and 31 take the frontline and
// its third place stays 0, meaning empty, although there are three Archers: 32 and 33 fill the
// support and 34 is left out.
TEST(RivalAssaultPlan, FillsFrontlinePlacesOnlyWithFrontlineFormations) {
    SimulationState state = combatCampaign(kLatestGameplayRevision);
    placeUnit(state, 30, kRival, UnitKind::Warband, kEastOfBesieger);
    placeUnit(state, 31, kRival, UnitKind::Warband, kEastOfBesieger);
    placeUnit(state, 32, kRival, UnitKind::Archer, kBesiegerTwoAway);
    placeUnit(state, 33, kRival, UnitKind::Archer, kRivalCityHex);
    placeUnit(state, 34, kRival, UnitKind::Archer, HexCoord{5, -1});
    placeUnit(state, 40, kPlayer, UnitKind::Spearline, kBesiegerHex);

    const std::optional<CoordinatedAttack> plan = state.planRivalAssault(kRival, kBesiegerHex);

    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->target, kBesiegerHex);
    EXPECT_EQ(plan->frontline, (std::array<EntityId, 3>{30, 31, 0}));
    EXPECT_EQ(plan->support, (std::array<EntityId, 2>{32, 33}));
}

TEST(RivalAssaultPlan, NeedsTwoFitFormations) {
    struct Case {
        const char* name;
        std::function<void(SimulationState&)> prepare;
    };
    const Case cases[] = {
        {"a lone formation", [](SimulationState& s) { s.units().erase(s.units().begin()); }},
        {"one with a planned retreat",
         [](SimulationState& s) {
             // A unit with a retreat order is not counted on for an assault, which leaves unit 31
             // alone, one short of the two needed.
             s.retreatOrders().push_back(RetreatOrder{.unit = 30,
                                                      .owner = kRival,
                                                      .origin = kEastOfBesieger,
                                                      .destination = HexCoord{5, -1},
                                                      .threshold = 50});
         }},
        {"one that cannot harm the target", [](SimulationState& s) { unitIn(s, 30).attacks = 0; }},
        {"under the rules before organized warfare",
         [](SimulationState& s) { s.matchRules().gameplayRevision = 12; }},
    };
    for (const Case& c : cases) {
        SimulationState state = combatCampaign(kLatestGameplayRevision);
        placeUnit(state, 30, kRival, UnitKind::Warband, kEastOfBesieger);
        placeUnit(state, 31, kRival, UnitKind::Warband, kNorthOfBesieger);
        placeUnit(state, 40, kPlayer, UnitKind::Spearline, kBesiegerHex);
        // Shows that the untouched layout does give a plan, so the refusal that follows comes from
        // the one thing the case changed.
        ASSERT_TRUE(state.planRivalAssault(kRival, kBesiegerHex).has_value()) << c.name;
        c.prepare(state);
        EXPECT_FALSE(state.planRivalAssault(kRival, kBesiegerHex).has_value()) << c.name;
    }
}

// An empty threshold means that no retreat is planned.
struct RetreatCase {
    std::int32_t health;
    std::optional<std::uint32_t> threshold;
};

class RivalRetreat : public ::testing::TestWithParam<RetreatCase> {};

// The player's Warband, next to the rival's, can strike it next turn; of the three neighbours two hexes
// from it, the fallback is the one of lowest q.
TEST_P(RivalRetreat, IsPlannedOnlyAtHealthTwoToSixtyAwayFromTheThreat) {
    const RetreatCase& c = GetParam();
    SimulationState state = combatCampaign(kLatestGameplayRevision);
    placeUnit(state, 30, kRival, UnitKind::Warband, kEastOfBesieger).health = c.health;
    placeUnit(state, 40, kPlayer, UnitKind::Warband, kBesiegerHex);

    const bool planned = state.planRivalRetreat(kRival, 30);

    // The return value and the stored order must agree: an order exists exactly when the planner
    // says it made one.
    EXPECT_EQ(planned, c.threshold.has_value());
    const RetreatOrder* order = retreatOrderOf(state, 30);
    ASSERT_EQ(order != nullptr, c.threshold.has_value());
    if (order != nullptr) {
        // The other two neighbours at that distance, (5, -2) and (5, -1), have the higher q of 5.
        EXPECT_EQ(order->destination, (HexCoord{4, 0}));
        // The check above lets this be read only when the row has a threshold, so the optional is
        // not empty here.
        EXPECT_EQ(order->threshold, *c.threshold);
    }
    expectDecodesToSameBytes(state);
}

// The thresholds fit health less one, capped at 50: 2 gives 1, 40 gives 39, and 60 gives 50 and
// not 59. The rows with 1 and 61 lie just outside the range in which a retreat is planned.
INSTANTIATE_TEST_SUITE_P(Healths, RivalRetreat,
                         ::testing::Values(RetreatCase{1, std::nullopt}, RetreatCase{2, 1u},
                                           RetreatCase{40, 39u}, RetreatCase{60, 50u},
                                           RetreatCase{61, std::nullopt}));

TEST(RivalRetreatPlan, NeedsAThreatAtWarInSightAndInReach) {
    struct Case {
        const char* name;
        std::function<void(SimulationState&)> prepare;
    };
    const Case cases[] = {
        {"at peace", [](SimulationState& s) { makePeace(s); }},
        {"out of reach next turn",
         [](SimulationState& s) {
             // Three hexes from the rival's unit at (4, -1), where before it stood next to it.
             unitIn(s, 40).location = HexCoord{1, -1};
         }},
        {"under the rules before tactical retreat",
         [](SimulationState& s) { s.matchRules().gameplayRevision = 14; }},
    };
    // Health 40 against an adjacent enemy is a case in which RivalRetreat does plan a retreat, so
    // the prepared change is what prevents it here.
    for (const Case& c : cases) {
        SimulationState state = combatCampaign(kLatestGameplayRevision);
        placeUnit(state, 30, kRival, UnitKind::Warband, kEastOfBesieger).health = 40;
        placeUnit(state, 40, kPlayer, UnitKind::Warband, kBesiegerHex);
        c.prepare(state);
        EXPECT_FALSE(state.planRivalRetreat(kRival, 30)) << c.name;
        EXPECT_TRUE(state.retreatOrders().empty()) << c.name;
    }
}

// The rival knows its city's surroundings and a small disc around its Warband far away.
SimulationState scoutingCampaign(HexCoord scout) {
    // Peace leaves no enemy to fight, and under Chill the rival does not march on settlements, so
    // the turn is left to scouting. The knowledge is replaced only after the unit is placed and
    // then rebuilt from two discs.
    SimulationState state = combatCampaign(kLatestGameplayRevision);
    makePeace(state);
    setDifficulty(state, MatchDifficulty::Chill);
    placeUnit(state, 30, kRival, UnitKind::Warband, scout);
    KnownTileSet* known = findKnownTileSet(std::span(state.polityKnowledge()), kRival);
    *known = KnownTileSet(kRival, state.worldMap());
    known->revealRadius(state.worldMap(), kRivalCityHex, 3);
    // Radius 2 puts the edge of the known disc two hexes from the scout, near enough to be reached
    // within one turn.
    known->revealRadius(state.worldMap(), scout, 2);
    return state;
}

TEST(RivalScouting, HeadsForTheNearestFrontierTileFirstInTileOrder) {
    constexpr HexCoord kScout{-2, 4};
    // Every tile two hexes off borders the unknown; the first of them in tile order lies straight north.
    constexpr HexCoord kNearestFrontier{-2, 2};
    SimulationState state = scoutingCampaign(kScout);
    // This tile is three hexes from the scout, just outside its disc. It has to be unknown
    // beforehand for its discovery after the move to mean something.
    ASSERT_FALSE(state.isHexDiscovered(kRival, HexCoord{-2, 1}));

    rivalMilitaryTurn(state);

    EXPECT_EQ(unitIn(state, 30).location, kNearestFrontier);
    EXPECT_TRUE(state.isHexDiscovered(kRival, HexCoord{-2, 1}));
    expectDecodesToSameBytes(state);
}

// The rival's knowledge is left as the combat campaign provides it, not cut down as in
// scoutingCampaign. With no frontier the call reports false and the unit stays; an id that no unit
// has also gives false.
TEST(RivalScouting, AFullyKnownWorldHasNoFrontier) {
    SimulationState state = combatCampaign(kLatestGameplayRevision);
    placeUnit(state, 30, kRival, UnitKind::Warband, kRivalHinterland);
    EXPECT_FALSE(state.scoutRivalFrontier(kRival, 30));
    EXPECT_FALSE(state.scoutRivalFrontier(kRival, 99));
    EXPECT_EQ(unitIn(state, 30).location, kRivalHinterland);
}

} // namespace
} // namespace tavro::test
