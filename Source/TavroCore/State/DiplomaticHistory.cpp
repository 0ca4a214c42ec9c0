/*
 * Maintains one side's short decision log, oldest first in a fixed array, by appending decisions
 * or relabelling the latest as automatic. Both methods finish their checks before the first write,
 * which is what keeps a refused history intact.
 */
#include "State/DiplomaticMemory.h"

#include <algorithm>

namespace tavro {

namespace {

// These match the highest values of DiplomaticAction and DiplomaticReason; a value added above
// them is refused until they are raised.
constexpr std::uint8_t kLastDiplomaticAction = 9;
constexpr std::uint8_t kLastDiplomaticReason = 17;

} // namespace

bool DiplomaticHistory::append(const DiplomaticDecision& decision) {
    if (decision.sequence == 0 || !decision.evidence.assessed || decision.turn != decision.evidence.turn ||
        decision.action > kLastDiplomaticAction || decision.reason == 0 ||
        decision.reason > kLastDiplomaticReason) {
        return false;
    }
    if (count > 0) {
        const DiplomaticDecision& previous = decisions[count - 1];
        const bool steadyCourse =
            decision.action <= static_cast<std::uint8_t>(DiplomaticAction::ContinuedWar);
        // Sequences must rise, but several decisions may share a turn. Continued war repeated for
        // a new reason is kept, and so is a second peace offer for the same reason.
        if (decision.sequence <= previous.sequence || decision.turn < previous.turn ||
            (steadyCourse && decision.action == previous.action && decision.reason == previous.reason)) {
            return false;
        }
    }
    if (count == kDiplomaticHistoryCapacity) {
        // Rotation puts the oldest in the last slot, where the new decision overwrites it:
        // sequences 3, 5, 6, 9 become 5, 6, 9, 3, and then 3 is replaced.
        std::rotate(decisions.begin(), decisions.begin() + 1, decisions.end());
        --count;
    }
    decisions[count] = decision;
    ++count;
    return true;
}

bool DiplomaticHistory::confirmAutomaticDecision(std::uint64_t expectedSequence, std::uint16_t decision,
                                                 const DiplomaticAssessment& evidence) {
    // The action is in the low byte and the reason in the high byte: 0x0902 is DeclaredWar (2) for
    // Opportunity (9).
    const std::uint8_t action = static_cast<std::uint8_t>(decision & 0xFF);
    const std::uint8_t reason = static_cast<std::uint8_t>(decision >> 8);
    if (count == 0 || reason < 2 || reason > kLastDiplomaticReason) {
        return false;
    }
    DiplomaticDecision& last = decisions[count - 1];
    // The automatic flag makes this a one-time change: a second confirmation of the same decision
    // is refused.
    if (last.sequence != expectedSequence || last.action != action || !(last.evidence == evidence) ||
        last.automatic) {
        return false;
    }
    last.reason = reason;
    last.automatic = true;
    return true;
}

} // namespace tavro
