#include "TavroSaga/Map/TavroHexMapActor.h"

namespace tavro::saga {

void ATavroHexMapActor::SetMapModeOverlay(const PresentationSnapshot& Snapshot, std::uint8_t MapMode) {
    // Pending: map modes (this branch's own work in progress).
    (void)Snapshot;
    CurrentMapMode = MapMode;
}

void ATavroHexMapActor::SetCivilizationColors(const platform::LinearColor& ownColor,
                                              const platform::LinearColor& rivalColor) {
    // Pending: civilization colours (this branch's own work in progress).
    OwnColor = ownColor;
    RivalColor = rivalColor;
}

} // namespace tavro::saga
