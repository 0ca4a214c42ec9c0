/*
 * Condenses one command's events into feedback for a single polity: running totals plus a bounded
 * list of details in event order. Events of other owners and other kinds are passed over. Totals
 * go on counting once the list is full, so they can exceed the number of details stored.
 */
#include "Session/WarfareFeedbackBuild.h"

namespace tavro {
namespace {

// The earliest details keep their slots; two more after the last slot is filled leave detailCount
// alone and raise detailsOmitted by 2.
void addDetail(WarfareFeedback& feedback, const WarfareDetail& detail) {
    if (feedback.detailCount < WarfareFeedback::kDetailSlots) {
        feedback.details[static_cast<std::size_t>(feedback.detailCount++)] = detail;
    } else {
        ++feedback.detailsOmitted;
    }
}

} // namespace

WarfareFeedback buildWarfareFeedback(std::span<const DomainEvent> events, EntityId player,
                                     std::uint64_t commandNumber, std::uint64_t turn) {
    WarfareFeedback feedback;
    feedback.commandNumber = commandNumber;
    feedback.turn = turn;
    // Player 0 gets the command number and turn but no totals, even if an event carries owner 0.
    if (player == 0) {
        return feedback;
    }
    for (const DomainEvent& event : events) {
        if (const auto* attrition = std::get_if<IsolationAttritionEvent>(&event)) {
            // The health test also protects the unsigned subtraction below: 40 to 25 gives 15, but
            // 25 to 40 would wrap to a huge loss.
            if (attrition->ownerPolity != player || attrition->healthBefore <= attrition->healthAfter) {
                continue;
            }
            const std::uint32_t lost = attrition->healthBefore - attrition->healthAfter;
            ++feedback.isolationLosses;
            feedback.isolationHealthLost += lost;
            addDetail(feedback, WarfareDetail{static_cast<std::uint8_t>(WarfareDetailKind::IsolationLoss),
                                              attrition->unit, attrition->location.packed(), lost, 0});
        } else if (const auto* occupation = std::get_if<OccupationEvent>(&event)) {
            if (occupation->ownerPolity != player) {
                continue;
            }
            // Any phase other than 0 is counted as a completed recovery.
            const bool began = occupation->phase == 0;
            ++(began ? feedback.occupationsBegun : feedback.recoveriesCompleted);
            const WarfareDetailKind kind =
                began ? WarfareDetailKind::OccupationBegan : WarfareDetailKind::RecoveryCompleted;
            addDetail(feedback, WarfareDetail{static_cast<std::uint8_t>(kind), occupation->settlement,
                                              occupation->location.packed(), 0, occupation->recoveryTurns});
        }
    }
    return feedback;
}

} // namespace tavro
