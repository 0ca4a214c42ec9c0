#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

#include <limits>
#include <stdexcept>

namespace tavro {

// A road earns one gold a turn to each side from its opening until it closes, or until the turn asked.
std::uint64_t SimulationState::aggregateTradeGold(EntityId polity, std::uint64_t upToTurn) const {
    std::uint64_t total = 0;
    for (const DiplomaticRelation& relation : diplomaticRelations()) {
        if (relation.tradeOpeningPolity == 0 ||
            (relation.lowPolity != polity && relation.highPolity != polity)) {
            continue;
        }
        const std::uint64_t end = relation.tradeClosingPolity != 0 ? relation.tradeClosedTurn : upToTurn;
        if (end < relation.tradeOpenedTurn) {
            throw std::logic_error("trade earning interval is reversed");
        }
        const std::uint64_t earned = end - relation.tradeOpenedTurn;
        if (earned > std::numeric_limits<std::uint64_t>::max() - total) {
            throw std::logic_error("aggregate trade gold overflows");
        }
        total += earned;
    }
    return total;
}

} // namespace tavro
