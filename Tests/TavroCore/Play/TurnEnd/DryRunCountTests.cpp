/*
 * Compares what the turn-end dry runs predict with what ending the turn then does. The function
 * foreseen collects the predicted counts, and done rebuilds the same counts from the events and
 * entity ids of the real turn. Each table case arranges a mid-game state and checks the prediction
 * against fixed numbers before checking the turn against the prediction. A second test repeats the
 * comparison over six turns of a larger skirmish.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Play/TurnEnd/TurnEndPreflight.h"
#include "Rules/Arts.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <variant>

namespace tavro::test {
namespace {

// What the preflight expects the turn to do, or what the turn did.
struct TurnCounts {
    std::uint64_t expansions = 0;
    std::uint64_t completions = 0;
    // A part of the completions: those that take a new entity id. A Warband counts here, a Market
    // does not.
    std::uint64_t creatingCompletions = 0;
    std::uint64_t civilianTrainings = 0;
    std::uint64_t credits = 0;

    friend bool operator==(const TurnCounts&, const TurnCounts&) = default;
};

// Lets a failed comparison print the five counts by name.
std::ostream& operator<<(std::ostream& out, const TurnCounts& c) {
    return out << "expansions " << c.expansions << ", completions " << c.completions << ", creating "
               << c.creatingCompletions << ", civilian " << c.civilianTrainings << ", credits " << c.credits;
}

TurnCounts foreseen(const SimulationState& state) {
    const SettlementDryRun settlements = runSettlementDryRun(state);
    // The treasury run takes the settlements produced by the settlement run, so the two must go in
    // this order.
    const TreasuryDryRun treasury = runTreasuryDryRun(state, settlements.settlements);
    return {settlements.expansions, settlements.completions, settlements.creatingCompletions,
            settlements.civilianTrainings, treasury.credits};
}

// Completions that create an entity are told by the ids they take: the unit trained or the caravan, besides
// the group and settler party of each expansion and the town the rival founds with a settler party.
TurnCounts done(const SimulationState& state, std::size_t firstEvent, EntityId nextIdBefore) {
    // Both marks must be taken before the turn ends, or its events and ids would be missed.
    TurnCounts counts;
    std::uint64_t foundings = 0;
    for (std::size_t i = firstEvent; i < state.domainEvents().size(); ++i) {
        const DomainEvent& event = state.domainEvents()[i];
        if (const auto* placed = std::get_if<PopulationPlacedEvent>(&event)) {
            // Only placements that name a source settlement are expansions; others are not
            // counted.
            counts.expansions += placed->sourceSettlement != 0 ? 1 : 0;
        } else if (const auto* completed = std::get_if<ProjectCompletedEvent>(&event)) {
            ++counts.completions;
            // A caravan is counted here as well as among the completions.
            counts.civilianTrainings +=
                completed->project == static_cast<std::uint8_t>(SettlementProject::SupplyCaravan) ? 1 : 0;
        } else if (std::holds_alternative<TreasuryCreditedEvent>(event)) {
            ++counts.credits;
        } else if (std::holds_alternative<SettlementFoundedEvent>(event)) {
            ++foundings;
        }
    }
    // An expansion alone takes two ids, so 2 - 2 * 1 - 0 gives 0. A trained caravan alone takes
    // one id and gives 1.
    counts.creatingCompletions = state.nextEntityId() - nextIdBefore - 2 * counts.expansions - foundings;
    return counts;
}

// Returns the first town in list order and throws if the polity owns none, so a case can't quietly
// arrange nothing.
Settlement& townOf(SimulationState& state, EntityId owner) {
    for (Settlement& settlement : state.settlements()) {
        if (settlement.ownerPolity == owner) {
            return settlement;
        }
    }
    throw std::logic_error("no town of the polity");
}

PopulationGroup& foundersOf(SimulationState& state, EntityId town) {
    for (PopulationGroup& group : state.populationGroups()) {
        if (group.associationKind == kFoundingGroup && group.associatedSettlement == town) {
            return group;
        }
    }
    throw std::logic_error("no founding group");
}

void aboutToComplete(Settlement& town, SettlementProject project) {
    town.project = static_cast<std::uint8_t>(project);
    // One short of the cost, so the next turn's production finishes the project. The project is
    // set first because the cost is looked up from it.
    town.projectProgress = projectProductionCost(town.project) - 1;
}

// The town's population and its founding group change together, which keeps the two figures equal
// when the state is encoded and decoded again.
void growTo(SimulationState& state, Settlement& town, std::uint32_t population) {
    town.population = population;
    foundersOf(state, town.id).size = population;
}

struct CountCase {
    const char* name;
    GameplayRevision revision;
    std::function<void(SimulationState&)> arrange;
    TurnCounts counts; // expansions, completions, creating, civilian trainings, credits
};

TEST(DryRunCounts, ThePreflightForeseesWhatTheSettlementPhaseAndTheCreditDo) {
    const CountCase cases[] = {
        {"legacy rules, nothing to credit", 1, [](SimulationState&) {}, {0, 0, 0, 0, 0}},
        {"local commerce for both", 22, [](SimulationState&) {}, {0, 0, 0, 0, 2}},
        {"an open road under legacy rules",
         1,
         [](SimulationState& s) {
             DiplomaticRelation& relation = s.diplomaticRelations().front();
             // Starting from an empty relation drops whatever the fixture stored there. Trade
             // opened on turn 20 then earns both polities gold at the coming turn end, hence two
             // credits.
             relation = DiplomaticRelation{};
             relation.lowPolity = 1;
             relation.highPolity = 2;
             relation.tradeOpenedTurn = 20;
             relation.tradeOpeningPolity = 1;
         },
         {0, 0, 0, 0, 2}},
        {"a Warband and a Market completing",
         22,
         [](SimulationState& s) {
             // Two projects finish, but only the Warband creates an entity, so the creating count
             // is 1.
             aboutToComplete(townOf(s, 1), SettlementProject::Warband);
             aboutToComplete(townOf(s, 2), SettlementProject::Market);
         },
         {0, 2, 1, 0, 2}},
        {"a Storehouse completing under legacy rules",
         1,
         [](SimulationState& s) { aboutToComplete(townOf(s, 1), SettlementProject::Storehouse); },
         {0, 1, 0, 0, 0}},
        {"an expansion on its third turn",
         22,
         [](SimulationState& s) {
             Settlement& town = townOf(s, 2);
             town.focus = static_cast<std::uint8_t>(SettlementFocus::Expansion);
             // Two turns of progress are done, so the coming turn is the third. The next case
             // differs only in leaving the town at 160 people, and no expansion follows.
             town.expansionProgress = 2;
             growTo(s, town, 600);
         },
         {1, 0, 0, 0, 2}},
        {"an expansion too small to leave",
         22,
         [](SimulationState& s) {
             Settlement& town = townOf(s, 2);
             town.focus = static_cast<std::uint8_t>(SettlementFocus::Expansion);
             town.expansionProgress = 2; // its 160 people stay home
         },
         {0, 0, 0, 0, 2}},
        {"a Supply Caravan trained under the route rules",
         22,
         [](SimulationState& s) {
             // Arts are numbered from 1 and bits from 0, hence the shift by one less.
             s.researchStates().front().masteredArts |= std::uint64_t{1} << (kWeavingArt - 1);
             aboutToComplete(townOf(s, 1), SettlementProject::SupplyCaravan);
         },
         {0, 1, 1, 1, 2}},
        {"an occupied town that earns nothing",
         22,
         [](SimulationState& s) {
             // The occupied town is the only income of polity 1, so just polity 2 is credited. Its
             // Market still completes.
             s.occupations().push_back(OccupationRecord{townOf(s, 1).id, 2, 18, 5});
             aboutToComplete(townOf(s, 2), SettlementProject::Market);
         },
         {0, 1, 0, 0, 1}},
    };
    for (const CountCase& c : cases) {
        SimulationState state = midGameCampaign(c.revision);
        c.arrange(state);
        // The arranged state must survive encoding and decoding before the turn is played, so that
        // a case can't rest on a state the reader would change.
        expectDecodesToSameBytes(state);
        const TurnCounts expected = foreseen(state);
        EXPECT_EQ(expected, c.counts) << c.name;
        const std::size_t firstEvent = state.domainEvents().size();
        const EntityId nextId = state.nextEntityId();
        // The prediction and both marks are taken above, before this command changes the state.
        ASSERT_FALSE(state.applyCommand(Command{1, EndTurnPayload{}}).rejection) << c.name;
        EXPECT_EQ(done(state, firstEvent, nextId), expected) << c.name;
        expectDecodesToSameBytes(state);
    }
}

// Many towns with Warbands under way and a mix of foci, over several turns.
TEST(DryRunCounts, ThePreflightKeepsForeseeingTheTurnsOfAManyTownSkirmish) {
    SimulationState state = skirmishWithTowns(14, 4);
    TurnCounts total;
    for (int turn = 0; turn < 6; ++turn) {
        // The forecast is made anew each turn from the state the previous turn left.
        const TurnCounts expected = foreseen(state);
        const std::size_t firstEvent = state.domainEvents().size();
        const EntityId nextId = state.nextEntityId();
        ASSERT_FALSE(state.applyCommand(Command{state.playerPolity(), EndTurnPayload{}}).rejection);
        EXPECT_EQ(done(state, firstEvent, nextId), expected) << "turn " << turn;
        total.completions += expected.completions;
        total.expansions += expected.expansions;
    }
    // The fixture does exercise the counts.
    EXPECT_GT(total.completions, 0u);
    // Without these totals the loop could pass with all counts at zero.
    EXPECT_GT(total.expansions, 0u);
}

} // namespace
} // namespace tavro::test
