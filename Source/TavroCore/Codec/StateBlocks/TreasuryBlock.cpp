/*
 * Decodes, validates, encodes and sizes the treasury accounts and the treasury ledger. Reading
 * relies on earlier blocks: accounts are checked against a trade history recomputed from the
 * diplomatic relations, and against the settlements and the current turn. Ledger lines are then
 * checked against those accounts, so the accounts must be read first. Streams older than the
 * treasury get accounts built from the trade history alone. The writers put out all fields without
 * asking for a version, and a separate check refuses ledger projects that an older target cannot
 * store.
 */
#include "Codec/StateBlocks/StateBlocks.h"

#include "Codec/ListCount.h"
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Play/Diplomacy/TradeRun.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityIds.h"
#include "State/EntityLookups.h"

#include <algorithm>
#include <string>

namespace tavro {
namespace {

using std::to_string;
using u128 = unsigned __int128;

// What the oldest version's two trailing bytes must say.
constexpr std::uint64_t kLegacySuffixSize = 2;
constexpr std::uint8_t kLegacySuffixDifficulty = static_cast<std::uint8_t>(MatchDifficulty::Standard);

// What the encoding demands of a ledger line's fields for its kind.
struct LedgerKindShape {
    // Each flag works both ways in checkLedgerLine: true demands a valid value in the field, and
    // false demands zero.
    bool nonZeroAmount;
    bool namesSettlement;
    bool namesOtherPolity;
    bool namesProject;
};

// Maps a kind to the fields it must fill. A Procurement line needs an amount, a settlement and a
// project but no other polity; a RoadOpened line has amount 0 and names only the other polity.
// Unlisted kinds, even out of range ones, fall to the default, so checkLedgerLine tests the range
// first.
LedgerKindShape ledgerKindShape(std::uint8_t kind) {
    switch (static_cast<TreasuryLedgerKind>(kind)) {
    case TreasuryLedgerKind::Procurement:
        return {true, true, false, true};
    case TreasuryLedgerKind::RoadOpened:
        return {false, false, true, false};
    case TreasuryLedgerKind::MarketBuilt:
        return {false, true, false, false};
    case TreasuryLedgerKind::CityPriority:
    case TreasuryLedgerKind::ForwardProvisions:
        return {true, true, false, false};
    default:
        return {true, false, false, false};
    }
}

// A line that names a project names one that the version can store.
bool ledgerProjectStorable(const TreasuryLedgerLine& l, std::uint32_t version) {
    // The lookup comes first, so storability is asked only of a known project.
    return findSettlementProject(l.project) && projectStorableAtVersion(l.project, version);
}

// Each polity's trade history: aggregateTradeTurns of every polity, in one pass over the relations so that
// a state with many polities and relations is not read in quadratic time. A polity whose sum passes
// 2^64 - 1 is marked instead of wrapping.
struct TradeHistory {
    // Both vectors run parallel to the polities: entry i belongs to polities[i]. Where
    // overflowed[i] is set, turns[i] has wrapped and must not be used.
    std::vector<std::uint64_t> turns;
    std::vector<bool> overflowed;
};

// Walks the relations once and credits the length of each trade run to both partners. A run from
// turn 10 to turn 25 adds 15 to the low and to the high polity.
TradeHistory tradeHistories(const std::vector<Polity>& polities,
                            const std::vector<DiplomaticRelation>& relations, std::uint64_t turn) {
    TradeHistory history{std::vector<std::uint64_t>(polities.size(), 0),
                         std::vector<bool>(polities.size(), false)};
    const auto add = [&](EntityId polity, std::uint64_t turns) {
        // A relation that names an unknown polity adds nothing for that side, and the other side
        // still gets its turns.
        const Polity* p = findPolity(polities, polity);
        if (!p) {
            return;
        }
        // The found pointer lies inside the polities vector, so its distance from the start is the
        // index into the history.
        const auto i = static_cast<std::size_t>(p - polities.data());
        // The builtin stores the wrapped sum even when it reports overflow. The mark is never
        // cleared, so later additions cannot hide it.
        if (__builtin_add_overflow(history.turns[i], turns, &history.turns[i])) {
            history.overflowed[i] = true;
        }
    };
    for (const DiplomaticRelation& r : relations) {
        // A relation without a trade run gives neither side any turns.
        const std::optional<TradeRun> run = tradeRun(r, turn);
        if (!run) {
            continue;
        }
        // The relation checks put the opening turn at or before the end.
        const std::uint64_t turns = run->end - run->start;
        add(r.lowPolity, turns);
        add(r.highPolity, turns);
    }
    return history;
}

// Binary search, so the accounts must ascend by polity id. readTreasuryAccounts keeps them in the
// order of m.polities, which therefore has to ascend as well. Gives null when the polity has no
// account; the pointer holds only while the vector is unchanged.
const TreasuryAccount* accountOf(const std::vector<TreasuryAccount>& accounts, EntityId polity) {
    const auto at = std::lower_bound(accounts.begin(), accounts.end(), polity,
                                     [](const TreasuryAccount& a, EntityId p) { return a.polity < p; });
    return at != accounts.end() && at->polity == polity ? &*at : nullptr;
}

// Only takes the fields off the stream, in the order writeTreasuryLedger puts them there;
// checkLedgerLine judges them afterwards.
TreasuryLedgerLine readLedgerLine(CanonicalReader& reader) {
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
    return l;
}

// Judges line i before it is appended, so the back of m.treasuryLedger is still the line before
// it. The first broken rule decides the message.
void checkLedgerLine(const StateReading& reading, const SimulationStateMembers& m,
                     const TreasuryLedgerLine& l, std::uint64_t i) {
    // Lines are numbered from 1 without gaps, so index 0 must carry sequence 1.
    if (l.sequence != i + 1) {
        refuseState("treasury ledger sequence is not canonical at index " + to_string(i));
    }
    // The next sequence has not been given out yet, so a line may only refer to one below it.
    if (l.eventSequence >= m.nextDomainEventSequence) {
        refuseState("treasury ledger event sequence is not historical");
    }
    // Equal sequences are allowed, so several lines may belong to one event; only a step back is
    // refused.
    if (!m.treasuryLedger.empty() && l.eventSequence < m.treasuryLedger.back().eventSequence) {
        refuseState("treasury ledger event sequence is not ordered");
    }
    if (l.turn > m.turnCounter) {
        refuseState("treasury ledger turn is later than current turn");
    }
    if (!findPolity(m.polities, l.polity)) {
        refuseState("treasury ledger references a missing polity");
    }
    if (l.kind < 1 || l.kind > highestLedgerKind(reading.version)) {
        refuseState("treasury ledger kind is invalid");
    }
    const LedgerKindShape shape = ledgerKindShape(l.kind);
    // Compared as two truth values, so a missing amount and an unwanted one are both refused.
    if ((l.goldAmount != 0) != shape.nonZeroAmount) {
        refuseState("treasury ledger amount does not match its kind");
    }
    const TreasuryAccount* account = accountOf(m.treasuryAccounts, l.polity);
    // A balance can never have been higher than all the gold the account ever earned. The sum is
    // taken in 128 bits so that it cannot wrap and make the limit too low.
    if (!account || u128{l.balanceAfter} > u128{account->settledTradeGold} + account->marketGoldEarned +
                                               account->localCommerceGoldEarned) {
        refuseState("treasury ledger balance exceeds lifetime income");
    }
    // This and the next two checks share a pattern: a reference the kind calls for must resolve,
    // and one it does not call for must be 0.
    if (shape.namesSettlement ? !findSettlement(m.settlements, l.settlement) : l.settlement != 0) {
        refuseState("treasury ledger settlement reference is invalid");
    }
    // The other polity must exist and differ from the line's own.
    if (shape.namesOtherPolity ? (l.otherPolity == l.polity || !findPolity(m.polities, l.otherPolity))
                               : l.otherPolity != 0) {
        refuseState("treasury ledger route reference is invalid");
    }
    if (shape.namesProject ? !ledgerProjectStorable(l, reading.version) : l.project != 0) {
        refuseState("treasury ledger project is invalid");
    }
}

} // namespace

// Needs the polities, relations, settlements and turn counter to be filled in already. Accounts
// match the polities by position, one for each and in the same order.
void readTreasuryAccounts(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m) {
    const TradeHistory trade = tradeHistories(m.polities, m.diplomaticRelations, m.turnCounter);
    // An overflow is refused only when that polity's history is asked for, so the fault surfaces
    // at its account and earlier accounts are judged first.
    const auto tradeHistoryAt = [&](std::size_t i) {
        if (trade.overflowed[i]) {
            refuseState("aggregate treasury trade history overflows");
        }
        return trade.turns[i];
    };
    std::vector<TreasuryAccount>& accounts = m.treasuryAccounts;
    // Nothing is read for these versions. Each polity gets an account with its recomputed trade
    // gold, and the other fields keep their defaults.
    if (reading.version < kFirstVersionWithTreasury) {
        accounts.reserve(m.polities.size());
        for (std::size_t i = 0; i < m.polities.size(); ++i) {
            TreasuryAccount a;
            a.polity = m.polities[i].id;
            a.settledTradeGold = tradeHistoryAt(i);
            accounts.push_back(a);
        }
        return;
    }
    const std::uint64_t count = reader.readU64("treasury account count");
    // Equal counts also keep the index in range for m.polities and the trade history in the loop
    // below.
    if (count != m.polities.size()) {
        refuseState("treasury account count does not match polity count");
    }
    requireRoomForList(reader, count, treasuryAccountRecordSize(reading.version),
                       "canonical state is truncated for treasury account count", CountInMessage::Omitted);
    accounts.reserve(static_cast<std::size_t>(count));
    // One ceiling, drawn from the settlements and the current turn, serves both market gold and
    // local commerce gold.
    const std::uint64_t bound = settlementScaledBound(m.settlements, m.turnCounter);
    for (std::uint64_t i = 0; i < count; ++i) {
        TreasuryAccount a;
        a.polity = reader.readU64("treasury polity");
        a.balance = reader.readU64("treasury balance");
        a.settledTradeGold = reader.readU64("treasury settled trade gold");
        if (reading.version >= kFirstVersionWithMarkets) {
            a.marketGoldEarned = reader.readU64("treasury market gold earned");
        }
        if (reading.version >= kFirstVersionWithLocalCommerce) {
            a.localCommerceGoldEarned = reader.readU64("treasury local commerce gold earned");
        }
        if (a.polity != m.polities[i].id) {
            refuseState("treasury polity is not canonical at index " + to_string(i));
        }
        // The stored value must match exactly: with a history of 15 turns, both 14 and 16 are
        // refused.
        if (a.settledTradeGold != tradeHistoryAt(static_cast<std::size_t>(i))) {
            refuseState("treasury settled trade gold does not match route history");
        }
        if (a.marketGoldEarned > bound) {
            refuseState("treasury market gold exceeds possible market history");
        }
        const u128 settledAndMarket = u128{a.settledTradeGold} + a.marketGoldEarned;
        if (settledAndMarket > UINT64_MAX) {
            refuseState("aggregate treasury income overflows");
        }
        // Summed wide so that an overflowing total is reported as the overflow it is.
        const u128 lifetime = settledAndMarket + a.localCommerceGoldEarned;
        // The balance may equal the lifetime income but not pass it. With 10 from trade, 5 from
        // markets and nothing from local commerce, 15 is accepted and 16 refused.
        if (a.balance > lifetime) {
            refuseState("treasury balance exceeds settled income");
        }
        if (lifetime > UINT64_MAX) {
            refuseState("aggregate local commerce income overflows");
        }
        if (a.localCommerceGoldEarned > bound) {
            refuseState("treasury local commerce exceeds possible history");
        }
        accounts.push_back(a);
    }
}

// Acts only when the version matches and exactly two bytes remain; otherwise it leaves the stream
// untouched. The test relies on nothing else being left to read, so the call's place in the stream
// order matters. The two values are checked and then dropped.
void readLegacySuffix(CanonicalReader& reader, const StateReading& reading) {
    if (reading.version != kLegacySuffixVersion || reader.remaining() != kLegacySuffixSize) {
        return;
    }
    const std::uint8_t difficulty = reader.readU8("legacy migrated match difficulty");
    const std::uint8_t continuation = reader.readU8("legacy migrated continuation marker");
    if (difficulty != kLegacySuffixDifficulty || continuation != 0) {
        refuseState("legacy migration suffix is invalid");
    }
}

// Run after readTreasuryAccounts, since each line is measured against its polity's account.
// Versions before the ledger leave it empty and read nothing.
void readTreasuryLedger(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m) {
    if (reading.version < kFirstVersionWithLedger) {
        return;
    }
    const std::uint64_t count =
        readListCount(reader, "treasury ledger line count", kLedgerLineRecordSize,
                      "canonical state is truncated for treasury ledger line count", CountInMessage::Omitted);
    m.treasuryLedger.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        const TreasuryLedgerLine l = readLedgerLine(reader);
        // The check must come before the append, as it compares the line with the last one stored.
        checkLedgerLine(reading, m, l, i);
        m.treasuryLedger.push_back(l);
    }
}

// Writes the accounts in state order, which the reader requires to be the order of the polities.
void writeTreasuryAccounts(CanonicalWriter& writer, const SimulationState& state) {
    writer.writeU64(state.treasuryAccounts().size());
    for (const TreasuryAccount& a : state.treasuryAccounts()) {
        writer.writeU64(a.polity);
        writer.writeU64(a.balance);
        writer.writeU64(a.settledTradeGold);
        writer.writeU64(a.marketGoldEarned);
        writer.writeU64(a.localCommerceGoldEarned);
    }
}

// The field order must match readLedgerLine. A field added here also changes
// kLedgerLineRecordSize, on which both the size and the reader's count check depend.
void writeTreasuryLedger(CanonicalWriter& writer, const SimulationState& state) {
    writer.writeU64(state.treasuryLedger().size());
    for (const TreasuryLedgerLine& l : state.treasuryLedger()) {
        writer.writeU64(l.sequence);
        writer.writeU64(l.eventSequence);
        writer.writeU64(l.polity);
        writer.writeU64(l.turn);
        writer.writeU8(l.kind);
        writer.writeU64(l.goldAmount);
        writer.writeU64(l.balanceAfter);
        writer.writeU64(l.settlement);
        writer.writeU64(l.otherPolity);
        writer.writeU8(l.project);
    }
}

std::size_t treasuryAccountsSize(const SimulationState& state) {
    // Every retained target writes all five fields.
    return kListCountSize +
           state.treasuryAccounts().size() * treasuryAccountRecordSize(kOldestRetainedTarget);
}

// Lines have a fixed size whatever their kind, as unused references are written as 0 and not left
// out.
std::size_t treasuryLedgerSize(const SimulationState& state) {
    return kListCountSize + state.treasuryLedger().size() * kLedgerLineRecordSize;
}

// Looks at kinds that name a project. Testing the newest version as well limits this refusal to
// projects that a newer target really could store, which is what the message tells the caller.
void refuseLedgerBeyondTarget(const SimulationState& state, std::uint32_t target) {
    for (const TreasuryLedgerLine& l : state.treasuryLedger()) {
        if (ledgerKindShape(l.kind).namesProject && ledgerProjectStorable(l, kNewestStateVersion) &&
            !ledgerProjectStorable(l, target)) {
            refuseState("treasury ledger project requires a newer serialization target");
        }
    }
}

} // namespace tavro
