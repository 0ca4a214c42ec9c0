/*
 * Runs the rival's strategic turn on prepared campaigns and checks what it leaves behind:
 * contacts, the art under research, war and peace, and the projects of its towns. Each case builds
 * its own state, either through rivalBoard, which starts the pair at peace, or straight from
 * midGameCampaign, which starts them at war. Helpers then edit that state in place, so the
 * difficulty has to be set before the town's defense is fitted to it, and units placed after the
 * board is built. Results are read from the state and its recorded events; one test sends a whole
 * end-of-turn command instead, to see the strategic and military turns work together.
 */
#include "Play/Settlements/SettlementOrderFixtures.h"
#include "Support/ScriptedGameChecks.h"

#include "Play/Rival/RivalTurns.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/SettlementProjects.h"
#include "Rules/UnitKinds.h"
#include "State/DiplomacyRecords.h"
#include "State/NewUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

namespace tavro::test {
namespace {

// Plain bytes, because victorySet is a set of bits: the conditions are joined with | and tested
// with &.
constexpr auto kConquest = static_cast<std::uint8_t>(VictoryCondition::Conquest);
constexpr auto kScore = static_cast<std::uint8_t>(VictoryCondition::Score);
constexpr auto kMastery = static_cast<std::uint8_t>(VictoryCondition::Mastery);
constexpr auto kWealth = static_cast<std::uint8_t>(VictoryCondition::Wealth);
// Before explained diplomacy, so the rival's own war and peace rules decide.
constexpr GameplayRevision kLegacyRevision = 9;

// Joins one bit per art, so order and repeats do not matter and an empty list gives 0. Callers
// assign the result over the whole masteredArts field, so an art left out of the list becomes
// unmastered.
std::uint64_t masteredOf(std::initializer_list<std::uint8_t> arts) {
    std::uint64_t mask = 0;
    for (const std::uint8_t art : arts) {
        mask |= artBit(art);
    }
    return mask;
}

// Gives a live reference into the state, so writing through it changes the state. The polity must
// have a research record, as the found pointer is not checked.
ResearchState& researchOf(SimulationState& state, EntityId polity) {
    return *findResearchState(state.researchStates(), polity);
}

// A rival town's defense limit follows the difficulty.
void fitDefenseToDifficulty(SimulationState& state) {
    Settlement& town = settlementNamed(state, kRivalTown);
    // Lowers the defense to the limit or leaves it alone; a town below its limit is not raised.
    // Both values are compared as 64-bit signed numbers before the smaller goes back into the
    // 32-bit field.
    town.defense = static_cast<std::uint32_t>(std::min<std::int64_t>(town.defense, state.maxDefenseOf(town)));
}

// Score needs a turn limit.
void setVictorySet(SimulationState& state, std::uint8_t victorySet) {
    state.matchRules().victorySet = victorySet;
    // The bit test gives a mixed set that includes Score the 150 turns as well; a set without it,
    // such as Conquest alone, gets 0 for no limit.
    state.matchRules().turnLimit = (victorySet & kScore) != 0 ? 150 : 0;
}

// The mid-game campaign under the revision and difficulty on the turn; the pair has met and is at peace,
// with nothing agreed, and the rival's town and warband stand where the player sees neither.
SimulationState rivalBoard(GameplayRevision revision, MatchDifficulty difficulty, std::uint64_t turn) {
    SimulationState state = midGameCampaign(revision);
    // The campaign begins with the pair at war. Dropping the relation records ends that war, while
    // the contacts are kept apart in polityContacts and survive, so the two still count as having
    // met.
    state.diplomaticRelations().clear();
    state.matchDifficulty() = static_cast<std::uint8_t>(difficulty);
    state.turnCounter() = turn;
    fitDefenseToDifficulty(state);
    // The player's warband stays home, out of the rival's sight.
    findUnit(state.units(), 9)->location = {-1, 0};
    return state;
}

// Ids are allocated in the order of the hexes. Nothing checks whether a hex is free, and adding to
// the unit list may move its storage, so a pointer from findUnit should not be kept across this
// call.
void addUnits(SimulationState& state, EntityId owner, std::initializer_list<HexCoord> hexes,
              UnitKind kind = UnitKind::Warband) {
    for (const HexCoord hex : hexes) {
        state.units().push_back(newUnitRecord(state.allocateEntityId(), owner, hex, kind));
    }
}

// Three full-strength warbands: the Standard recruitment target.
void armRival(SimulationState& state) {
    // The campaign leaves this warband wounded, worth 8 rather than 10. Healing it first makes the
    // three count as 30.
    findUnit(state.units(), 10)->health = kMaxUnitHealth;
    addUnits(state, kRival, {{5, -2}, {5, -3}});
}

// The player's warband steps into the sight of the rival's town.
void showPlayerWarband(SimulationState& state) {
    // Replaces the home tile that rivalBoard gave this unit, so it has to come after that call.
    findUnit(state.units(), 9)->location = {2, -1};
}

// Asks for a war standing now whose latest declaration came from the rival this turn. A war
// written straight into the relation record raises no event and so does not count. The null test
// comes before the event is read, for states in which no war was declared.
bool declaredWar(const SimulationState& state) {
    const WarDeclaredEvent* war = lastEventOf<WarDeclaredEvent>(state);
    return state.areAtWar(kRival, kPlayer) && war != nullptr && war->declaringPolity == kRival &&
           war->turn == state.turnCounter();
}

TEST(RivalStrategicTurnTests, WithoutARunningSkirmishOnlyContactsAreFound) {
    struct Case {
        const char* name;
        bool skirmish;
        std::uint8_t outcome;
    };
    for (const Case& c : {Case{"running", true, kMatchRunning}, Case{"no skirmish", false, kMatchRunning},
                          Case{"decided", true, 1}}) {
        SCOPED_TRACE(c.name);
        SimulationState state = rivalBoard(kLegacyRevision, MatchDifficulty::Standard, 20);
        // With the contacts emptied, the meeting has to be found again by sight, which is why the
        // warband is moved into view before the turn runs. The meeting turn must then be 20 in all
        // three cases.
        state.polityContacts().clear();
        showPlayerWarband(state);
        state.skirmish() = c.skirmish;
        state.matchOutcome() = c.outcome;
        rivalStrategicTurn(state);
        EXPECT_TRUE(state.havePolitiesMet(kPlayer, kRival));
        EXPECT_EQ(state.metTurn(kPlayer, kRival), 20u);
        // True for the first case alone. An art or project of 0 means none was chosen, so the two
        // other cases also rely on the campaign starting with neither set for the rival.
        const bool plays = c.skirmish && c.outcome == kMatchRunning;
        EXPECT_EQ(state.currentResearchArt(kRival) != 0, plays);
        EXPECT_EQ(findSettlement(state.settlements(), kRivalTown)->project != 0, plays);
    }
}

// The Conquest rows walk down the preference list by mastering each earlier pick: 2, then 6, then
// 3, then 9. The other rows change the victory set or the final era to show what moves the choice
// away from that list.
TEST(RivalStrategicTurnTests, ResearchFollowsTheVictorySetAndTheFinalEra) {
    struct Case {
        const char* name;
        std::uint8_t victorySet;
        std::uint8_t finalEra;
        GameplayRevision revision;
        std::uint64_t mastered;
        std::uint8_t current;
        std::uint8_t expected; // 0: no research
    };
    // Holds arts 1 to 13. With the final era at 1 they leave nothing to pick, so the last row
    // expects 0.
    const std::uint64_t eraOne = masteredOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    const Case cases[] = {
        {"conquest takes the first preference", kConquest, 3, kLegacyRevision, masteredOf({1}), 0, 2},
        {"then the second", kConquest, 3, kLegacyRevision, masteredOf({1, 2}), 0, 6},
        {"then the third", kConquest, 3, kLegacyRevision, masteredOf({1, 2, 6}), 0, 3},
        {"then the fourth", kConquest, 3, kLegacyRevision, masteredOf({1, 2, 6, 3}), 0, 9},
        {"mastery takes the lowest of its final era", kMastery, 1, kLegacyRevision, masteredOf({1, 2}), 0, 3},
        {"wealth heads for star reckoning", kWealth, 1, 16, masteredOf({1, 5}), 0, 12},
        {"score alone also heads for trade", kScore, 3, kLegacyRevision, masteredOf({1, 5}), 0, 12},
        {"score alone without a trade art takes the band", kScore, 1, kLegacyRevision, masteredOf({1, 2}), 0,
         3},
        {"an art under way is kept", kConquest, 3, kLegacyRevision, masteredOf({1}), 4, 4},
        {"nothing left within the final era", kConquest, 1, 16, eraOne, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationState state = rivalBoard(c.revision, MatchDifficulty::Standard, 20);
        setVictorySet(state, c.victorySet);
        state.matchRules().finalEra = c.finalEra;
        researchOf(state, kRival).masteredArts = c.mastered;
        researchOf(state, kRival).currentArt = c.current;
        // Only the row with an art under way starts with progress, and it must keep both the art
        // and the 3. In the other rows progress stays 0, which shows that choosing an art adds no
        // work to it.
        researchOf(state, kRival).progress = c.current == 0 ? 0 : 3;
        rivalStrategicTurn(state);
        EXPECT_EQ(state.currentResearchArt(kRival), c.expected);
        EXPECT_EQ(researchOf(state, kRival).progress, c.current == 0 ? 0u : 3u);
        EXPECT_EQ(researchOf(state, kRival).masteredArts, c.mastered);
        expectDecodesToSameBytes(state);
    }
}

// The first row meets every condition for a declaration; the sight, force and conquest rows each
// take one away and must end in peace. The Chill row uses turn 500 to show that waiting does not
// bring war, whereas an Easy rival changes its answer between turns 79 and 80.
TEST(RivalStrategicTurnTests, AStrongRivalThatSeesThePlayerDeclaresWar) {
    struct Case {
        const char* name;
        MatchDifficulty difficulty;
        std::uint64_t turn;
        bool sees;
        bool armed;
        bool conquest;
        bool declares;
    };
    const Case cases[] = {
        {"standard", MatchDifficulty::Standard, 20, true, true, true, true},
        {"hard", MatchDifficulty::Hard, 20, true, true, true, true},
        {"sees nothing", MatchDifficulty::Standard, 20, false, true, true, false},
        {"below the recruitment target", MatchDifficulty::Standard, 20, true, false, true, false},
        {"without conquest", MatchDifficulty::Standard, 20, true, true, false, false},
        {"chill", MatchDifficulty::Chill, 500, true, true, true, false},
        {"easy before turn 80", MatchDifficulty::Easy, 79, true, true, true, false},
        {"easy from turn 80", MatchDifficulty::Easy, 80, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationState state = rivalBoard(kLegacyRevision, c.difficulty, c.turn);
        // Score stands in when Conquest is off, so the match keeps a victory condition and the row
        // tests the absence of Conquest rather than an empty set.
        setVictorySet(state, c.conquest ? kConquest : kScore);
        if (c.armed) {
            armRival(state);
        }
        if (c.sees) {
            showPlayerWarband(state);
        }
        rivalStrategicTurn(state);
        EXPECT_EQ(declaredWar(state), c.declares);
        // Checked beside declaredWar so that a row expecting peace also fails if a war begins in
        // some way other than the rival's own declaration this turn.
        EXPECT_EQ(state.areAtWar(kRival, kPlayer), c.declares);
        expectDecodesToSameBytes(state);
    }
}

// Half of the rival's 20 is 10. One visible player warband is worth 10, and that tie is enough to
// declare; a second makes 20, and the rival holds back. The peace rows keep the even match, so the
// wait alone decides them: 99 - 60 = 39 is too soon, 100 - 60 = 40 is enough.
TEST(RivalStrategicTurnTests, AnEasyRivalHoldsBackAfterPeaceAndAgainstAStrongerPlayer) {
    struct Case {
        const char* name;
        std::uint64_t turn;
        std::optional<std::uint64_t> peaceAcceptedTurn;
        int extraPlayerWarbands;
        bool declares;
    };
    // Turn 100: two rival warbands (20) against what it sees of the player.
    const Case cases[] = {
        {"half its force matches the player's", 100, std::nullopt, 0, true},
        {"half its force is below the player's", 100, std::nullopt, 1, false},
        {"39 turns after a peace", 99, 60, 0, false},
        {"40 turns after a peace", 100, 60, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationState state = rivalBoard(kLegacyRevision, MatchDifficulty::Easy, c.turn);
        findUnit(state.units(), 10)->health = kMaxUnitHealth;
        // Two full warbands, one fewer than armRival gives, are enough for an Easy rival to
        // declare, so the rows turn on the player's strength and the last peace.
        addUnits(state, kRival, {{5, -2}});
        showPlayerWarband(state);
        for (int i = 0; i < c.extraPlayerWarbands; ++i) {
            // The hex has to lie in the rival's sight, since it weighs only what it sees. It is
            // also fixed, so a count above 1 would stack warbands on one tile.
            addUnits(state, kPlayer, {{3, -2}});
        }
        if (c.peaceAcceptedTurn) {
            // rivalBoard emptied the relations, so the history is written here: a war from turn
            // 15, with peace offered and accepted on the same turn. The stance is not touched.
            DiplomaticRelation& relation = state.diplomaticRelationFor(kPlayer, kRival);
            relation.declaredTurn = 15;
            relation.declaringPolity = kRival;
            relation.peaceOfferedTurn = *c.peaceAcceptedTurn;
            relation.peaceOfferingPolity = kPlayer;
            relation.peaceAcceptedTurn = *c.peaceAcceptedTurn;
            relation.peaceAcceptingPolity = kRival;
        }
        rivalStrategicTurn(state);
        EXPECT_EQ(declaredWar(state), c.declares);
    }
}

// A Standard rival is held back only on the turn of the acceptance itself: accepted on turn 20 it
// keeps the peace, accepted on turn 19 it declares war again. The 40-turn wait of an Easy rival
// does not apply to it.
TEST(RivalStrategicTurnTests, APeaceAcceptedThisTurnPreventsAWar) {
    for (const std::uint64_t acceptedTurnsAgo : {0, 1}) {
        SCOPED_TRACE(acceptedTurnsAgo);
        SimulationState state = rivalBoard(kLegacyRevision, MatchDifficulty::Standard, 20);
        armRival(state);
        showPlayerWarband(state);
        DiplomaticRelation& relation = state.diplomaticRelationFor(kPlayer, kRival);
        relation.declaredTurn = 15;
        relation.declaringPolity = kRival;
        relation.peaceOfferedTurn = 20 - acceptedTurnsAgo;
        relation.peaceOfferingPolity = kRival;
        relation.peaceAcceptedTurn = 20 - acceptedTurnsAgo;
        relation.peaceAcceptingPolity = kPlayer;
        rivalStrategicTurn(state);
        EXPECT_EQ(declaredWar(state), acceptedTurnsAgo != 0);
    }
}

TEST(RivalStrategicTurnTests, AChillRivalAtWarTakesOrMakesPeaceEveryTurn) {
    // The fixture's pair is at war with no offer pending; the rival's one warband is the stronger force.
    SimulationState state = midGameCampaign(kLegacyRevision);
    state.matchDifficulty() = static_cast<std::uint8_t>(MatchDifficulty::Chill);
    fitDefenseToDifficulty(state);
    rivalStrategicTurn(state);
    ASSERT_TRUE(state.areAtWar(kRival, kPlayer));
    // The offer comes although the rival is the stronger side, and it does not end the war by
    // itself: the pair stays at war until the other side accepts.
    EXPECT_EQ(state.pendingPeaceOfferFrom(kRival, kPlayer), kRival);
    expectDecodesToSameBytes(state);

    SimulationState offered = midGameCampaign(kLegacyRevision);
    offered.matchDifficulty() = static_cast<std::uint8_t>(MatchDifficulty::Chill);
    fitDefenseToDifficulty(offered);
    // An empty result means the offer was taken up by the state. It must be pending before the
    // turn runs, so that the rival has something to accept instead of making its own offer.
    ASSERT_FALSE(offered.applyOfferPeace(kPlayer, kRival).has_value());
    rivalStrategicTurn(offered);
    EXPECT_FALSE(offered.areAtWar(kRival, kPlayer));
    EXPECT_EQ(offered.peaceAcceptedTurn(kRival, kPlayer), offered.turnCounter());
    expectDecodesToSameBytes(offered);
}

TEST(RivalStrategicTurnTests, AStandardRivalSeeksPeaceOnlyWhenOutmatched) {
    for (const bool outmatched : {false, true}) {
        SCOPED_TRACE(outmatched);
        SimulationState state = midGameCampaign(kLegacyRevision);
        // The player's warband (10) where the rival sees it, against the rival's wounded one (8).
        findUnit(state.units(), 9)->location = {2, -1};
        // Healed, the rival stands at 10 against 10, and a tie does not count as outmatched. Left
        // wounded it has 8 against 10 and asks for peace. The difficulty is the campaign's own, as
        // nothing here sets it.
        if (!outmatched) {
            findUnit(state.units(), 10)->health = kMaxUnitHealth;
        }
        rivalStrategicTurn(state);
        // A polity id of 0 stands for no pending offer.
        EXPECT_EQ(state.pendingPeaceOfferFrom(kRival, kPlayer), outmatched ? kRival : 0);
    }
}

// What the rival's units did in the events from the index on.
std::size_t rivalUnitActions(const SimulationState& state, std::size_t from) {
    // Callers take the starting index before they issue the command, so older events are left out;
    // an index at the end gives 0. An attack counts for its attacker, so a blow struck against the
    // rival adds nothing, and events of other kinds are passed over.
    std::size_t actions = 0;
    for (std::size_t i = from; i < state.domainEvents().size(); ++i) {
        const DomainEvent& event = state.domainEvents()[i];
        if (const auto* moved = std::get_if<UnitMovedEvent>(&event)) {
            actions += moved->ownerPolity == kRival ? 1 : 0;
        } else if (const auto* attack = std::get_if<AttackResolvedEvent>(&event)) {
            actions += attack->attackerOwner == kRival ? 1 : 0;
        } else if (const auto* posture = std::get_if<UnitPostureEvent>(&event)) {
            actions += posture->issuer == kRival ? 1 : 0;
        }
    }
    return actions;
}

// A war the strategic turn declares is seen by the military turn of the same end of turn, which leaves the
// declaring rival's units where they are; a war declared before lets them act.
TEST(RivalStrategicTurnTests, TheRivalsUnitsHoldInTheTurnItDeclaresWar) {
    for (const bool declaredBefore : {false, true}) {
        SCOPED_TRACE(declaredBefore);
        SimulationState state = rivalBoard(kLegacyRevision, MatchDifficulty::Standard, 20);
        armRival(state);
        showPlayerWarband(state);
        if (declaredBefore) {
            DiplomaticRelation& relation = state.diplomaticRelationFor(kPlayer, kRival);
            // Written straight into the record, this war raises no WarDeclaredEvent. That is why
            // the count below is 0 in this case and 1 when the strategic turn declares the war
            // itself.
            relation.stance = static_cast<std::uint8_t>(DiplomaticStance::War);
            relation.declaredTurn = 15;
            relation.declaringPolity = kRival;
        }
        const std::size_t from = state.domainEvents().size();
        ASSERT_FALSE(state.applyCommand(Command{kPlayer, EndTurnPayload{}}).rejection);
        EXPECT_TRUE(state.areAtWar(kRival, kPlayer));
        EXPECT_EQ(countEvents<WarDeclaredEvent>(state), declaredBefore ? 0u : 1u);
        if (declaredBefore) {
            EXPECT_GT(rivalUnitActions(state, from), 0u);
        } else {
            EXPECT_EQ(rivalUnitActions(state, from), 0u);
        }
        expectDecodesToSameBytes(state);
    }
}

// The settlement must exist, as the found pointer is not checked. The stored byte is turned back
// into the enum for comparison with the expected project.
SettlementProject projectOf(const SimulationState& state, EntityId settlement) {
    return static_cast<SettlementProject>(findSettlement(state.settlements(), settlement)->project);
}

// A second town of the rival, three hexes from its first, with its founding group.
EntityId addRivalTown(SimulationState& state) {
    const EntityId town = state.allocateEntityId();
    const EntityId group = state.allocateEntityId();
    // Copied by value, because adding to the settlement list may move the original. The copy keeps
    // the owner, population and other fields; its identity and place are replaced, and the
    // storehouse marker and stored food are cleared so they are not doubled.
    Settlement settlement = *findSettlement(state.settlements(), kRivalTown);
    settlement.id = town;
    settlement.location = {4, 1};
    settlement.storehouseMarker = false;
    settlement.storedFood = 0;
    state.settlements().push_back(settlement);
    // The group shares the new town's tile and takes its size from the town's population, so the
    // two records agree.
    state.populationGroups().push_back(PopulationGroup{.id = group,
                                                       .location = settlement.location,
                                                       .size = settlement.population,
                                                       .cultureTag = 1,
                                                       .occupationClass = 1,
                                                       .associationKind = kFoundingGroup,
                                                       .associatedSettlement = town});
    return town;
}

// The first three rows hold the same arts and differ only in revision, yet give three different
// pairs of orders. The last keeps the newest of those revisions with a single art, and both towns
// fall back to the Warband.
TEST(RivalStrategicTurnTests, SettlementsOrderTheFirstProjectOfTheListThatApplies) {
    struct Case {
        const char* name;
        GameplayRevision revision;
        std::uint64_t mastered;
        SettlementProject first;
        SettlementProject second;
    };
    // Era two open, with Bronze Casting and Trapping.
    const std::uint64_t bronze = masteredOf({1, 2, 3, 4, 5, 6, 7, 14, 15});
    const Case cases[] = {
        // The second town skips the Spearline the first has just ordered.
        {"one spearline", kLegacyRevision, bronze, SettlementProject::Spearline,
         SettlementProject::JavelinHunters},
        // Before the skirmisher kinds only the Spearline is wanted once; the Warband for every town.
        {"combined arms", 6, bronze, SettlementProject::Spearline, SettlementProject::Warband},
        {"before combined arms", 5, bronze, SettlementProject::Warband, SettlementProject::Warband},
        {"nothing mastered", kLegacyRevision, masteredOf({1}), SettlementProject::Warband,
         SettlementProject::Warband},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At war under Conquest the rival may not expand, so no building is ordered first.
        SimulationState state = midGameCampaign(c.revision);
        // Added behind the first town, and before the turn runs, so that one call gives orders to
        // both and the second town's choice can depend on the first's.
        const EntityId second = addRivalTown(state);
        researchOf(state, kRival).masteredArts = c.mastered;
        rivalStrategicTurn(state);
        EXPECT_EQ(projectOf(state, kRivalTown), c.first);
        EXPECT_EQ(projectOf(state, second), c.second);
        expectDecodesToSameBytes(state);
    }
}

TEST(RivalStrategicTurnTests, OnlyARivalPlayingWithoutWealthBuysItsProjects) {
    // Joining two bytes with | gives an int, and the list needs one element type, so the result is
    // cast back.
    for (const std::uint8_t victorySet : {kConquest, static_cast<std::uint8_t>(kConquest | kWealth)}) {
        SCOPED_TRACE(int{victorySet});
        SimulationState state = midGameCampaign(kLegacyRevision);
        setVictorySet(state, victorySet);
        // Both rounds get the art and the 150 in funds, so Wealth in the victory set is the only
        // difference between buying and building.
        master(state, kRival, {kCoinageArt});
        fund(state, kRival, 150);
        rivalStrategicTurn(state);
        const bool buys = (victorySet & kWealth) == 0;
        // Slingers, the first kind it lacks and knows; a bought project is completed at once.
        const ProjectBegunEvent* begun = lastEventOf<ProjectBegunEvent>(state);
        // The project is read from the event because both ways of starting it raise one, while the
        // town itself shows None once a bought project is complete.
        ASSERT_NE(begun, nullptr);
        EXPECT_EQ(begun->project, static_cast<std::uint8_t>(SettlementProject::Slingers));
        EXPECT_EQ(countEvents<ProjectProcuredEvent>(state), buys ? 1u : 0u);
        EXPECT_EQ(projectOf(state, kRivalTown), buys ? SettlementProject::None : SettlementProject::Slingers);
        expectDecodesToSameBytes(state);
    }
}

} // namespace
} // namespace tavro::test
