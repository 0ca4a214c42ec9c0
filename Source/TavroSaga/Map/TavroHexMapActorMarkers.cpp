#include "TavroSaga/Map/TavroHexMapActor.h"

namespace tavro::saga {

void ATavroHexMapActor::ResetBannerClickDelegates() {
    // Pending: the settlement banners unbind every banner's click delegate.
}

void ATavroHexMapActor::ResetAttackPreviewState() {
    // Pending: the attack preview of the per-frame update resets its state bytes.
}

void ATavroHexMapActor::RefreshSettlementMarkers(const PresentationSnapshot& Snapshot,
                                                 const SharedHexLayout& Layout) {
    // Pending: the settlement markers place the towns, banners and defence bars.
    (void)Snapshot;
    (void)Layout;
}

void ATavroHexMapActor::RefreshExplorerAndUnitMarkers(const PresentationSnapshot& Snapshot,
                                                      const SharedHexLayout& Layout,
                                                      std::vector<FTavroUnitEntry>& Entries) {
    // Pending: the unit entries place the explorer and unit markers and list their entries.
    (void)Snapshot;
    (void)Layout;
    (void)Entries;
}

void ATavroHexMapActor::RefreshForeignCaravans(const PresentationSnapshot& Snapshot,
                                               const TileHeightMap& GroundHeights,
                                               std::vector<FTavroUnitEntry>& Entries) {
    // Pending: the unit entries place the foreign supply caravans in view and list their entries.
    (void)Snapshot;
    (void)GroundHeights;
    (void)Entries;
}

} // namespace tavro::saga
