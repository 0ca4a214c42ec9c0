/*
 * Builds the ninth snapshot by running the eighth build and adding happiness and production
 * figures to the settlements the polity owns. Tiles and units have the same types in both
 * generations and are moved across, while settlements are copied one by one into the wider record.
 * Reused tile records and the basis pass straight through to the eighth build, which does all the
 * tile work.
 */
#include "Presentation/PresentationSnapshotV9.h"

#include "Play/Visibility/PolitySight.h"
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/GuardedBuild.h"
#include "Presentation/RetainedBuildFailure.h"
#include "Rules/SettlementHappiness.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro::presentation_v9 {
namespace {

PresentationSettlement withHappiness(const SimulationState& state,
                                     const presentation_v8::PresentationSettlement& below) {
    PresentationSettlement settlement{below};
    // A settlement of another owner keeps the defaults. happinessKnown stays 0 and tells the
    // reader that the other values, such as the baseline of 55, are not real figures.
    if (below.owned == 0) {
        return settlement;
    }
    const Settlement* found = findSettlement(state.settlements(), below.id);
    // The preview is asked for only when the settlement was found, so one check covers both
    // failures. Past that check, found is not null and may be read.
    const std::optional<SettlementHappinessPreview> preview =
        found == nullptr ? std::nullopt : state.previewSettlementHappiness(below.id);
    if (!preview) {
        throw std::logic_error("owned presentation settlement lost happiness state");
    }
    settlement.happinessKnown = 1;
    settlement.happiness = found->happiness;
    settlement.targetHappiness = preview->targetHappiness;
    settlement.happinessChange = preview->change;
    // The band follows the present happiness, not the target it is moving towards.
    settlement.happinessBand = moodBandOf(found->happiness);
    settlement.baseline = preview->baseline;
    settlement.foodSecurity = preview->foodSecurity;
    settlement.storehouseEffect = preview->storehouse;
    settlement.monumentEffect = preview->monument;
    settlement.crowding = preview->crowding;
    settlement.damagedDefenses = preview->damagedDefenses;
    settlement.occupation = preview->occupation;
    settlement.currentProduction = static_cast<std::int32_t>(state.settlementProduction(*found));
    settlement.currentTurnsRemaining = static_cast<std::int32_t>(state.projectTurnsRemaining(*found));
    return settlement;
}

PresentationSnapshot buildStep(const SimulationState& state, EntityId polity, const PolitySight& sight,
                               presentation_v8::ReusedTiles& reused, presentation_v8::TileBasis* basis) {
    presentation_detail::failIfArmed(presentation_detail::BuildKind::Snapshot, 9);
    presentation_v8::PresentationSnapshot below;
    // The eighth build fills basis before the settlements below are done. A throw after this point
    // can leave it already changed, so rely on it only when the result is Built.
    if (presentation_v8::buildPresentationSnapshot(state, polity, sight, below, std::move(reused), basis) !=
        PresentationBuildStatus::Built) {
        throw presentation_detail::RetainedSnapshotBuildFailure();
    }
    PresentationSnapshot snapshot;
    // Moving keeps the storage that came in through reused, so the next build can use it again.
    snapshot.tiles = std::move(below.tiles);
    snapshot.settlements.reserve(below.settlements.size());
    for (const presentation_v8::PresentationSettlement& settlement : below.settlements) {
        snapshot.settlements.push_back(withHappiness(state, settlement));
    }
    snapshot.units = std::move(below.units);
    presentation_detail::carryScalarsAndLists(snapshot, below);
    return snapshot;
}

} // namespace

PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  const PolitySight& sight, PresentationSnapshot& out,
                                                  presentation_v8::ReusedTiles reused,
                                                  presentation_v8::TileBasis* basis) {
    return presentation_detail::guardedBuild(out,
                                             [&] { return buildStep(state, polity, sight, reused, basis); });
}

PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  PresentationSnapshot& out) {
    // One sight serves the whole chain, as the eighth build hands the same one down to the
    // seventh.
    return presentation_detail::withPolitySight(state, polity, [&](const PolitySight& sight) {
        return buildPresentationSnapshot(state, polity, sight, out);
    });
}

} // namespace tavro::presentation_v9
