#pragma once

#include "Presentation/PresentationSnapshotV8.h"

namespace tavro::presentation_v9 {

using presentation_v8::PresentationExplorer;
using presentation_v8::PresentationPopulationGroup;
using presentation_v8::PresentationTile;
using presentation_v8::PresentationUnit;

// Adds the happiness of the player's settlements and the production of the current rules.
struct PresentationSettlement : presentation_v8::PresentationSettlement {
    std::uint8_t happinessKnown = 0;
    std::uint8_t happiness = 0;
    std::uint8_t targetHappiness = 0;
    std::int8_t happinessChange = 0;
    std::uint8_t happinessBand = 1; // MoodBand
    std::int32_t baseline = 55;
    std::int32_t foodSecurity = 0;
    std::int32_t storehouseEffect = 0;
    std::int32_t monumentEffect = 0;
    std::int32_t crowding = 0;
    std::int32_t damagedDefenses = 0;
    std::int32_t occupation = 0;
    std::int32_t currentProduction = 0;
    std::int32_t currentTurnsRemaining = 0;

    friend bool operator==(const PresentationSettlement&, const PresentationSettlement&) = default;
};

using PresentationSnapshot =
    presentation_detail::SnapshotShape<PresentationTile, PresentationSettlement, PresentationPopulationGroup,
                                       PresentationExplorer, PresentationUnit>;

// What the session keeps and the game draws.
PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  PresentationSnapshot& out);
// The tile records are written into those of a snapshot given up (see presentation_v8::ReusedTiles).
PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  const PolitySight& sight, PresentationSnapshot& out,
                                                  presentation_v8::ReusedTiles reused = {},
                                                  presentation_v8::TileBasis* basis = nullptr);

} // namespace tavro::presentation_v9
