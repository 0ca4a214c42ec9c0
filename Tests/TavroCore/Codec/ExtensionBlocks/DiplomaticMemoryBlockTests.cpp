/*
 * Checks the block that stores what two polities remember of their dealings, by changing one thing
 * in a valid skirmish state and comparing the reader's message. Most tests hand a table of such
 * changes to expectCases, where an empty message means the state must be accepted; the others work
 * on the bytes directly. The reader weighs the block against the rest of the state, such as
 * polities, contacts, relations, research and the turn, so a case may break the surroundings
 * instead of the memory. The fixture stands at turn 30 with one pair, whose two decisions carry
 * sequences 1 and 2, so the next sequence is 3.
 */
#include "Support/ByteSweep.h"
#include "Support/MatchBlockFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavro::test {
namespace {

const BlockCodec codec = diplomaticMemoryCodec();

// Gives a reference into the state, so writes through it, and through declaration and reply below,
// change the state itself. The memory must hold at least one pair.
DiplomaticMemory& pair(SimulationState& s) {
    return s.diplomaticMemory()[0];
}
// The low side's decision has sequence 1 and rests on evidence of peace, which is why cases that
// need peace change this one.
DiplomaticDecision& declaration(SimulationState& s) {
    return pair(s).lowHistory.decisions[0];
}
// The high side's decision has sequence 2 and rests on evidence of war, so cases about war turns
// change this one.
DiplomaticDecision& reply(SimulationState& s) {
    return pair(s).highHistory.decisions[0];
}

// Appends a decision as stored, bypassing the history's own rules.
void store(DiplomaticHistory& history, const DiplomaticDecision& decision) {
    // Nothing checks count against the array here, so the caller must leave room. Skipping append
    // lets a test store an entry that only the reader should refuse.
    history.decisions[history.count++] = decision;
}

// Builds the least evidence a decision can carry: assessed, and dated. The turn must equal the
// turn of the decision that holds it, or the reader refuses the pair.
DiplomaticAssessment peacefulEvidence(std::uint64_t turn) {
    DiplomaticAssessment e;
    e.assessed = true;
    e.turn = turn;
    return e;
}

// One row of a table: a label for failures, the change to make and the exact message expected,
// empty when the state must be accepted.
struct Case {
    const char* name;
    std::function<void(SimulationState&)> change;
    const char* message;
};

void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Each case starts from a fresh state, so changes cannot add up from one row to the next.
        SimulationState state = skirmishState();
        c.change(state);
        EXPECT_EQ(codec.error(state), c.message) << c.name;
    }
}

// Fills the low history to its limit of four and keeps the fixture's single high decision, five in
// all. The entries given to append have rising turns, and no two neighbours share an action.
TEST(DiplomaticMemoryBlock, RoundTripsFullHistoriesAndBytes) {
    SimulationState state = skirmishState();
    DiplomaticHistory& low = pair(state).lowHistory;
    low = {};
    DiplomaticAssessment envoyPending = peacefulEvidence(12);
    envoyPending.envoyOfferDirection = 1;
    DiplomaticAssessment proposalReceived = peacefulEvidence(13);
    proposalReceived.envoyOfferDirection = 2;
    proposalReceived.proposalTurnsLeft = 3;
    // Sequence 2 is left out because the high side's decision already holds it, and a sequence may
    // occur only once in the block.
    for (const DiplomaticDecision& d : {DiplomaticDecision{1, 10, 2, 1, false, peacefulEvidence(10)},
                                        DiplomaticDecision{3, 11, 6, 1, false, peacefulEvidence(11)},
                                        DiplomaticDecision{4, 12, 9, 16, false, envoyPending},
                                        DiplomaticDecision{5, 13, 7, 1, false, proposalReceived}}) {
        ASSERT_TRUE(low.append(d));
    }
    // The next sequence must be one above the latest retained decision, here 5.
    state.nextDiplomaticDecisionSequence() = 6;
    // Both waits sit at their upper limits for turn 30: ten turns for an envoy and two for peace.
    pair(state).lowEnvoyRetryTurn = 40;
    pair(state).highPeaceRetryTurn = 32;
    const Bytes bytes = codec.bytes(state);
    // 16 bytes of header, 82 for a pair with its two length bytes, and 141 for each of the five
    // decisions make 803.
    EXPECT_EQ(bytes.size(), 16u + 82 + 5 * 141);
    const SimulationState read = codec.readInto(state, bytes);
    EXPECT_EQ(read.diplomaticMemory(), state.diplomaticMemory());
    EXPECT_EQ(read.nextDiplomaticDecisionSequence(), 6u);
    EXPECT_EQ(codec.bytes(read), bytes);
}

// Below the revision that brings the block in, nothing is written. The state passed to readInto
// still holds a pair and sequence 3, yet the result must have no pairs and start again at sequence
// 1.
TEST(DiplomaticMemoryBlock, ExistsOnlyUnderExplainedDiplomacy) {
    SimulationState state = skirmishState();
    state.matchRules().gameplayRevision = 9;
    EXPECT_TRUE(codec.bytes(state).empty());
    const SimulationState read = codec.readInto(state, {});
    EXPECT_TRUE(read.diplomaticMemory().empty());
    EXPECT_EQ(read.nextDiplomaticDecisionSequence(), 1u);
}

// Adds a valid second pair, 1 and 3, by copying the first and changing what would clash. It
// supplies the contact the new pair needs and moves the next sequence past the two added
// decisions.
void addThirdPolity(SimulationState& s) {
    s.polities().push_back(Polity{3, 1});
    s.polityContacts().push_back(PolityContact{1, 3, 5});
    DiplomaticMemory third = pair(s);
    third.highPolity = 3;
    // A tally needs a war declared between the two polities, and no relation is added for this
    // pair.
    third.lowCitiesLost = 0;
    third.lowHistory.decisions[0].sequence = 3;
    third.highHistory.decisions[0].sequence = 4;
    s.diplomaticMemory().push_back(third);
    s.nextDiplomaticDecisionSequence() = 5;
}

// Two polities form one pair, so a second is refused by count alone. Three form up to three, so
// the two pairs of addThirdPolity fit, provided they stand in order and each names existing
// polities that have met, lower id first.
TEST(DiplomaticMemoryBlock, PairsAreCanonicalAndMet) {
    const char* header = "invalid diplomatic pair memory count or sequence";
    const char* invalidPair = "diplomatic memory pair is invalid or not canonical";
    expectCases({
        {"sequence 0", [](SimulationState& s) { s.nextDiplomaticDecisionSequence() = 0; }, header},
        {"more pairs than two polities form",
         [](SimulationState& s) { s.diplomaticMemory().push_back(pair(s)); }, header},
        {"three polities", addThirdPolity, ""},
        {"pairs out of order",
         [](SimulationState& s) {
             addThirdPolity(s);
             std::swap(s.diplomaticMemory()[0], s.diplomaticMemory()[1]);
         },
         invalidPair},
        {"high before low", [](SimulationState& s) { std::swap(pair(s).lowPolity, pair(s).highPolity); },
         invalidPair},
        {"a polity that does not exist", [](SimulationState& s) { s.polities()[1].id = 3; }, invalidPair},
        {"strangers", [](SimulationState& s) { s.polityContacts().clear(); }, invalidPair},
    });
}

// Counts and lengths are compared with the bytes that remain, so a false one is refused before its
// records are read.
TEST(DiplomaticMemoryBlock, CountsAndLengthsAreWeighedAgainstTheBytesLeft) {
    const SimulationState state = skirmishState();
    const Bytes valid = codec.bytes(state);
    Bytes hostile = valid;
    patchU64(hostile, 8, UINT64_MAX);
    EXPECT_EQ(codec.error(state, hostile), "invalid diplomatic pair memory count or sequence");
    // The smallest pair, with both histories empty, takes 82 bytes. Leaving 81 after the header
    // makes even a count of one impossible.
    Bytes cut(valid.begin(), valid.begin() + 16 + 81);
    EXPECT_EQ(codec.error(state, cut), "invalid diplomatic pair memory count or sequence");

    // A pair has 80 fixed bytes, then the low length and its decisions, then the high length and
    // its decisions. With one low decision the offsets are 96 and 238.
    const std::size_t lowLength = 16 + 80;
    const std::size_t highLength = lowLength + 1 + 141;
    Bytes five = valid;
    // Five is over the limit of four for a history.
    five[lowLength] = 5;
    EXPECT_EQ(codec.error(state, five), "diplomatic history length exceeds its bound");
    Bytes two = valid;
    // Two is within that limit, but only one 141-byte decision is left in the stream, so the
    // remaining bytes decide.
    two[highLength] = 2;
    EXPECT_EQ(codec.error(state, two), "diplomatic history length exceeds its bound");

    // Bytes 18 to 22 of a decision are flags. The value 2 must be refused, not read as true, or
    // different bytes would decode to the same state.
    for (std::size_t flag = lowLength + 1 + 18; flag < lowLength + 1 + 23; ++flag) {
        Bytes notBoolean = valid;
        notBoolean[flag] = 2;
        EXPECT_EQ(codec.error(state, notBoolean), "diplomatic flag is not boolean") << flag;
    }
    sweepTruncationsAndByteChanges(valid, [&](const Bytes& b) { codec.readInto(state, b); });
}

// Sets up a proposal that meets every condition: peace since turn 26, the proposer's research, and
// a proposal at turn 28, which is live at turn 30. The envoy cases then spoil one condition at a
// time.
void atPeaceWithAnEnvoyFromTheRival(SimulationState& s) {
    DiplomaticRelation& relation = s.diplomaticRelations()[0];
    relation.stance = 0;
    relation.peaceAcceptingPolity = 2;
    relation.peaceAcceptedTurn = 26;
    s.researchStates()[1].masteredArts |= 1ull << 17;
    pair(s).envoyProposer = 2;
    pair(s).envoyProposalTurn = 28;
}

// A proposal made at turn p lapses at p + 5. At turn 30 one from turn 26 still stands, while one
// from turn 25 has lapsed. An accord blocks a proposal only while its end turn lies ahead, so 31
// blocks and 30 does not.
TEST(DiplomaticMemoryBlock, EnvoyProposalsAreLiveAndPossible) {
    const char* proposal = "invalid or expired envoy proposal";
    // Runs the valid setup before the case's own change, so the change has the last word.
    const auto envoy = [](const std::function<void(SimulationState&)>& change) {
        return [change](SimulationState& s) {
            atPeaceWithAnEnvoyFromTheRival(s);
            change(s);
        };
    };
    expectCases({
        {"pending", envoy([](SimulationState&) {}), ""},
        {"proposer outside the pair", envoy([](SimulationState& s) { pair(s).envoyProposer = 3; }), proposal},
        {"at war", envoy([](SimulationState& s) { s.diplomaticRelations()[0].stance = 1; }), proposal},
        {"accord in force", envoy([](SimulationState& s) {
             s.diplomaticRelations()[0].envoySendingPolity = 1;
             s.diplomaticRelations()[0].nonAggressionUntilTurn = 31;
         }),
         proposal},
        {"accord ended", envoy([](SimulationState& s) {
             s.diplomaticRelations()[0].envoySendingPolity = 1;
             s.diplomaticRelations()[0].nonAggressionUntilTurn = 30;
         }),
         ""},
        {"proposed in the future", envoy([](SimulationState& s) { pair(s).envoyProposalTurn = 31; }),
         proposal},
        {"expired", envoy([](SimulationState& s) { pair(s).envoyProposalTurn = 25; }), proposal},
        {"about to expire", envoy([](SimulationState& s) { pair(s).envoyProposalTurn = 26; }), ""},
        {"proposed too late to expire", envoy([](SimulationState& s) {
             // The proposal is only three turns old, but its expiry, UINT64_MAX - 4 + 5, would
             // wrap to zero. It is refused because that turn cannot be represented.
             s.turnCounter() = UINT64_MAX - 1;
             pair(s).envoyProposalTurn = UINT64_MAX - 4;
         }),
         proposal},
        {"without envoy roads", envoy([](SimulationState& s) { s.researchStates()[1].masteredArts = 0x201; }),
         proposal},
        {"turn without proposer", [](SimulationState& s) { pair(s).envoyProposalTurn = 7; },
         "envoy turn without proposer"},
    });
}

// Waits are measured from turn 30, so the last accepted retry turns are 40 for an envoy and 32 for
// peace. A tally may equal the event sequence, 50 here, but not exceed it.
TEST(DiplomaticMemoryBlock, WaitsAndTalliesAreBounded) {
    const char* terms = "invalid diplomatic cooldown or captured-city tally";
    expectCases({
        {"envoy wait of ten", [](SimulationState& s) { pair(s).lowEnvoyRetryTurn = 40; }, ""},
        {"envoy wait of eleven", [](SimulationState& s) { pair(s).lowEnvoyRetryTurn = 41; }, terms},
        {"peace wait of two", [](SimulationState& s) { pair(s).highPeaceRetryTurn = 32; }, ""},
        {"peace wait of three", [](SimulationState& s) { pair(s).highPeaceRetryTurn = 33; }, terms},
        {"proposer waiting to send an envoy",
         [](SimulationState& s) {
             // A retry turn of 31 is within the ten-turn limit. It is refused because a side with
             // a proposal pending cannot also be waiting to send one.
             atPeaceWithAnEnvoyFromTheRival(s);
             pair(s).highEnvoyRetryTurn = 31;
         },
         terms},
        {"tally at the event sequence", [](SimulationState& s) { pair(s).highCitiesLost = 50; }, ""},
        {"tally past the event sequence", [](SimulationState& s) { pair(s).highCitiesLost = 51; }, terms},
        {"tally without a declared war",
         [](SimulationState& s) {
             // The fixture's own tally is left in place, so removing the declared war is enough to
             // make it invalid.
             s.diplomaticRelations()[0].declaringPolity = 0;
             s.diplomaticRelations()[0].stance = 0;
         },
         terms},
        {"tally without a relation", [](SimulationState& s) { s.diplomaticRelations().clear(); }, terms},
    });
}

// Each decision must agree with its own evidence, with the state and with its neighbours. Where a
// case shifts a decision's turn it shifts the evidence turn too, so that the date, not a mismatch
// between them, causes the refusal.
TEST(DiplomaticMemoryBlock, DecisionsFollowFromTheirEvidence) {
    const char* invalid = "invalid diplomatic decision evidence or chronology";
    // Turns the peacetime decision into one made by the automatic rule. Action and reason are
    // captured by value because the returned function outlives this call's parameters.
    const auto automaticAtPeace = [](std::uint8_t action, std::uint8_t reason) {
        return [=](SimulationState& s) {
            declaration(s).action = action;
            declaration(s).reason = reason;
            declaration(s).automatic = true;
        };
    };
    expectCases({
        {"sequence not yet issued", [](SimulationState& s) { reply(s).sequence = 3; }, invalid},
        {"decided after this turn", [](SimulationState& s) { reply(s).turn = reply(s).evidence.turn = 31; },
         invalid},
        {"decided before the pair met",
         [](SimulationState& s) { declaration(s).turn = declaration(s).evidence.turn = 4; }, invalid},
        {"evidence turn differs", [](SimulationState& s) { reply(s).evidence.turn = 24; }, invalid},
        {"unassessed", [](SimulationState& s) { declaration(s).evidence.assessed = false; }, invalid},
        {"war longer than the evidence", [](SimulationState& s) { reply(s).evidence.warTurns = 26; },
         invalid},
        {"peace never accepted", [](SimulationState& s) { declaration(s).evidence.turnsSincePeace = 3; },
         invalid},
        {"accord of eleven turns",
         [](SimulationState& s) { declaration(s).evidence.accordTurnsRemaining = 11; }, invalid},
        {"capturing beyond frontier strength",
         [](SimulationState& s) {
             // Capturing strength is part of frontier strength: 5 of 5 is accepted, 6 of 5 is not.
             declaration(s).evidence.frontierContact = true;
             declaration(s).evidence.ownFrontierStrength = 5;
             declaration(s).evidence.ownCapturingStrength = 6;
         },
         invalid},
        {"capturing equal to frontier strength",
         [](SimulationState& s) {
             declaration(s).evidence.frontierContact = true;
             declaration(s).evidence.ownFrontierStrength = 5;
             declaration(s).evidence.ownCapturingStrength = 5;
         },
         ""},
        {"direction 3", [](SimulationState& s) { reply(s).evidence.peaceOfferDirection = 3; }, invalid},
        {"strength without a frontier",
         [](SimulationState& s) { reply(s).evidence.otherFrontierStrength = 4; }, invalid},
        {"threatened by nothing",
         [](SimulationState& s) {
             // Contact and own strength are set so that they are in order. What remains wrong is a
             // threatened settlement with no opposing frontier strength.
             declaration(s).evidence.frontierContact = true;
             declaration(s).evidence.ownFrontierStrength = 5;
             declaration(s).evidence.ownSettlementsThreatened = 1;
         },
         invalid},
        {"accord during war", [](SimulationState& s) { reply(s).evidence.accordTurnsRemaining = 1; },
         invalid},
        {"cities lost in peace", [](SimulationState& s) { declaration(s).evidence.ownCitiesLost = 1; },
         invalid},
        {"maintained peace at war", [](SimulationState& s) { reply(s).action = 0; }, invalid},
        {"envoy while waiting",
         [](SimulationState& s) {
             declaration(s).action = 6;
             declaration(s).evidence.envoyRetryTurnsLeft = 1;
         },
         invalid},
        {"envoy by order", [](SimulationState& s) { declaration(s).action = 6; }, ""},
        {"the rule under another difficulty", [](SimulationState& s) { s.matchDifficulty() = 4; }, invalid},
        {"the rule when an envoy may go", automaticAtPeace(6, 5), ""},
        {"the rule when no envoy may go", automaticAtPeace(0, 5), ""},
        {"a reason the rule does not give", automaticAtPeace(0, 6), invalid},
        {"an order with a rule's reason", [](SimulationState& s) { declaration(s).reason = 5; }, invalid},
        {"an order to keep fighting",
         [](SimulationState& s) {
             reply(s).automatic = false;
             reply(s).reason = 1;
         },
         invalid},
        {"an expiry",
         [](SimulationState& s) {
             declaration(s).action = 9;
             declaration(s).reason = 16;
             declaration(s).evidence.envoyOfferDirection = 1;
         },
         ""},
        {"one sequence twice", [](SimulationState& s) { reply(s).sequence = 1; }, invalid},
        {"history out of time",
         [](SimulationState& s) {
             // The turn is lower than that of the entry before it, though the sequence is higher.
             // War turns are lowered to match, 24 - 4 = 20, so the start of the war stays
             // consistent and only the order is wrong.
             DiplomaticDecision earlier = reply(s);
             earlier.sequence = 3;
             earlier.turn = earlier.evidence.turn = 24;
             earlier.evidence.warTurns = 4;
             store(pair(s).highHistory, earlier);
             s.nextDiplomaticDecisionSequence() = 4;
         },
         invalid},
        {"the same course recorded twice",
         [](SimulationState& s) {
             // Turn, sequence and war turns all advance correctly, 26 - 6 = 20. The entry is
             // refused because it repeats the previous action and reason.
             DiplomaticDecision again = reply(s);
             again.sequence = 3;
             again.turn = again.evidence.turn = 26;
             again.evidence.warTurns = 6;
             store(pair(s).highHistory, again);
             s.nextDiplomaticDecisionSequence() = 4;
         },
         invalid},
    });
}

// With sequence 2 as the latest, only 3 may follow. With no decisions retained the value must be
// 1.
TEST(DiplomaticMemoryBlock, TheSequenceFollowsTheLatestDecision) {
    const char* sequence = "diplomatic sequence does not follow the latest retained decision";
    expectCases({
        {"a gap", [](SimulationState& s) { s.nextDiplomaticDecisionSequence() = 4; }, sequence},
        {"empty memory", [](SimulationState& s) { s.diplomaticMemory().clear(); }, sequence},
        {"empty memory from one",
         [](SimulationState& s) {
             s.diplomaticMemory().clear();
             s.nextDiplomaticDecisionSequence() = 1;
         },
         ""},
        {"a pair without decisions or a tally",
         [](SimulationState& s) {
             // The next sequence is still 3 here, so the message shows that an empty pair is
             // reported before the sequence is compared.
             pair(s).lowHistory = {};
             pair(s).highHistory = {};
             pair(s).lowCitiesLost = 0;
         },
         "empty diplomatic memory is not canonical"},
        {"a pair that only counts a city lost in its war",
         [](SimulationState& s) {
             // The low side's tally stays, and that alone justifies keeping a pair with two empty
             // histories.
             pair(s).lowHistory = {};
             pair(s).highHistory = {};
             s.nextDiplomaticDecisionSequence() = 1;
         },
         ""},
    });
}

} // namespace
} // namespace tavro::test
