/*
 * Builds the v7 snapshot by running the v6 builder and adding each unit's posture. Tiles and
 * settlements are moved over, units are rebuilt one by one with a lookup in the state, and the
 * remaining fields go through carryScalarsAndLists. The tile choice is passed down, so tiles left
 * out by v6 stay out here.
 */
#include "Presentation/PresentationSnapshotV7.h"

#include "Play/Visibility/PolitySight.h"
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/GuardedBuild.h"
#include "Presentation/RetainedBuildFailure.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro::presentation_v7 {
namespace {

PresentationSnapshot buildStep(const SimulationState& state, EntityId polity, const PolitySight& sight,
                               presentation_v6::TileRecords tiles) {
    presentation_detail::failIfArmed(presentation_detail::BuildKind::Snapshot, 7);
    presentation_v6::PresentationSnapshot below;
    // The v6 builder reports failure by status, so it is turned back into an exception to leave
    // this step at once.
    if (presentation_v6::buildPresentationSnapshot(state, polity, sight, below, tiles) !=
        PresentationBuildStatus::Built) {
        throw presentation_detail::RetainedSnapshotBuildFailure();
    }
    PresentationSnapshot snapshot;
    snapshot.tiles = std::move(below.tiles);
    snapshot.settlements = std::move(below.settlements);
    snapshot.units.reserve(below.units.size());
    for (const presentation_v6::PresentationUnit& unit : below.units) {
        // The v6 record has no posture, so the unit is found again by id in the same state. A
        // missing one means the two disagree, and the build fails.
        const Unit* found = findUnit(state.units(), unit.id);
        if (found == nullptr) {
            throw std::logic_error("presented unit is absent from canonical state");
        }
        snapshot.units.push_back(PresentationUnit{unit, found->posture});
    }
    // Takes below by value, so moving the tiles and settlements out first keeps those lists from
    // being copied here.
    presentation_detail::carryScalarsAndLists(snapshot, below);
    return snapshot;
}

} // namespace

PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  const PolitySight& sight, PresentationSnapshot& out,
                                                  presentation_v6::TileRecords tiles) {
    return presentation_detail::guardedBuild(out, [&] { return buildStep(state, polity, sight, tiles); });
}

PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  PresentationSnapshot& out) {
    return presentation_detail::withPolitySight(state, polity, [&](const PolitySight& sight) {
        return buildPresentationSnapshot(state, polity, sight, out);
    });
}

} // namespace tavro::presentation_v7
