/*
 * Extends the sixth generation's snapshot by one byte per unit and takes over its tile,
 * settlement, population group and explorer records unchanged. The longer builder works from a
 * sight the caller already holds and can be told to leave the tile records out.
 */
#pragma once

#include "Presentation/PresentationSnapshotV6.h"

namespace tavro::presentation_v7 {

using presentation_v6::PresentationExplorer;
using presentation_v6::PresentationPopulationGroup;
using presentation_v6::PresentationSettlement;
using presentation_v6::PresentationTile;

// Adds the unit's posture.
struct PresentationUnit : presentation_v6::PresentationUnit {
    std::uint8_t posture = 0; // 0 none, 1 resting, 2 fortified

    // The defaulted comparison covers the inherited fields too, so units that differ only there
    // are unequal.
    friend bool operator==(const PresentationUnit&, const PresentationUnit&) = default;
};

using PresentationSnapshot =
    presentation_detail::SnapshotShape<PresentationTile, PresentationSettlement, PresentationPopulationGroup,
                                       PresentationExplorer, PresentationUnit>;

PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  PresentationSnapshot& out);
PresentationBuildStatus
buildPresentationSnapshot(const SimulationState& state, EntityId polity, const PolitySight& sight,
                          PresentationSnapshot& out,
                          presentation_v6::TileRecords tiles = presentation_v6::TileRecords::Made);

} // namespace tavro::presentation_v7
