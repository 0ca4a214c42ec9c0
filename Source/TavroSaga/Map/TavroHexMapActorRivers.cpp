/*
 * Redraws the rivers from a snapshot: both instance sets are emptied, then each segment adds one
 * bank and one cue, which share a visibility weight but differ in fullness.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Map/RiverSegments.h"

#include "Platform/Scene/InstancedMeshComponent.h"

#include <array>

namespace tavro::saga {
namespace {

// The first float grows with the river's size class; the second is the visibility weight.
float bankFullness(std::int32_t sizeClass) {
    // Size class 1 gives 0.40 and class 3 gives 0.52.
    return sizeClass * 0.06f + 0.34f;
}
float cueFullness(std::int32_t sizeClass) {
    // Starts higher and climbs faster than the bank: class 3 gives 1.0.
    return sizeClass * 0.1f + 0.7f;
}

} // namespace

void ATavroHexMapActor::RebuildRiverRibbons(const PresentationSnapshot& Snapshot) {
    PersistentRiverCues->clearInstances();
    PersistentRiverBanks->clearInstances();
    for (const FTavroRiverSegment& segment :
         BuildRiverSegments(Snapshot, kMapHexSize, TileHeightCallback())) {
        const std::size_t bank = PersistentRiverBanks->addInstance(segment.BankTransform);
        PersistentRiverBanks->setCustomData(
            bank, std::array{bankFullness(segment.SizeClass), segment.VisibilityWeight});
        const std::size_t cue = PersistentRiverCues->addInstance(segment.CueTransform);
        PersistentRiverCues->setCustomData(
            cue, std::array{cueFullness(segment.SizeClass), segment.VisibilityWeight});
    }
}

} // namespace tavro::saga
