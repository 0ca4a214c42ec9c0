#pragma once

#include "TavroSaga/Audio/TavroMarchingUnit.h"

#include "Presentation/PresentationEventsV9.h"
#include "Presentation/PresentationSnapshotV9.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <vector>

namespace tavro::saga {

// What the player controller asks of the hex map actor. The map actor implements it; the controller keeps
// a pointer to the one it spawned and never owns it.
class ITavroMapServices {
public:
    virtual ~ITavroMapServices() = default;

    // Rebuilds the map from the snapshot; without RebuildWorld the tiles stay unless world or knowledge
    // changed.
    virtual void RefreshFromSnapshot(const presentation_v9::PresentationSnapshot& Snapshot, bool RebuildWorld,
                                     std::uint8_t MapMode,
                                     const std::vector<presentation_v9::PresentationEvent>& Events) = 0;
    // Forgets everything taken from earlier snapshots, before a new or loaded campaign shows.
    virtual void ResetPresentation() = 0;
    // True while a unit still moves, attacks, is hit or a projectile flies.
    virtual bool IsPresentationAnimating() const = 0;

    virtual void SetSelectionMarker(tavro::HexCoord Hex, bool Show) = 0;
    // Moves or hides the hover marker and marks the banner on that hex as hovered.
    virtual void SetHoverHex(tavro::HexCoord Hex, bool Show) = 0;
    // Every settlement banner loses its hover mark.
    virtual void ClearBannerHoverMarks() = 0;
    // The units walking now, for their march loops.
    virtual std::vector<FTavroMarchingUnit> ListMarchingUnits() const = 0;
};

} // namespace tavro::saga
