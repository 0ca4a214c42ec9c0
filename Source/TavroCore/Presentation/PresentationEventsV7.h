/*
 * Extends the presentation_v6 events with unit posture changes. The older records are reused
 * through using declarations, so they are the same types in both namespaces and can move from one
 * variant to the other without conversion. The new record comes last in the variant, which leaves
 * the older alternatives at indexes 0 to 11 and puts this one at 12.
 */
#pragma once

#include "Presentation/PresentationEventsV6.h"

#include <span>

namespace tavro::presentation_v7 {

using presentation_v6::PresentationAttackResolved;
using presentation_v6::PresentationExplorerMoved;
using presentation_v6::PresentationFocusChanged;
using presentation_v6::PresentationMatchResolved;
using presentation_v6::PresentationPopulationChanged;
using presentation_v6::PresentationPopulationPlaced;
using presentation_v6::PresentationProjectBegun;
using presentation_v6::PresentationProjectCompleted;
using presentation_v6::PresentationSettlementCaptured;
using presentation_v6::PresentationSettlementFounded;
using presentation_v6::PresentationUnitMoved;
using presentation_v6::PresentationWorldGenerated;

// Sent when the viewer issued the change or sees the unit's location. It carries the posture
// before and after, so a reader need not remember the earlier one.
struct PresentationUnitPostureChanged {
    std::uint64_t sequence = 0;
    EntityId owner = 0;
    EntityId unit = 0;
    HexCoord location;
    std::uint8_t posture = 0;
    std::uint8_t previousPosture = 0;
    std::uint32_t movementLeft = 0;
    // Cast to a signed 32-bit value when the record is filled.
    std::int32_t restHealing = 0;
    std::uint32_t fortifyBonus = 0;
    friend bool operator==(const PresentationUnitPostureChanged&,
                           const PresentationUnitPostureChanged&) = default;
};

using PresentationEvent =
    std::variant<PresentationSettlementFounded, PresentationFocusChanged, PresentationWorldGenerated,
                 PresentationPopulationPlaced, PresentationPopulationChanged, PresentationExplorerMoved,
                 PresentationProjectBegun, PresentationProjectCompleted, PresentationUnitMoved,
                 PresentationAttackResolved, PresentationSettlementCaptured, PresentationMatchResolved,
                 PresentationUnitPostureChanged>;

// Built: out holds at most one event per domain event, in their order. Failed: out is untouched.
PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out);
// For callers that already hold a sight of this polity and state; the overload above makes one and
// forwards here.
PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                const PolitySight& sight, std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out);

} // namespace tavro::presentation_v7
