/*
 * Defines the v8 event records and the variant that carries them. Records that did not change are
 * aliases of the v7 types, so they move between the two variants without conversion. The placement
 * record extends its v7 form by inheritance, and the food record is declared here in full.
 */
#pragma once

#include "Presentation/PresentationEventsV7.h"

namespace tavro::presentation_v8 {

using presentation_v7::PresentationAttackResolved;
using presentation_v7::PresentationExplorerMoved;
using presentation_v7::PresentationFocusChanged;
using presentation_v7::PresentationMatchResolved;
using presentation_v7::PresentationPopulationChanged;
using presentation_v7::PresentationProjectBegun;
using presentation_v7::PresentationProjectCompleted;
using presentation_v7::PresentationSettlementCaptured;
using presentation_v7::PresentationSettlementFounded;
using presentation_v7::PresentationUnitMoved;
using presentation_v7::PresentationUnitPostureChanged;
using presentation_v7::PresentationWorldGenerated;

// Adds whose settlement the people left and how many; the figures only for the player's own.
struct PresentationPopulationPlaced : presentation_v7::PresentationPopulationPlaced {
    // 1 when the source settlement belongs to the polity viewing the event, else 0. Read it before
    // the three figures below, since they are 0 when it is 0.
    std::uint8_t sourceOwned = 0;
    std::uint32_t sourcePopulationBefore = 0;
    std::uint32_t peopleMoved = 0;
    std::uint32_t sourcePopulationAfter = 0;
    // Compares the inherited v7 part as well as the four fields added here.
    friend bool operator==(const PresentationPopulationPlaced&,
                           const PresentationPopulationPlaced&) = default;
};

// One settlement's food result, made only for the polity that owns the settlement.
struct PresentationFoodResolved {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    std::uint8_t outcome = 0; // FoodOutcome
    std::uint32_t foodIncome = 0;
    std::uint32_t storedAfter = 0;
    std::uint32_t populationBefore = 0;
    std::uint32_t populationAfter = 0;
    // One entry for each worked tile, in the order of the domain event; equality depends on that
    // order.
    std::vector<PresentationWorkedTile> workedTiles;
    std::uint32_t sustenanceBonus = 0;
    std::uint32_t consumption = 0;
    // Signed, unlike the amounts around it, so it can hold a negative balance.
    std::int64_t netFood = 0;
    std::uint32_t storageCapacity = 0;
    std::uint32_t storedBefore = 0;
    friend bool operator==(const PresentationFoodResolved&, const PresentationFoodResolved&) = default;
};

using PresentationEvent =
    std::variant<PresentationSettlementFounded, PresentationFocusChanged, PresentationWorldGenerated,
                 PresentationPopulationPlaced, PresentationPopulationChanged, PresentationFoodResolved,
                 PresentationExplorerMoved, PresentationProjectBegun, PresentationProjectCompleted,
                 PresentationUnitMoved, PresentationAttackResolved, PresentationSettlementCaptured,
                 PresentationMatchResolved, PresentationUnitPostureChanged>;

PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out);
// Takes a sight already marked for the same polity, so that a later generation can share one sight
// with the builders below it.
PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                const PolitySight& sight, std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out);

} // namespace tavro::presentation_v8
