#pragma once

#include "Presentation/PresentationSnapshotV7.h"

namespace tavro::presentation_v8 {

using presentation_v7::PresentationExplorer;
using presentation_v7::PresentationPopulationGroup;
using presentation_v7::PresentationUnit;

// Adds the yields the player would get from a known tile, and whether a farm shows on it.
struct PresentationTile : presentation_v7::PresentationTile {
    std::uint32_t food = 0;
    std::uint32_t gold = 0;
    std::uint32_t science = 0;
    std::uint8_t resource = 0; // ResourceKind
    std::uint8_t farm = 0;

    friend bool operator==(const PresentationTile&, const PresentationTile&) = default;
};

// Adds the food of the player's settlements for the coming turn.
struct PresentationSettlement : presentation_v7::PresentationSettlement {
    std::uint32_t foodIncome = 0;
    std::uint32_t consumption = 0;
    std::int64_t netFood = 0;
    std::uint32_t storedFood = 0;
    std::uint32_t storageCapacity = 0;
    std::uint8_t growthExpected = 0;
    std::uint32_t turnsToGrowth = 0;
    std::uint8_t starvationExpected = 0;
    std::uint32_t turnsToStarvation = 0;

    friend bool operator==(const PresentationSettlement&, const PresentationSettlement&) = default;
};

using PresentationSnapshot =
    presentation_detail::SnapshotShape<PresentationTile, PresentationSettlement, PresentationPopulationGroup,
                                       PresentationExplorer, PresentationUnit>;

PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  PresentationSnapshot& out);
// The tile records are written into the storage handed in, whose memory a snapshot given up left behind.
PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  const PolitySight& sight, PresentationSnapshot& out,
                                                  std::vector<PresentationTile> tileStorage = {});

} // namespace tavro::presentation_v8
