/*
 * Builds the states, relations and expected rejections that table-driven diplomacy tests are put
 * together from. A table row pairs a fault, a function that damages a state in one way, with the
 * rejection it should cause. expectRows then takes a new base state, applies the fault, runs the
 * validator and compares the outcome in the reduced form that textOf gives.
 */
#include "Support/DiplomacyStates.h"

#include "Support/PlayStates.h"

#include "Rules/Arts.h"
#include "State/DiplomacyRecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavro::test {

SimulationState peacefulPair(GameplayRevision revision) {
    SimulationState state = midGameCampaign(revision);
    state.diplomaticRelations().clear();
    for (ResearchState& research : state.researchStates()) {
        // Arts are numbered from one and stored as bits, so art n sits at bit n - 1 and art 1 is
        // the lowest bit.
        research.masteredArts |= std::uint64_t{1} << (kEnvoyRoadsArt - 1);
        research.masteredArts |= std::uint64_t{1} << (kSaltRoadsArt - 1);
    }
    return state;
}

DiplomaticRelation atWar(std::uint64_t declaredTurn, EntityId declaring) {
    DiplomaticRelation relation;
    relation.lowPolity = 1;
    relation.highPolity = 2;
    relation.stance = static_cast<std::uint8_t>(DiplomaticStance::War);
    relation.declaredTurn = declaredTurn;
    relation.declaringPolity = declaring;
    return relation;
}

DiplomaticRelation accordUntil(std::uint64_t untilTurn) {
    DiplomaticRelation relation;
    relation.lowPolity = 1;
    relation.highPolity = 2;
    relation.nonAggressionUntilTurn = untilTurn;
    relation.envoySendingPolity = 2;
    return relation;
}

DiplomaticRelation withPeaceOfferFrom(EntityId offering) {
    DiplomaticRelation relation = atWar(15, 2);
    relation.peaceOfferedTurn = 19;
    relation.peaceOfferingPolity = offering;
    return relation;
}

std::optional<RejectionText> textOf(const std::optional<CommandRejection>& rejection) {
    if (!rejection) {
        return std::nullopt;
    }
    return RejectionText{rejection->reason, rejection->message};
}

RejectionText matchOverText() {
    return {33, "the skirmish has ended; start a new match to issue gameplay commands"};
}
RejectionText noDecisionLeftText() {
    return {9, "diplomatic decision sequence cannot advance"};
}
RejectionText noEventLeftText() {
    return {9, "domain event sequence is at its maximum and cannot advance"};
}

// The list is captured by copy, so the returned fault can outlive its argument. Faults run in list
// order, and a later one overwrites what an earlier one set.
Fault all(std::vector<Fault> faults) {
    return [faults](SimulationState& state) {
        for (const Fault& fault : faults) {
            fault(state);
        }
    };
}
// Replaces the whole relation list, so of two such faults in one row only the last counts.
Fault relationIs(DiplomaticRelation relation) {
    return [relation](SimulationState& state) { state.diplomaticRelations() = {relation}; };
}
Fault noFault() {
    return [](SimulationState&) {};
}
Fault matchEnded() {
    return [](SimulationState& state) {
        state.matchOutcome() = kMatchPlayerWon;
        state.continuationActive() = false;
    };
}
Fault decisionsExhausted() {
    return [](SimulationState& state) {
        state.nextDiplomaticDecisionSequence() = std::numeric_limits<std::uint64_t>::max();
    };
}
Fault eventsExhausted() {
    return [](SimulationState& state) {
        state.nextDomainEventSequence() = std::numeric_limits<std::uint64_t>::max();
    };
}
Fault neverMet() {
    return [](SimulationState& state) { state.polityContacts().clear(); };
}
Fault turnIs(std::uint64_t turn) {
    return [turn](SimulationState& state) { state.turnCounter() = turn; };
}

void expectRows(
    const std::vector<CheckRow>& rows, const std::function<SimulationState(GameplayRevision)>& base,
    const std::function<std::optional<CommandRejection>(const SimulationState&, EntityId)>& validate) {
    // Every row gets its own state, so one row's fault cannot reach the next. A failed expectation
    // does not stop the loop, and the row's name tells which one failed. An expected value of
    // nullopt means the validator must accept.
    for (const CheckRow& row : rows) {
        SimulationState state = base(row.revision);
        row.fault(state);
        EXPECT_EQ(textOf(validate(state, row.counterpart)), row.expected) << row.name;
    }
}

} // namespace tavro::test
