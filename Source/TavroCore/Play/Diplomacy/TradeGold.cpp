/*
 * Sums the trade a polity has earned over the diplomatic relations it belongs to, taking each
 * relation's interval from tradeRun and skipping pairs that never opened trade. The state method
 * works on its own relations, multiplies by the gold rate and reports a broken sum as a
 * logic_error. The free function adds up the bare interval lengths of a list handed to it and
 * reports overflow as a SerializationError.
 */
#include "Foundation/SerializationError.h"
#include "Play/Diplomacy/TradeRun.h"
#include "Rules/Diplomacy.h"
#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

#include <limits>
#include <stdexcept>

namespace tavro {
namespace {

// A relation counts for both of its polities, so the same interval enters each side's total.
bool involves(const DiplomaticRelation& relation, EntityId polity) {
    return relation.lowPolity == polity || relation.highPolity == polity;
}

} // namespace

// A road earns each side kTradeGoldPerOpenTurn gold a turn from its opening until it closes, or until the
// turn asked.
std::uint64_t SimulationState::aggregateTradeGold(EntityId polity, std::uint64_t upToTurn) const {
    std::uint64_t total = 0;
    for (const DiplomaticRelation& relation : diplomaticRelations()) {
        const std::optional<TradeRun> run = tradeRun(relation, upToTurn);
        if (!run || !involves(relation, polity)) {
            continue;
        }
        // Checked before the unsigned subtraction, which would wrap to a huge count. Trade opened
        // on turn 9, still open and asked up to turn 4, throws here.
        if (run->end < run->start) {
            throw std::logic_error("trade earning interval is reversed");
        }
        // The end turn is not counted: opened on turn 5 and asked at turn 12 gives 7 turns.
        const std::uint64_t openTurns = run->end - run->start;
        // Dividing the limit first tests the product without computing it, since the
        // multiplication itself would wrap unnoticed.
        if (openTurns > std::numeric_limits<std::uint64_t>::max() / kTradeGoldPerOpenTurn) {
            throw std::logic_error("aggregate trade gold overflows");
        }
        const std::uint64_t earned = openTurns * kTradeGoldPerOpenTurn;
        if (earned > std::numeric_limits<std::uint64_t>::max() - total) {
            throw std::logic_error("aggregate trade gold overflows");
        }
        total += earned;
    }
    return total;
}

std::uint64_t aggregateTradeTurns(const std::vector<DiplomaticRelation>& relations, std::uint64_t currentTurn,
                                  EntityId polity) {
    std::uint64_t total = 0;
    for (const DiplomaticRelation& relation : relations) {
        const std::optional<TradeRun> run = tradeRun(relation, currentTurn);
        if (!run || !involves(relation, polity)) {
            continue;
        }
        const std::uint64_t earned = run->end - run->start;
        if (earned > std::numeric_limits<std::uint64_t>::max() - total) {
            throw SerializationError("aggregate treasury trade history overflows");
        }
        total += earned;
    }
    return total;
}

} // namespace tavro
