/*
 * Decodes the realm-wide blocks of a stored state in stream order and refuses records that break
 * the rules between them. readRealmBlocks drives the readers, which share one DecodedState: later
 * blocks are judged against earlier ones, so treasury totals are recomputed from the relations and
 * ledger lines are checked against the treasury accounts. Blocks that a version does not store are
 * skipped, or rebuilt from what is already decoded. Code after a refuseState call takes the check
 * as passed, so a refusal must not return.
 */
#include "Codec/DecodedState.h"
#include "Codec/ReaderRuleLookups.h"
#include "Codec/StateReadingHelpers.h"
#include "Codec/StateVersions.h"

#include "Foundation/CanonicalReader.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityIds.h"
#include "State/EntityLookups.h"

#include <algorithm>
#include <string>

namespace tavro {
namespace {

using std::to_string;
using u128 = unsigned __int128;

// The comparison is inclusive: starts exactly 6 hexes apart are accepted.
constexpr std::uint32_t kMinimumStartDistance = 6;

// Versions before 15 end this block after the winner, so difficulty and continuation keep the
// values DecodedState started with.
void readMatchFields(CanonicalReader& reader, DecodedState& d) {
    const std::uint8_t skirmish = reader.readU8("skirmish marker");
    if (skirmish > 1) {
        refuseState("skirmish marker " + to_string(skirmish) + " is invalid; expected 0 or 1");
    }
    d.skirmish = skirmish == 1;
    d.outcome = reader.readU8("match outcome");
    if (d.outcome > 2) {
        refuseState("match outcome " + to_string(d.outcome) + " is invalid");
    }
    d.player = reader.readU64("match player polity");
    d.winner = reader.readU64("match winner polity");
    if (d.version < 15) {
        return;
    }
    d.difficulty = reader.readU8("match difficulty");
    // Difficulties 1 to 3 are valid from version 15 on; difficulty 4 needs version 28 or later.
    if (d.difficulty < 1 || d.difficulty > 4 || (d.difficulty == 4 && d.version < 28)) {
        refuseState("match difficulty " + to_string(d.difficulty) + " is invalid");
    }
    const std::uint8_t continuation = reader.readU8("post-victory continuation marker");
    if (continuation > 1) {
        refuseState("post-victory continuation marker is invalid");
    }
    d.continuation = continuation == 1;
}

bool startsAreUsable(const WorldMap& map, HexCoord a, HexCoord b) {
    const auto onLand = [&](HexCoord h) {
        // contains comes first so that terrainAt is asked just about tiles on the map.
        return map.contains(h) && state_codec::terrainAt(map, h) == kTerrainLand;
    };
    return onLand(a) && onLand(b) && hexDistance(a, b) >= kMinimumStartDistance;
}

// All seven fields are consumed whatever the kind, since the stream has the same layout for
// authored and generated worlds. The kind then decides which values are acceptable.
void readWorldIdentity(CanonicalReader& reader, DecodedState& d) {
    if (d.version < 16) {
        return;
    }
    d.worldMapKind = reader.readU8("world map kind");
    d.authoredVersion = reader.readU32("authored world version");
    d.authoredChecksum = reader.readU64("authored world checksum");
    d.greeceStart.q = reader.readI32("historical Greece start q coordinate");
    d.greeceStart.r = reader.readI32("historical Greece start r coordinate");
    d.persiaStart.q = reader.readI32("historical Persia start q coordinate");
    d.persiaStart.r = reader.readI32("historical Persia start r coordinate");
    const WorldMap& map = *d.map;
    if (d.worldMapKind == static_cast<std::uint8_t>(WorldMapKind::Authored)) {
        // An authored world must carry version 1, a non-zero checksum and two usable starts.
        if (d.authoredVersion != 1 || d.authoredChecksum == 0 ||
            !startsAreUsable(map, d.greeceStart, d.persiaStart)) {
            refuseState("authored world identity or historical starts are invalid");
        }
    } else if (d.worldMapKind == static_cast<std::uint8_t>(WorldMapKind::Generated)) {
        if (d.authoredVersion != 0 || d.authoredChecksum != 0) {
            refuseState("generated world carries authored identity data");
        }
        // A generated world may leave both starts at the default coordinate. If one of them is
        // set, both must pass the full test, so a half-set pair gets no exemption.
        const bool bothUnset = d.greeceStart == HexCoord{} && d.persiaStart == HexCoord{};
        if (!bothUnset && !startsAreUsable(map, d.greeceStart, d.persiaStart)) {
            refuseState("generated world historical starts are invalid");
        }
    } else {
        refuseState("world map kind is invalid");
    }
}

std::string pairText(EntityId low, EntityId high) {
    std::string text = "(";
    text += to_string(low);
    text += ", ";
    text += to_string(high);
    text += ')';
    return text;
}

// Judges one relation against the decoded polities, the current turn and the relation stored
// before it. It must run before r is appended, because d.relations.back() is taken as the previous
// record; i serves the messages alone.
void checkRelation(const DecodedState& d, const DiplomaticRelation& r, std::uint64_t i) {
    const EntityId L = r.lowPolity;
    const EntityId H = r.highPolity;
    const std::uint64_t T = d.turn;
    const auto ofPair = [&](EntityId p) { return p == L || p == H; };
    const auto noneOrOfPair = [&](EntityId p) { return p == 0 || ofPair(p); };
    const bool war = r.stance == 1;
    // The strict comparison also refuses a polity paired with itself.
    if (L >= H) {
        refuseState("diplomatic relation pair " + pairText(L, H) +
                    " is not ordered low before high at index " + to_string(i));
    }
    if (!d.relations.empty()) {
        const DiplomaticRelation& previous = d.relations.back();
        // Pairs compare by low polity, then high: after (1, 2), (1, 3) is accepted, while a second
        // (1, 2) is refused. Strict order therefore rules out duplicates without a search.
        if (std::pair(L, H) <= std::pair(previous.lowPolity, previous.highPolity)) {
            refuseState("diplomatic relation pair " + pairText(L, H) +
                        " is not strictly increasing at index " + to_string(i));
        }
    }
    if (!findPolity(d.polities, L) || !findPolity(d.polities, H)) {
        refuseState("diplomatic relation pair " + pairText(L, H) + " references a missing polity");
    }
    if (r.stance > 1) {
        refuseState("diplomatic stance " + to_string(r.stance) + " is invalid");
    }
    if (r.declaredTurn > T) {
        refuseState("diplomatic relation declared turn " + to_string(r.declaredTurn) +
                    " is later than turn " + to_string(T));
    }
    const EntityId P = r.declaringPolity;
    // Without a declaring polity the declared turn must be 0 and the stance cannot be war. With
    // one, it must belong to the pair.
    if (!((P == 0 && r.declaredTurn == 0) || ofPair(P)) || (war && P == 0)) {
        refuseState("diplomatic relation declaring polity " + to_string(P) + " is not part of pair " +
                    pairText(L, H));
    }
    // At peace, a declaring polity means that a war took place, so the polity that accepted the
    // peace must be recorded.
    if (!war && P != 0 && r.peaceAcceptingPolity == 0) {
        refuseState("peaceful diplomatic relation carries an unresolved war");
    }
    // The sender and the end turn are set together or not at all. The end turn is not held against
    // the current turn, as a pact may run into the future.
    if ((r.envoySendingPolity == 0) != (r.nonAggressionUntilTurn == 0) ||
        !noneOrOfPair(r.envoySendingPolity)) {
        refuseState("diplomatic envoy term is malformed");
    }
    // An opening turn of 0 with an opening polity is accepted, so trade opened on turn 0 is valid;
    // a turn without a polity is not.
    if ((r.tradeOpeningPolity == 0 && r.tradeOpenedTurn != 0) || r.tradeOpenedTurn > T ||
        !noneOrOfPair(r.tradeOpeningPolity)) {
        refuseState("diplomatic trade history is malformed");
    }
    const EntityId CP = r.tradeClosingPolity;
    // A closure needs an opened trade, a turn between the opening and now, and a polity of the
    // pair. War cannot coexist with an open trade. This order of turns is what tradeHistories
    // relies on when it subtracts them.
    const bool closureBroken =
        (CP == 0 && r.tradeClosedTurn != 0) ||
        (CP != 0 && (r.tradeOpeningPolity == 0 || r.tradeOpenedTurn > r.tradeClosedTurn ||
                     r.tradeClosedTurn > T || !ofPair(CP))) ||
        (war && r.tradeOpeningPolity != 0 && CP == 0);
    if (closureBroken) {
        refuseState("diplomatic trade closure is malformed");
    }
    const EntityId OP = r.peaceOfferingPolity;
    // Offers can stand only during a war, so a peaceful relation must have this cleared.
    if ((OP == 0 && r.peaceOfferedTurn != 0) ||
        (OP != 0 && (!war || r.peaceOfferedTurn > T || !ofPair(OP)))) {
        refuseState("diplomatic peace offer is malformed");
    }
    const EntityId AP = r.peaceAcceptingPolity;
    // Unlike an offer, an acceptance is not tied to the stance here; just its turn and polity are
    // tested.
    if ((AP == 0 && r.peaceAcceptedTurn != 0) || (AP != 0 && (r.peaceAcceptedTurn > T || !ofPair(AP)))) {
        refuseState("diplomatic peace acceptance is malformed");
    }
    // A peaceful pair must have an envoy term, a trade history or an accepted peace. Without one
    // of these there is nothing to record, and the record is refused.
    if (r.envoySendingPolity == 0 && r.tradeOpeningPolity == 0 && !war && AP == 0) {
        refuseState("peaceful diplomatic relation carries no agreement");
    }
}

void readRelations(CanonicalReader& reader, DecodedState& d) {
    if (d.version < 19) {
        return;
    }
    const std::uint64_t count = reader.readU64("diplomatic relation count");
    // Dividing the remaining bytes avoids the overflow that count * size could cause, and it
    // bounds the reserve below by the input's length. With 100 bytes left and a 33-byte minimum,
    // at most 3 records pass.
    if (count > reader.remaining() / relationMinimumRecordSize(d.version)) {
        refuseState("canonical state is truncated for diplomatic relation count " + to_string(count));
    }
    d.relations.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        DiplomaticRelation r;
        r.lowPolity = reader.readU64("diplomatic relation low polity");
        r.highPolity = reader.readU64("diplomatic relation high polity");
        r.stance = reader.readU8("diplomatic stance");
        r.declaredTurn = reader.readU64("diplomatic relation declared turn");
        r.declaringPolity = reader.readU64("diplomatic relation declaring polity");
        // The record grows with the version: four agreement fields from version 22, six closure
        // and peace fields from version 23. Reading a group too early would misalign everything
        // after it.
        if (d.version >= 22) {
            r.nonAggressionUntilTurn = reader.readU64("diplomatic non-aggression until turn");
            r.envoySendingPolity = reader.readU64("diplomatic envoy sending polity");
            r.tradeOpenedTurn = reader.readU64("diplomatic trade opened turn");
            r.tradeOpeningPolity = reader.readU64("diplomatic trade opening polity");
        }
        if (d.version >= 23) {
            r.tradeClosedTurn = reader.readU64("diplomatic trade closed turn");
            r.tradeClosingPolity = reader.readU64("diplomatic trade closing polity");
            r.peaceOfferedTurn = reader.readU64("diplomatic peace offered turn");
            r.peaceOfferingPolity = reader.readU64("diplomatic peace offering polity");
            r.peaceAcceptedTurn = reader.readU64("diplomatic peace accepted turn");
            r.peaceAcceptingPolity = reader.readU64("diplomatic peace accepting polity");
        }
        // Version 22 stores no closure fields, so a war with a past trade would break the closure
        // rule in checkRelation. The closure is filled in before that check, which still refuses a
        // war declared before the trade was opened.
        if (d.version == 22 && r.stance == 1 && r.tradeOpeningPolity != 0) {
            // The war closed the trade when it was declared.
            r.tradeClosedTurn = r.declaredTurn;
            r.tradeClosingPolity = r.declaringPolity;
        }
        checkRelation(d, r, i);
        d.relations.push_back(r);
    }
}

// Contacts follow the same pair rules as relations: low before high, strictly increasing, and both
// polities present.
void readContacts(CanonicalReader& reader, DecodedState& d) {
    if (d.version < 20) {
        return;
    }
    const std::uint64_t count = reader.readU64("polity contact count");
    if (count > reader.remaining() / kContactRecordSize) {
        refuseState("canonical state is truncated for polity contact count " + to_string(count));
    }
    d.contacts.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        PolityContact c;
        c.lowPolity = reader.readU64("polity contact low polity");
        c.highPolity = reader.readU64("polity contact high polity");
        c.metTurn = reader.readU64("polity contact met turn");
        const std::string pair = pairText(c.lowPolity, c.highPolity);
        if (c.lowPolity >= c.highPolity) {
            refuseState("polity contact pair " + pair + " is not ordered low before high at index " +
                        to_string(i));
        }
        // The last accepted contact is the only one that needs comparing, because the list up to
        // it is already in order.
        if (!d.contacts.empty() && std::pair(c.lowPolity, c.highPolity) <=
                                       std::pair(d.contacts.back().lowPolity, d.contacts.back().highPolity)) {
            refuseState("polity contact pair " + pair + " is not strictly increasing at index " +
                        to_string(i));
        }
        if (!findPolity(d.polities, c.lowPolity) || !findPolity(d.polities, c.highPolity)) {
            refuseState("polity contact pair " + pair + " references a missing polity");
        }
        d.contacts.push_back(c);
    }
}

// Limits the current art by version: arts 2 to 13 at version 21, 2 to 25 at versions 22 to 24, and
// 2 to 37 afterwards. readResearch handles versions below 21 before it gets here.
bool currentArtStorable(std::uint32_t version, std::uint8_t art) {
    if (art < 2 || art > 37) {
        return false;
    }
    if (version == 21) {
        return art < 14;
    }
    if (version >= 22 && version <= 24) {
        return art < 26;
    }
    return true;
}

// Leaves one research record per polity, in polity order, whichever version was read. Versions
// before 21 store none, so the records are created here.
void readResearch(CanonicalReader& reader, DecodedState& d) {
    if (d.version < 21) {
        d.research.reserve(d.polities.size());
        for (const Polity& p : d.polities) {
            ResearchState r;
            r.polity = p.id;
            // Bit 0 stands for art 1, the same starting art that the mask check below demands of
            // stored records.
            r.masteredArts = 1;
            d.research.push_back(r);
        }
        return;
    }
    const std::uint64_t count = reader.readU64("research state count");
    // Equal counts keep d.polities[i] in range in the loop below.
    if (count != d.polities.size()) {
        refuseState("research state count does not match polity count");
    }
    if (count > reader.remaining() / researchMinimumRecordSize(d.version)) {
        refuseState("canonical state is truncated for research state count");
    }
    d.research.reserve(static_cast<std::size_t>(count));
    const std::uint64_t highestMask = highestResearchMask(d.version);
    for (std::uint64_t i = 0; i < count; ++i) {
        ResearchState r;
        r.polity = reader.readU64("research polity");
        r.currentArt = reader.readU8("current research art");
        r.progress = reader.readU32("research progress");
        // The mask widened from 32 to 64 bits at version 25; art 33 and above do not fit in the
        // older field.
        r.masteredArts = d.version >= 25 ? reader.readU64("completed research mask")
                                         : reader.readU32("completed research mask");
        // Record i must belong to polity i, which rules out missing, repeated and reordered
        // records in one comparison.
        if (r.polity != d.polities[i].id) {
            refuseState("research polity is not canonical at index " + to_string(i));
        }
        if (r.masteredArts > highestMask || (r.masteredArts & 1) == 0) {
            refuseState("completed research mask is invalid");
        }
        if (r.currentArt == 0 && r.progress != 0) {
            refuseState("research progress requires a current art");
        }
        // artSelectable reads the mastered mask of r, so this follows the mask check. It also
        // refuses a current art that is already mastered.
        if (r.currentArt != 0 &&
            (!currentArtStorable(d.version, r.currentArt) || !state_codec::artSelectable(r, r.currentArt))) {
            refuseState("current research state is invalid");
        }
        d.research.push_back(r);
    }
}

// Recomputes trade income from the relations, so relations must be decoded and checked first.
// Income is one gold for each polity per turn of trade: a route open for 15 turns settles 15 gold
// on both sides.
void readTreasury(CanonicalReader& reader, DecodedState& d) {
    const state_codec::TradeHistory trade = state_codec::tradeHistories(d.polities, d.relations, d.turn);
    // An overflow is refused when the polity's own turn comes, not when the histories are built,
    // so earlier records may be refused first for other reasons.
    const auto tradeHistoryAt = [&](std::size_t i) {
        if (trade.overflowed[i]) {
            refuseState("aggregate treasury trade history overflows");
        }
        return trade.turns[i];
    };
    if (d.version < 24) {
        d.accounts.reserve(d.polities.size());
        for (std::size_t i = 0; i < d.polities.size(); ++i) {
            TreasuryAccount a;
            a.polity = d.polities[i].id;
            // Versions before 24 store no accounts, so the settled gold is taken straight from the
            // route history.
            a.settledTradeGold = tradeHistoryAt(i);
            d.accounts.push_back(a);
        }
        return;
    }
    const std::uint64_t count = reader.readU64("treasury account count");
    if (count != d.polities.size()) {
        refuseState("treasury account count does not match polity count");
    }
    if (count > reader.remaining() / treasuryAccountRecordSize(d.version)) {
        refuseState("canonical state is truncated for treasury account count");
    }
    d.accounts.reserve(static_cast<std::size_t>(count));
    // The same bound limits market gold and local commerce gold separately. It depends on the
    // settlements, which must already be decoded.
    const std::uint64_t bound = settlementScaledBound(d.settlements, d.turn);
    for (std::uint64_t i = 0; i < count; ++i) {
        TreasuryAccount a;
        a.polity = reader.readU64("treasury polity");
        a.balance = reader.readU64("treasury balance");
        a.settledTradeGold = reader.readU64("treasury settled trade gold");
        // Income fields missing from older versions keep their initial value and still take part
        // in the sums below.
        if (d.version >= 25) {
            a.marketGoldEarned = reader.readU64("treasury market gold earned");
        }
        if (d.version >= 29) {
            a.localCommerceGoldEarned = reader.readU64("treasury local commerce gold earned");
        }
        if (a.polity != d.polities[i].id) {
            refuseState("treasury polity is not canonical at index " + to_string(i));
        }
        // The match must be exact; a smaller stored total is refused as well as a larger one.
        if (a.settledTradeGold != tradeHistoryAt(static_cast<std::size_t>(i))) {
            refuseState("treasury settled trade gold does not match route history");
        }
        if (a.marketGoldEarned > bound) {
            refuseState("treasury market gold exceeds possible market history");
        }
        // Widening the first operand makes the whole sum 128 bits wide, so the comparison sees the
        // true total instead of a wrapped one.
        const u128 settledAndMarket = u128{a.settledTradeGold} + a.marketGoldEarned;
        if (settledAndMarket > UINT64_MAX) {
            refuseState("aggregate treasury income overflows");
        }
        // Summed wide so that an overflowing total is reported as the overflow it is.
        const u128 lifetime = settledAndMarket + a.localCommerceGoldEarned;
        // With 30 trade, 20 market and 5 local commerce gold, a balance of up to 55 is accepted.
        if (a.balance > lifetime) {
            refuseState("treasury balance exceeds settled income");
        }
        if (lifetime > UINT64_MAX) {
            refuseState("aggregate local commerce income overflows");
        }
        if (a.localCommerceGoldEarned > bound) {
            refuseState("treasury local commerce exceeds possible history");
        }
        d.accounts.push_back(a);
    }
}

// Accepts two extra bytes at the end of a version 13 state. They must hold difficulty 2 and
// continuation 0, and they are checked but not stored. The test for exactly two remaining bytes
// works because no later block reads anything at that version.
void readLegacySuffix(CanonicalReader& reader, const DecodedState& d) {
    if (d.version != 13 || reader.remaining() != 2) {
        return;
    }
    const std::uint8_t difficulty = reader.readU8("legacy migrated match difficulty");
    const std::uint8_t continuation = reader.readU8("legacy migrated continuation marker");
    if (difficulty != 2 || continuation != 0) {
        refuseState("legacy migration suffix is invalid");
    }
}

// What the encoding demands of a ledger line's fields for its kind.
struct LedgerKindShape {
    // False demands an amount of exactly 0; it does not make the amount optional.
    bool nonZeroAmount;
    // True requires an existing settlement; false requires the field to be 0. The two fields below
    // work the same way.
    bool namesSettlement;
    bool namesOtherPolity;
    bool namesProject;
};

// Kinds without a case of their own carry an amount and no references. An invalid kind would get
// that shape too, so the caller checks the range first.
LedgerKindShape ledgerKindShape(std::uint8_t kind) {
    switch (kind) {
    case 4:
        return {true, true, false, true};
    case 5:
        return {false, false, true, false};
    case 6:
        return {false, true, false, false};
    case 8:
    case 9:
        return {true, true, false, false};
    default:
        return {true, false, false, false};
    }
}

// Checks ledger lines against the polities, settlements and accounts already in d, so it must run
// after readTreasury.
void readLedger(CanonicalReader& reader, DecodedState& d) {
    if (d.version < 26) {
        return;
    }
    const std::uint64_t count = reader.readU64("treasury ledger line count");
    if (count > reader.remaining() / kLedgerLineRecordSize) {
        refuseState("canonical state is truncated for treasury ledger line count");
    }
    d.ledger.reserve(static_cast<std::size_t>(count));
    const std::uint8_t highestKind = highestLedgerKind(d.version);
    for (std::uint64_t i = 0; i < count; ++i) {
        TreasuryLedgerLine l;
        l.sequence = reader.readU64("treasury ledger sequence");
        l.eventSequence = reader.readU64("treasury ledger event sequence");
        l.polity = reader.readU64("treasury ledger polity");
        l.turn = reader.readU64("treasury ledger turn");
        l.kind = reader.readU8("treasury ledger kind");
        l.goldAmount = reader.readU64("treasury ledger gold amount");
        l.balanceAfter = reader.readU64("treasury ledger balance after");
        l.settlement = reader.readU64("treasury ledger settlement");
        l.otherPolity = reader.readU64("treasury ledger other polity");
        l.project = reader.readU8("treasury ledger project");

        // Sequences start at 1 without gaps: the line at index 0 must hold 1, the next one 2.
        if (l.sequence != i + 1) {
            refuseState("treasury ledger sequence is not canonical at index " + to_string(i));
        }
        // nextEventSequence is the first number not yet used, so a line must refer to an event
        // below it.
        if (l.eventSequence >= d.nextEventSequence) {
            refuseState("treasury ledger event sequence is not historical");
        }
        // Equal event sequences are allowed, so one event can produce several ledger lines.
        if (!d.ledger.empty() && l.eventSequence < d.ledger.back().eventSequence) {
            refuseState("treasury ledger event sequence is not ordered");
        }
        if (l.turn > d.turn) {
            refuseState("treasury ledger turn is later than current turn");
        }
        if (!findPolity(d.polities, l.polity)) {
            refuseState("treasury ledger references a missing polity");
        }
        if (l.kind < 1 || l.kind > highestKind) {
            refuseState("treasury ledger kind is invalid");
        }
        const LedgerKindShape shape = ledgerKindShape(l.kind);
        // Compares both directions: a zero amount fails where one is needed, and a non-zero amount
        // fails where none belongs.
        if ((l.goldAmount != 0) != shape.nonZeroAmount) {
            refuseState("treasury ledger amount does not match its kind");
        }
        // Binary search works because the accounts were stored in the order of d.polities, which
        // must be ascending by id.
        const auto accountAt =
            std::lower_bound(d.accounts.begin(), d.accounts.end(), l.polity,
                             [](const TreasuryAccount& a, EntityId polity) { return a.polity < polity; });
        const TreasuryAccount* account =
            accountAt != d.accounts.end() && accountAt->polity == l.polity ? &*accountAt : nullptr;
        // This is an upper limit from the account's income totals, not a replay of the running
        // balance. The first operand is widened so that the three-part sum cannot wrap.
        if (!account || u128{l.balanceAfter} > u128{account->settledTradeGold} + account->marketGoldEarned +
                                                   account->localCommerceGoldEarned) {
            refuseState("treasury ledger balance exceeds lifetime income");
        }
        if (shape.namesSettlement ? !findSettlement(d.settlements, l.settlement) : l.settlement != 0) {
            refuseState("treasury ledger settlement reference is invalid");
        }
        // A line that names another polity must name an existing one other than its own.
        if (shape.namesOtherPolity ? (l.otherPolity == l.polity || !findPolity(d.polities, l.otherPolity))
                                   : l.otherPolity != 0) {
            refuseState("treasury ledger route reference is invalid");
        }
        // The project must be known and also storable at this version, so an old state cannot name
        // a project introduced later.
        if (shape.namesProject ? (!findSettlementProject(l.project) ||
                                  !state_codec::projectStorableAtVersion(l.project, d.version))
                               : l.project != 0) {
            refuseState("treasury ledger project is invalid");
        }
        d.ledger.push_back(l);
    }
}

} // namespace

// Needs the version, turn, map, polities, settlements and next event sequence already in d. The
// order is that of the stream and also of the dependencies: relations feed the treasury, and the
// treasury feeds the ledger.
void readRealmBlocks(CanonicalReader& reader, DecodedState& d) {
    d.climate.emplace(WorldClimate::readCanonical(reader, *d.map));
    readMatchFields(reader, d);
    readWorldIdentity(reader, d);
    readRelations(reader, d);
    readContacts(reader, d);
    readResearch(reader, d);
    readTreasury(reader, d);
    readLegacySuffix(reader, d);
    readLedger(reader, d);
}

} // namespace tavro
