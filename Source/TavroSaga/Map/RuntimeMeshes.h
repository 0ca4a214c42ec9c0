#pragma once

#include "Platform/Scene/RuntimeMesh.h"

#include <string_view>

namespace tavro::saga {

// The meshes the map builds for itself when play begins, in unit-hex coordinates (a corner at distance 1
// from the centre, Z up); every instance is scaled by the hex size.
inline constexpr std::string_view kHexTileMeshName = "RuntimeTavroHex";
inline constexpr std::string_view kBannerMeshName = "RuntimeTavroBanner";
inline constexpr std::string_view kSelectionRingMeshName = "RuntimeTavroSelectionRing";
inline constexpr std::string_view kGlowRingMeshName = "RuntimeTavroGlowRing";
inline constexpr std::string_view kThinGlowRingMeshName = "RuntimeTavroThinGlowRing";
inline constexpr std::string_view kUnitRingMeshName = "RuntimeTavroUnitRing";
inline constexpr std::string_view kFarmRowsMeshName = "RuntimeTavroFarmRows";
inline constexpr std::string_view kRiverRibbonMeshName = "RuntimeTavroRiverRibbon";
inline constexpr std::string_view kAttackTraceMeshName = "RuntimeTavroAttackTrace";

// Inner radii of the three flat rings.
inline constexpr double kGlowRingInnerRadius = 0.62;
inline constexpr double kThinGlowRingInnerRadius = 0.86;
inline constexpr double kUnitRingInnerRadius = 0.88;

// Hex prism: a top at 0.16 with an inner hexagon of radius 0.62 inside a band to the rim, a bottom fan and
// the side walls; 20 vertices, 36 triangles. Channel 1 holds the corner number and whether the corner is on
// the top; channel 2 the distance from the centre.
platform::RuntimeMesh DescribeHexTile();
// A flat circular ring at height 0.06, drawn from both sides; 48 vertices, 96 triangles.
platform::RuntimeMesh DescribeFlatRing(double innerRadius);
// A flat hexagonal ring at height 0.06 from radius 0.78 to the corners, seen from above only.
platform::RuntimeMesh DescribeSelectionRing();
// A flat rounded rectangle 4 x 2 at height 0.06 with corner radius 0.16, a fan facing down.
platform::RuntimeMesh DescribeRiverRibbon();
// A pole 1.24 high with a flag along +X between heights 0.82 and 1.22.
platform::RuntimeMesh DescribeBanner();
// Five furrows 1.48 long, 0.15 wide and 0.16 high, 0.3 apart.
platform::RuntimeMesh DescribeFarmRows();
// A bar of length 1 along X, centred on the origin.
platform::RuntimeMesh DescribeAttackTrace();

} // namespace tavro::saga
