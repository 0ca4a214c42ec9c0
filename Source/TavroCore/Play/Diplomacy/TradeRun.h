#pragma once

#include "State/DiplomacyRecords.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavro {

// The turns a pair's caravan trade has run: from its opening to its closing, or to the turn asked while
// it is open. None for a pair that never opened trade.
struct TradeRun {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

inline std::optional<TradeRun> tradeRun(const DiplomaticRelation& relation, std::uint64_t upToTurn) {
    if (relation.tradeOpeningPolity == 0) {
        return std::nullopt;
    }
    return TradeRun{relation.tradeOpenedTurn,
                    relation.tradeClosingPolity != 0 ? relation.tradeClosedTurn : upToTurn};
}

// The polity's trade gold by the current turn over the relation list of a state being read, whose
// intervals the relation checks have already put in order. Throws SerializationError when it would pass
// 2^64 - 1.
std::uint64_t aggregateTradeTurns(const std::vector<DiplomaticRelation>& relations, std::uint64_t currentTurn,
                                  EntityId polity);

} // namespace tavro
