/*
 * Defines the v9 event variant, which is the v8 set with a happiness record added. The other
 * records are aliases of the v8 types, so an older record can be placed in this variant as it is.
 * The new alternative stands last, which leaves the variant indices 0 to 13 the same as in v8 and
 * gives happiness index 14.
 */
#pragma once

#include "Presentation/PresentationEventsV8.h"

namespace tavro::presentation_v9 {

using presentation_v8::PresentationAttackResolved;
using presentation_v8::PresentationExplorerMoved;
using presentation_v8::PresentationFocusChanged;
using presentation_v8::PresentationFoodResolved;
using presentation_v8::PresentationMatchResolved;
using presentation_v8::PresentationPopulationChanged;
using presentation_v8::PresentationPopulationPlaced;
using presentation_v8::PresentationProjectBegun;
using presentation_v8::PresentationProjectCompleted;
using presentation_v8::PresentationSettlementCaptured;
using presentation_v8::PresentationSettlementFounded;
using presentation_v8::PresentationUnitMoved;
using presentation_v8::PresentationUnitPostureChanged;
using presentation_v8::PresentationWorldGenerated;

// One settlement's happiness step with the parts behind it, made only for the owning polity. The
// field order matters, because the builder fills the record by position.
struct PresentationHappinessChanged {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    std::uint8_t happinessBefore = 0;
    std::uint8_t target = 0;
    // Signed so that a fall can be shown, while the levels before and after are unsigned.
    std::int8_t change = 0;
    std::uint8_t happinessAfter = 0;
    std::uint8_t bandAfter = 0; // MoodBand
    // This and the six fields below are signed 32-bit values, so each part can either raise or
    // lower the result.
    std::int32_t baseline = 0;
    std::int32_t foodSecurity = 0;
    std::int32_t storehouseEffect = 0;
    std::int32_t monumentEffect = 0;
    std::int32_t crowding = 0;
    std::int32_t damagedDefenses = 0;
    std::int32_t occupation = 0;
    friend bool operator==(const PresentationHappinessChanged&,
                           const PresentationHappinessChanged&) = default;
};

using PresentationEvent =
    std::variant<PresentationSettlementFounded, PresentationFocusChanged, PresentationWorldGenerated,
                 PresentationPopulationPlaced, PresentationPopulationChanged, PresentationFoodResolved,
                 PresentationExplorerMoved, PresentationProjectBegun, PresentationProjectCompleted,
                 PresentationUnitMoved, PresentationAttackResolved, PresentationSettlementCaptured,
                 PresentationMatchResolved, PresentationUnitPostureChanged, PresentationHappinessChanged>;

// What the session keeps in its window of events.
PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out);
// The sight must belong to the same polity as the id, since the two are used together down the
// chain of builders.
PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                const PolitySight& sight, std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out);

} // namespace tavro::presentation_v9
