#pragma once

#include "TavroSaga/Geometry/HexKeyedMaps.h"
#include "TavroSaga/Geometry/HexLayout.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tavro::saga {

enum class SharedHexMarkerKind : std::uint8_t { ExplorerParty = 0, MilitaryUnit = 1 };

struct SharedHexMarkerEntry {
    HexCoord Hex;
    std::uint64_t Id = 0;
    SharedHexMarkerKind Kind = SharedHexMarkerKind::ExplorerParty;
};

// Where markers share a hex: offsets from the hex centre and scale factors, by marker id. A marker
// without an entry stands at the centre at scale 1.
struct SharedHexLayout {
    std::unordered_map<std::uint64_t, MapPlaneVector> ExplorerOffsets;
    std::unordered_map<std::uint64_t, MapPlaneVector> UnitOffsets;
    std::unordered_map<std::uint64_t, float> ExplorerScales;
    std::unordered_map<std::uint64_t, float> UnitScales;
};

// Spreads the markers of a shared hex: in front of a town, in a row across the view; elsewhere side by
// side for two and in a ring for more. Back and side are map-plane directions: toward the viewer and
// across the view.
SharedHexLayout LayoutSharedHexMarkers(const HexSet& settlementHexes,
                                       const std::vector<SharedHexMarkerEntry>& markers, double size,
                                       MapPlaneVector backDirection, MapPlaneVector sideDirection);

} // namespace tavro::saga
