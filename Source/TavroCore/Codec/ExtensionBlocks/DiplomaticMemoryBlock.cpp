/*
 * Loads, checks, writes and measures what each pair of polities remembers of its dealings: open
 * envoy proposals, retry waits, cities lost and a short history of decisions for either side.
 * Loading goes pair by pair and decision by decision, and each decision must fit its own recorded
 * evidence and the rule that produces automatic choices. One progress record runs through all
 * pairs to keep decision sequences unique and to confirm the declared next sequence at the end.
 * Turn, contacts, relations, arts and match settings are consulted throughout, so they must be
 * loaded earlier.
 */
#include "Codec/StateBlocks/StateBlocks.h"
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Play/Diplomacy/DiplomaticDecisionRule.h"
#include "Rules/Arts.h"
#include "Rules/Diplomacy.h"
#include "Rules/RuleFeatures.h"
#include "State/DiplomacyRecords.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <set>

namespace tavro {

namespace {

// Ten 8-byte fields plus one length byte for each of the two histories make 82, the size of a pair
// with no decisions.
constexpr std::uint64_t kPairRecordMinimumSize = 82;
// Sequence and turn take 16 bytes, action and reason 2, five flags 5, thirteen counters 104, three
// counts 12 and two directions 2, together 141.
constexpr std::uint64_t kDecisionRecordSize = 141;

// n(n - 1) / 2 without overflow; a list that long could never be stored anyway.
std::uint64_t mostPolityPairs(std::uint64_t polities) {
    if (polities > 0xFFFFFFFFull) {
        return UINT64_MAX;
    }
    // Multiplying before halving loses nothing, as one of two neighbouring numbers is even: 5
    // polities give 5 * 4 / 2 = 10 pairs.
    return polities * (polities == 0 ? 0 : polities - 1) / 2;
}

// How far a wait reaches past the current turn; 0 when it has run out.
std::uint64_t turnsAhead(std::uint64_t turn, std::uint64_t now) {
    // Comparing first keeps the unsigned subtraction from wrapping: turn 8 seen from turn 10 gives
    // 0, turn 13 gives 3.
    return turn > now ? turn - now : 0;
}

// Holds references to the state and to the record still being filled in readPair, so it must not
// outlive that call. The relation may be null; metTurn is the earliest turn a decision of this
// pair may carry.
struct PairContext {
    const SimulationState& state;
    const DiplomaticMemory& record;
    const DiplomaticRelation* relation;
    std::uint64_t metTurn;
};

// Applied once to each side of a pair. It reads envoyProposer through the context, so that field
// must be filled in before the call.
void checkSideTerms(const PairContext& pair, EntityId side, std::uint64_t envoyRetryTurn,
                    std::uint64_t peaceRetryTurn, std::uint64_t citiesLost) {
    const std::uint64_t now = pair.state.turnCounter();
    const bool warRecorded = pair.relation != nullptr && pair.relation->declaringPolity != 0;
    // A wait may have run out but may not reach further ahead than a fresh one would. The side
    // with an open proposal cannot also be waiting to send an envoy, and lost cities need a
    // relation that names a declaring polity.
    const bool valid = turnsAhead(envoyRetryTurn, now) <= kEnvoyRetryWait &&
                       turnsAhead(peaceRetryTurn, now) <= kPeaceRetryWait &&
                       !(side == pair.record.envoyProposer && envoyRetryTurn > now) &&
                       citiesLost <= pair.state.nextDomainEventSequence() && (citiesLost == 0 || warRecorded);
    if (!valid) {
        refuseState("invalid diplomatic cooldown or captured-city tally");
    }
}

// Tests the evidence only against itself and the rule limits, not against the current state,
// because it describes the turn of the decision.
bool evidenceIsCoherent(const DiplomaticAssessment& e) {
    // Peace turns above 0 need an earlier accepted peace, while the flag with 0 turns is fine.
    // Capturing strength is part of frontier strength and cannot exceed it.
    if (!e.assessed || e.warTurns > e.turn || e.turnsSincePeace > e.turn ||
        (e.turnsSincePeace != 0 && !e.peaceAcceptedBefore) || e.accordTurnsRemaining > kAccordLength ||
        e.ownCapturingStrength > e.ownFrontierStrength ||
        e.otherCapturingStrength > e.otherFrontierStrength || e.peaceOfferDirection > 2 ||
        e.envoyOfferDirection > 2 || e.proposalTurnsLeft > kEnvoyProposalLifetime ||
        e.peaceRetryTurnsLeft > kPeaceRetryWait || e.envoyRetryTurnsLeft > kEnvoyRetryWait) {
        return false;
    }
    if (!e.frontierContact &&
        (e.ownFrontierStrength != 0 || e.otherFrontierStrength != 0 || e.ownSettlementsThreatened != 0 ||
         e.otherSettlementsExposed != 0 || e.closeSettlementPairs != 0)) {
        return false;
    }
    // The links cross over: own settlements are threatened by the other side's strength, and the
    // other side's are exposed to one's own.
    if ((e.ownSettlementsThreatened != 0 && e.otherFrontierStrength == 0) ||
        (e.otherSettlementsExposed != 0 && e.ownFrontierStrength == 0)) {
        return false;
    }
    if (e.atWar) {
        return e.accordTurnsRemaining == 0 && e.envoyOfferDirection == 0 && e.proposalTurnsLeft == 0;
    }
    // Remaining proposal turns need an offer, but an offer with 0 turns left is allowed, since
    // ProposalExpired depends on exactly that evidence.
    return e.warTurns == 0 && e.ownCitiesLost == 0 && e.otherCitiesLost == 0 && e.peaceOfferDirection == 0 &&
           (e.envoyOfferDirection != 0 || e.proposalTurnsLeft == 0);
}

// The evidence shows the position before the action, which is why DeclaredWar requires peace and
// AcceptedPeace requires war. Directions tell offers apart: only 2 can be accepted or declined,
// and only 1 can expire. Unknown action values are refused.
bool actionFitsEvidence(std::uint8_t action, const DiplomaticAssessment& e) {
    const bool peace = !e.atWar;
    const bool noAccord = e.accordTurnsRemaining == 0;
    switch (static_cast<DiplomaticAction>(action)) {
    case DiplomaticAction::MaintainedPeace:
        return peace;
    case DiplomaticAction::ContinuedWar:
        return e.atWar;
    case DiplomaticAction::DeclaredWar:
        return peace && noAccord;
    case DiplomaticAction::OfferedPeace:
        return e.atWar && e.peaceOfferDirection == 0 && e.peaceRetryTurnsLeft == 0;
    case DiplomaticAction::AcceptedPeace:
    case DiplomaticAction::DeclinedPeace:
        return e.atWar && e.peaceOfferDirection == 2;
    case DiplomaticAction::ProposedAccord:
        return peace && noAccord && e.envoyOfferDirection == 0 && e.envoyRetryTurnsLeft == 0;
    case DiplomaticAction::AcceptedAccord:
    case DiplomaticAction::DeclinedAccord:
        return peace && noAccord && e.envoyOfferDirection == 2 && e.proposalTurnsLeft != 0;
    case DiplomaticAction::ProposalExpired:
        return peace && noAccord && e.envoyOfferDirection == 1 && e.proposalTurnsLeft == 0;
    default:
        return false;
    }
}

// An automatic decision must be reproducible. Changing decideDiplomaticResponse so that it answers
// differently for stored evidence makes states holding such decisions fail to load.
bool reasonFollows(const SimulationState& state, const DiplomaticDecision& d) {
    if (!d.automatic) {
        // The comparison with DeclaredWar relies on the numeric order of the actions: a direct
        // order is accepted only for that value and those above it.
        return (d.action == static_cast<std::uint8_t>(DiplomaticAction::ProposalExpired) &&
                d.reason == static_cast<std::uint8_t>(DiplomaticReason::ProposalExpired)) ||
               (d.action >= static_cast<std::uint8_t>(DiplomaticAction::DeclaredWar) &&
                d.reason == static_cast<std::uint8_t>(DiplomaticReason::DirectOrder));
    }
    // Packs the action into the low byte and the reason into the high byte to match the rule's
    // result: action 3 with reason 5 becomes 3 + 5 * 256 = 1283.
    const std::uint16_t taken = static_cast<std::uint16_t>(d.action | (d.reason << 8));
    // Whether envoys were allowed is not stored with the decision, so both possibilities are tried
    // and either match will do.
    for (const bool envoyAllowed : {false, true}) {
        const DiplomaticDecisionInput input{d.evidence, state.matchDifficulty(),
                                            state.matchRules().victorySet, envoyAllowed};
        if (decideDiplomaticResponse(input) == taken) {
            return true;
        }
    }
    return false;
}

// Only 0 and 1 are accepted, so a flag has a single stored form. Other values are noted in
// invalidFlags and read as false, leaving the refusal to the caller.
bool readFlag(CanonicalReader& reader, std::uint8_t& invalidFlags) {
    const std::uint8_t value = reader.readU8("diplomatic flag");
    invalidFlags |= value > 1 ? 1 : 0;
    return value == 1;
}

DiplomaticDecision readDecision(CanonicalReader& reader) {
    DiplomaticDecision d;
    d.sequence = reader.readU64("diplomatic decision sequence");
    d.turn = reader.readU64("diplomatic decision turn");
    d.action = reader.readU8("diplomatic action");
    d.reason = reader.readU8("diplomatic reason");
    std::uint8_t invalidFlags = 0;
    d.automatic = readFlag(reader, invalidFlags);
    DiplomaticAssessment& e = d.evidence;
    e.assessed = readFlag(reader, invalidFlags);
    e.atWar = readFlag(reader, invalidFlags);
    e.frontierContact = readFlag(reader, invalidFlags);
    e.peaceAcceptedBefore = readFlag(reader, invalidFlags);
    if (invalidFlags != 0) {
        refuseState("diplomatic flag is not boolean");
    }
    // The order of this list is the stored order, and the names must stay in step with the
    // matching list in writeHistory. Swapping two would exchange their values without any read
    // failing.
    for (std::uint64_t* counter :
         {&e.turn, &e.warTurns, &e.turnsSincePeace, &e.accordTurnsRemaining, &e.ownFrontierStrength,
          &e.otherFrontierStrength, &e.ownCapturingStrength, &e.otherCapturingStrength, &e.ownCitiesLost,
          &e.otherCitiesLost, &e.proposalTurnsLeft, &e.peaceRetryTurnsLeft, &e.envoyRetryTurnsLeft}) {
        *counter = reader.readU64("diplomatic counter");
    }
    for (std::uint32_t* count :
         {&e.ownSettlementsThreatened, &e.otherSettlementsExposed, &e.closeSettlementPairs}) {
        *count = reader.readU32("diplomatic count");
    }
    e.peaceOfferDirection = reader.readU8("peace offer direction");
    e.envoyOfferDirection = reader.readU8("envoy offer direction");
    return d;
}

// Shared by both histories of every pair in the block. The set catches a sequence used twice
// anywhere, and the maximum serves the final check in readCanonical.
struct BlockProgress {
    std::set<std::uint64_t> sequences;
    std::uint64_t latestSequence = 0;
};

DiplomaticHistory readHistory(CanonicalReader& reader, const PairContext& pair, BlockProgress& progress) {
    const std::uint8_t length = reader.readU8("diplomatic history length");
    // Limits the length by the history's capacity and by the bytes left, before any decision is
    // read.
    if (length > kDiplomaticHistoryCapacity || length > reader.remaining() / kDecisionRecordSize) {
        refuseState("diplomatic history length exceeds its bound");
    }
    const SimulationState& state = pair.state;
    DiplomaticHistory history;
    for (std::uint8_t i = 0; i < length; ++i) {
        const DiplomaticDecision d = readDecision(reader);
        // Evidence is proved coherent before reasonFollows hands it to the decision rule. The last
        // two terms change data, recording the sequence and appending the decision, so they come
        // after the pure tests; a duplicate or a failed append also refuses the block.
        const bool valid = d.sequence < state.nextDiplomaticDecisionSequence() &&
                           d.turn <= state.turnCounter() && d.turn >= pair.metTurn &&
                           evidenceIsCoherent(d.evidence) && actionFitsEvidence(d.action, d.evidence) &&
                           reasonFollows(state, d) && progress.sequences.insert(d.sequence).second &&
                           history.append(d);
        if (!valid) {
            refuseState("invalid diplomatic decision evidence or chronology");
        }
        progress.latestSequence = std::max(progress.latestSequence, d.sequence);
    }
    return history;
}

DiplomaticMemory readPair(CanonicalReader& reader, const SimulationState& state,
                          const DiplomaticMemory* previous, BlockProgress& progress) {
    DiplomaticMemory record;
    record.lowPolity = reader.readU64("diplomatic memory low polity");
    record.highPolity = reader.readU64("diplomatic memory high polity");
    record.envoyProposer = reader.readU64("envoy proposer");
    record.envoyProposalTurn = reader.readU64("envoy proposal turn");
    record.lowEnvoyRetryTurn = reader.readU64("envoy retry turn");
    record.highEnvoyRetryTurn = reader.readU64("envoy retry turn");
    record.lowPeaceRetryTurn = reader.readU64("peace retry turn");
    record.highPeaceRetryTurn = reader.readU64("peace retry turn");
    record.lowCitiesLost = reader.readU64("cities lost in this war");
    record.highCitiesLost = reader.readU64("cities lost in this war");

    const auto key = polityPairOf(record);
    const auto previousKey =
        previous != nullptr ? polityPairOf(*previous) : std::pair<EntityId, EntityId>{0, 0};
    // Pairs must rise strictly, with the first compared to (0, 0), and the lower id must come
    // first. A pair therefore cannot appear twice or reversed, and no polity is paired with
    // itself.
    if (!(key > previousKey) || record.lowPolity >= record.highPolity ||
        !state.havePolitiesMet(record.lowPolity, record.highPolity)) {
        refuseState("diplomatic memory pair is invalid or not canonical");
    }

    const DiplomaticRelation* relation =
        findDiplomaticRelation(state.diplomaticRelations(), record.lowPolity, record.highPolity);
    const std::uint64_t now = state.turnCounter();
    if (record.envoyProposer != 0) {
        const bool atWar =
            relation != nullptr && relation->stance == static_cast<std::uint8_t>(DiplomaticStance::War);
        // An open proposal must come from one of the two, outside war and accord. The turn is
        // compared with now before the subtraction, which would wrap for a future turn, and an age
        // equal to the lifetime already counts as expired.
        const bool valid =
            (record.envoyProposer == record.lowPolity || record.envoyProposer == record.highPolity) &&
            !atWar && !state.hasAccordInForce(record.lowPolity, record.highPolity) &&
            record.envoyProposalTurn <= now && now - record.envoyProposalTurn < kEnvoyProposalLifetime &&
            record.envoyProposalTurn <= kLastTurnForDiplomaticTerms &&
            state.hasMasteredArt(record.envoyProposer, kEnvoyRoadsArt);
        if (!valid) {
            refuseState("invalid or expired envoy proposal");
        }
    } else if (record.envoyProposalTurn != 0) {
        refuseState("envoy turn without proposer");
    }

    const PolityContact* contact =
        findPolityContact(state.polityContacts(), record.lowPolity, record.highPolity);
    // The contact is used directly because havePolitiesMet was required of this pair above; that
    // check has to stay ahead of this line.
    const PairContext pair{state, record, relation, contact->metTurn};
    checkSideTerms(pair, record.lowPolity, record.lowEnvoyRetryTurn, record.lowPeaceRetryTurn,
                   record.lowCitiesLost);
    // The bytes hold the low side's history, then the high side's. The term checks in between read
    // nothing from the stream.
    record.lowHistory = readHistory(reader, pair, progress);
    checkSideTerms(pair, record.highPolity, record.highEnvoyRetryTurn, record.highPeaceRetryTurn,
                   record.highCitiesLost);
    record.highHistory = readHistory(reader, pair, progress);
    // A capture in a war that has seen no recorded decision yet leaves a record holding only the tally.
    if (record.lowHistory.count == 0 && record.highHistory.count == 0 && record.lowCitiesLost == 0 &&
        record.highCitiesLost == 0) {
        refuseState("empty diplomatic memory is not canonical");
    }
    return record;
}

// The length byte goes first because the reader needs it to bound the history, and the decisions
// follow in the order of entries(). Field order must mirror readDecision.
void writeHistory(CanonicalWriter& writer, const DiplomaticHistory& history) {
    writer.writeU8(history.count);
    for (const DiplomaticDecision& d : history.entries()) {
        const DiplomaticAssessment& e = d.evidence;
        writer.writeU64(d.sequence);
        writer.writeU64(d.turn);
        writer.writeU8(d.action);
        writer.writeU8(d.reason);
        for (const bool flag : {d.automatic, e.assessed, e.atWar, e.frontierContact, e.peaceAcceptedBefore}) {
            writer.writeBool(flag);
        }
        for (const std::uint64_t counter :
             {e.turn, e.warTurns, e.turnsSincePeace, e.accordTurnsRemaining, e.ownFrontierStrength,
              e.otherFrontierStrength, e.ownCapturingStrength, e.otherCapturingStrength, e.ownCitiesLost,
              e.otherCitiesLost, e.proposalTurnsLeft, e.peaceRetryTurnsLeft, e.envoyRetryTurnsLeft}) {
            writer.writeU64(counter);
        }
        for (const std::uint32_t count :
             {e.ownSettlementsThreatened, e.otherSettlementsExposed, e.closeSettlementPairs}) {
            writer.writeU32(count);
        }
        writer.writeU8(e.peaceOfferDirection);
        writer.writeU8(e.envoyOfferDirection);
    }
}

} // namespace

void DiplomaticMemory::readCanonical(CanonicalReader& reader, SimulationState& state) {
    state.diplomaticMemory().clear();
    // Revisions without explained diplomacy store no block at all, so the memory stays empty and
    // the next sequence is left untouched.
    if (!hasExplainedDiplomacy(state.gameplayRevision())) {
        return;
    }
    const std::uint64_t nextSequence = reader.readU64("next diplomatic decision sequence");
    const std::uint64_t count = reader.readU64("diplomatic pair memory count");
    if (nextSequence == 0 || count > mostPolityPairs(state.polities().size()) ||
        count > reader.remaining() / kPairRecordMinimumSize) {
        refuseState("invalid diplomatic pair memory count or sequence");
    }
    // The decisions are judged against the sequence the block declares.
    state.nextDiplomaticDecisionSequence() = nextSequence;
    // Not reserved from the count: a record in memory is some sixteen times its smallest stored form, so
    // the list grows only with the records actually read.
    std::vector<DiplomaticMemory> memory;
    BlockProgress progress;
    for (std::uint64_t i = 0; i < count; ++i) {
        // The pointer to the last record is used only inside readPair, before push_back can move
        // the vector's storage.
        memory.push_back(readPair(reader, state, memory.empty() ? nullptr : &memory.back(), progress));
    }
    // Gaps between sequences are allowed, but the next one must directly follow the highest kept:
    // 41 requires 42, and a block without decisions requires 1.
    if (nextSequence != progress.latestSequence + 1) {
        refuseState("diplomatic sequence does not follow the latest retained decision");
    }
    state.diplomaticMemory() = std::move(memory);
}

void DiplomaticMemory::writeCanonical(CanonicalWriter& writer, const SimulationState& state) {
    if (!hasExplainedDiplomacy(state.gameplayRevision())) {
        return;
    }
    writer.writeU64(state.nextDiplomaticDecisionSequence());
    writer.writeU64(state.diplomaticMemory().size());
    for (const DiplomaticMemory& record : state.diplomaticMemory()) {
        // This order must match the reads at the start of readPair. All ten fields are 8 bytes
        // wide, so a swap would not change the size and would go unnoticed there.
        for (const std::uint64_t field :
             {record.lowPolity, record.highPolity, record.envoyProposer, record.envoyProposalTurn,
              record.lowEnvoyRetryTurn, record.highEnvoyRetryTurn, record.lowPeaceRetryTurn,
              record.highPeaceRetryTurn, record.lowCitiesLost, record.highCitiesLost}) {
            writer.writeU64(field);
        }
        writeHistory(writer, record.lowHistory);
        writeHistory(writer, record.highHistory);
    }
}

// Has to agree with writeCanonical byte for byte, including the 0 for revisions that write
// nothing.
std::size_t diplomaticMemoryBlockSize(const SimulationState& state) {
    if (!hasExplainedDiplomacy(state.gameplayRevision())) {
        return 0;
    }
    // The sequence, the count, and per pair its fixed fields and both histories' decisions.
    std::size_t size = 2 * kListCountSize + state.diplomaticMemory().size() * kPairRecordMinimumSize;
    for (const DiplomaticMemory& record : state.diplomaticMemory()) {
        // The length bytes are already in the minimum size, so only decisions are added: one pair
        // with histories of 2 and 1 takes 82 + 3 * 141 = 505 bytes besides the leading sequence
        // and count.
        size += (record.lowHistory.count + record.highHistory.count) * kDecisionRecordSize;
    }
    return size;
}

} // namespace tavro
