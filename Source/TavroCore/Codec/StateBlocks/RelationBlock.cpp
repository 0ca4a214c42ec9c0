/*
 * Stores what pairs of polities share: diplomatic relations and first contacts. Both lists keep
 * the lower id first and are sorted strictly by pair, so a pair appears at most once and a given
 * set of pairs has one valid order. Relations pass through readRelation, which handles version
 * differences, then checkRelation, which refuses contradictory records, and are appended last. The
 * polities must be read beforehand, and the turn counter too, since recorded turns are compared
 * with it. The writers do not sort, so the state must already hold this order.
 */
#include "Codec/StateBlocks/StateBlocks.h"

#include "Codec/ListCount.h"
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "State/EntityLookups.h"

#include <string>

namespace tavro {
namespace {

using std::to_string;

std::string pairText(EntityId low, EntityId high) {
    std::string text = "(";
    text += to_string(low);
    text += ", ";
    text += to_string(high);
    text += ')';
    return text;
}

// Judges one record against the polities, the current turn and the record before it. It must run
// before r is appended, because back() is taken as the previous record. In the role fields a
// polity of 0 means that the event did not happen; turn 0 can be a real turn, so the polity and
// not the turn tells whether an event is present.
void checkRelation(const SimulationStateMembers& m, const DiplomaticRelation& r, std::uint64_t i) {
    const EntityId L = r.lowPolity;
    const EntityId H = r.highPolity;
    const std::uint64_t T = m.turnCounter;
    const auto ofPair = [&](EntityId p) { return p == L || p == H; };
    const auto noneOrOfPair = [&](EntityId p) { return p == 0 || ofPair(p); };
    const bool war = r.stance == static_cast<std::uint8_t>(DiplomaticStance::War);
    // Requiring low below high also excludes a polity paired with itself.
    if (L >= H) {
        refuseState("diplomatic relation pair " + pairText(L, H) +
                    " is not ordered low before high at index " + to_string(i));
    }
    if (!m.diplomaticRelations.empty()) {
        const DiplomaticRelation& previous = m.diplomaticRelations.back();
        // Pairs compare by low id, then by high id: (1, 2), (1, 5), (2, 3) passes, while (1, 5)
        // followed by (1, 2) or by a second (1, 5) is refused.
        if (std::pair(L, H) <= std::pair(previous.lowPolity, previous.highPolity)) {
            refuseState("diplomatic relation pair " + pairText(L, H) +
                        " is not strictly increasing at index " + to_string(i));
        }
    }
    if (!findPolity(m.polities, L) || !findPolity(m.polities, H)) {
        refuseState("diplomatic relation pair " + pairText(L, H) + " references a missing polity");
    }
    if (r.stance > static_cast<std::uint8_t>(DiplomaticStance::War)) {
        refuseState("diplomatic stance " + to_string(r.stance) + " is invalid");
    }
    if (r.declaredTurn > T) {
        refuseState("diplomatic relation declared turn " + to_string(r.declaredTurn) +
                    " is later than turn " + to_string(T));
    }
    const EntityId P = r.declaringPolity;
    // Without a declarer the declared turn must be 0, so a polity of 0 with turn 5 is refused. A
    // declarer must belong to the pair, and a war cannot lack one.
    if (!((P == 0 && r.declaredTurn == 0) || ofPair(P)) || (war && P == 0)) {
        refuseState("diplomatic relation declaring polity " + to_string(P) + " is not part of pair " +
                    pairText(L, H));
    }
    // A declarer on a record that is not at war tells of a past war, which must have ended with a
    // recorded acceptance.
    if (!war && P != 0 && r.peaceAcceptingPolity == 0) {
        refuseState("peaceful diplomatic relation carries an unresolved war");
    }
    // Sender and end turn are set together or not at all. The end turn is not held against the
    // current turn as the other turns are, since a term may run into the future.
    if ((r.envoySendingPolity == 0) != (r.nonAggressionUntilTurn == 0) ||
        !noneOrOfPair(r.envoySendingPolity)) {
        refuseState("diplomatic envoy term is malformed");
    }
    if ((r.tradeOpeningPolity == 0 && r.tradeOpenedTurn != 0) || r.tradeOpenedTurn > T ||
        !noneOrOfPair(r.tradeOpeningPolity)) {
        refuseState("diplomatic trade history is malformed");
    }
    const EntityId CP = r.tradeClosingPolity;
    // A closure needs an earlier or same-turn opening, may not lie in the future and must come
    // from one of the pair. Opened on turn 8 and closed on turn 8 passes; closed on turn 5 does
    // not. War and open trade exclude each other, so a war record with an opening must also have a
    // closure.
    const bool closureBroken =
        (CP == 0 && r.tradeClosedTurn != 0) ||
        (CP != 0 && (r.tradeOpeningPolity == 0 || r.tradeOpenedTurn > r.tradeClosedTurn ||
                     r.tradeClosedTurn > T || !ofPair(CP))) ||
        (war && r.tradeOpeningPolity != 0 && CP == 0);
    if (closureBroken) {
        refuseState("diplomatic trade closure is malformed");
    }
    const EntityId OP = r.peaceOfferingPolity;
    // An offer can stand only during a war, so whatever ends the war has to clear both offer
    // fields.
    if ((OP == 0 && r.peaceOfferedTurn != 0) ||
        (OP != 0 && (!war || r.peaceOfferedTurn > T || !ofPair(OP)))) {
        refuseState("diplomatic peace offer is malformed");
    }
    const EntityId AP = r.peaceAcceptingPolity;
    // The stance is not consulted here: an acceptance may remain on a record that is at war again.
    if ((AP == 0 && r.peaceAcceptedTurn != 0) || (AP != 0 && (r.peaceAcceptedTurn > T || !ofPair(AP)))) {
        refuseState("diplomatic peace acceptance is malformed");
    }
    // A record outside war must have a reason to exist. A closed trade still counts, because its
    // opening polity stays set.
    if (r.envoySendingPolity == 0 && r.tradeOpeningPolity == 0 && !war && AP == 0) {
        refuseState("peaceful diplomatic relation carries no agreement");
    }
}

// Consumes exactly the fields that this version stored, in stream order. Later fields keep what a
// fresh DiplomaticRelation holds.
DiplomaticRelation readRelation(CanonicalReader& reader, std::uint32_t version) {
    DiplomaticRelation r;
    r.lowPolity = reader.readU64("diplomatic relation low polity");
    r.highPolity = reader.readU64("diplomatic relation high polity");
    r.stance = reader.readU8("diplomatic stance");
    r.declaredTurn = reader.readU64("diplomatic relation declared turn");
    r.declaringPolity = reader.readU64("diplomatic relation declaring polity");
    if (version >= kFirstVersionWithEnvoysAndTrade) {
        r.nonAggressionUntilTurn = reader.readU64("diplomatic non-aggression until turn");
        r.envoySendingPolity = reader.readU64("diplomatic envoy sending polity");
        r.tradeOpenedTurn = reader.readU64("diplomatic trade opened turn");
        r.tradeOpeningPolity = reader.readU64("diplomatic trade opening polity");
    }
    if (version >= kFirstVersionWithTradeClosure) {
        r.tradeClosedTurn = reader.readU64("diplomatic trade closed turn");
        r.tradeClosingPolity = reader.readU64("diplomatic trade closing polity");
        r.peaceOfferedTurn = reader.readU64("diplomatic peace offered turn");
        r.peaceOfferingPolity = reader.readU64("diplomatic peace offering polity");
        r.peaceAcceptedTurn = reader.readU64("diplomatic peace accepted turn");
        r.peaceAcceptingPolity = reader.readU64("diplomatic peace accepting polity");
    }
    // This one version gets a closure filled in, as checkRelation would otherwise refuse its wars
    // that have a trade opening. Trade opened on turn 4 and war declared by polity 2 on turn 9
    // become a closure on turn 9 by polity 2.
    if (version == kTradeConversionVersion && r.stance == static_cast<std::uint8_t>(DiplomaticStance::War) &&
        r.tradeOpeningPolity != 0) {
        // The war closed the trade when it was declared.
        r.tradeClosedTurn = r.declaredTurn;
        r.tradeClosingPolity = r.declaringPolity;
    }
    return r;
}

} // namespace

void readRelations(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m) {
    if (reading.version < kFirstVersionWithRelations) {
        return;
    }
    // The record size depends on the version, because older records are shorter; using the newest
    // size would refuse valid old streams.
    const std::uint64_t count =
        readListCount(reader, "diplomatic relation count", relationMinimumRecordSize(reading.version),
                      "canonical state is truncated for diplomatic relation count", CountInMessage::Named);
    m.diplomaticRelations.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        const DiplomaticRelation r = readRelation(reader, reading.version);
        checkRelation(m, r, i);
        m.diplomaticRelations.push_back(r);
    }
}

void readContacts(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m) {
    if (reading.version < kFirstVersionWithContacts) {
        return;
    }
    const std::uint64_t count =
        readListCount(reader, "polity contact count", kContactRecordSize,
                      "canonical state is truncated for polity contact count", CountInMessage::Named);
    std::vector<PolityContact>& contacts = m.polityContacts;
    contacts.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        PolityContact c;
        c.lowPolity = reader.readU64("polity contact low polity");
        c.highPolity = reader.readU64("polity contact high polity");
        c.metTurn = reader.readU64("polity contact met turn");
        const std::string pair = pairText(c.lowPolity, c.highPolity);
        // Contacts follow the same pair rules as relations: (3, 3) and (5, 2) are both refused
        // here.
        if (c.lowPolity >= c.highPolity) {
            refuseState("polity contact pair " + pair + " is not ordered low before high at index " +
                        to_string(i));
        }
        if (!contacts.empty() && std::pair(c.lowPolity, c.highPolity) <=
                                     std::pair(contacts.back().lowPolity, contacts.back().highPolity)) {
            refuseState("polity contact pair " + pair + " is not strictly increasing at index " +
                        to_string(i));
        }
        if (!findPolity(m.polities, c.lowPolity) || !findPolity(m.polities, c.highPolity)) {
            refuseState("polity contact pair " + pair + " references a missing polity");
        }
        contacts.push_back(c);
    }
}

void writeRelations(CanonicalWriter& writer, const SimulationState& state) {
    writer.writeU64(state.diplomaticRelations().size());
    for (const DiplomaticRelation& r : state.diplomaticRelations()) {
        // Fourteen 64-bit values and one byte, in the order readRelation takes them. A field added
        // here needs a version gate there and a new record size.
        writer.writeU64(r.lowPolity);
        writer.writeU64(r.highPolity);
        writer.writeU8(r.stance);
        writer.writeU64(r.declaredTurn);
        writer.writeU64(r.declaringPolity);
        writer.writeU64(r.nonAggressionUntilTurn);
        writer.writeU64(r.envoySendingPolity);
        writer.writeU64(r.tradeOpenedTurn);
        writer.writeU64(r.tradeOpeningPolity);
        writer.writeU64(r.tradeClosedTurn);
        writer.writeU64(r.tradeClosingPolity);
        writer.writeU64(r.peaceOfferedTurn);
        writer.writeU64(r.peaceOfferingPolity);
        writer.writeU64(r.peaceAcceptedTurn);
        writer.writeU64(r.peaceAcceptingPolity);
    }
}

void writeContacts(CanonicalWriter& writer, const SimulationState& state) {
    writer.writeU64(state.polityContacts().size());
    for (const PolityContact& c : state.polityContacts()) {
        writer.writeU64(c.lowPolity);
        writer.writeU64(c.highPolity);
        writer.writeU64(c.metTurn);
    }
}

std::size_t relationsSize(const SimulationState& state) {
    // Every retained target writes all fifteen fields.
    return kListCountSize +
           state.diplomaticRelations().size() * relationMinimumRecordSize(kOldestRetainedTarget);
}

std::size_t contactsSize(const SimulationState& state) {
    return kListCountSize + state.polityContacts().size() * kContactRecordSize;
}

} // namespace tavro
