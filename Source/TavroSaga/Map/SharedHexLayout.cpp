/*
 * Spreads markers that stand on the same hex. LayoutSharedHexMarkers builds two perpendicular unit
 * axes, d toward the viewer and p across the view, groups the markers by hex, sorts each group,
 * and asks placeOnSettlement or placeElsewhere for the offset and scale of position j out of n.
 * Both depend just on their arguments, so the layout of one hex is not affected by the others.
 */
#include "TavroSaga/Map/SharedHexLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tavro::saga {
namespace {

constexpr double kSmallestSize = 1e-8;
constexpr double kSmallestSquareLength = 1e-8;
constexpr double kDegenerateComponent = 1e-4;

constexpr float kTownSingleScale = 0.58f;
constexpr double kTownSingleForward = 0.52;
constexpr double kTownRowForward = 0.3;
constexpr double kTownRowWidth = 0.9;
constexpr double kTownRowWidestSpacing = 0.8;
constexpr double kTownRowScalePerSpacing = 0.005;
constexpr double kPairScalePerSize = 0.004;
constexpr float kPairLargestScale = 0.4f;
constexpr double kPairSideOffset = 0.4;
constexpr double kRingScalePerSize = 0.0045;
constexpr double kRingRadius = 0.45;

MapPlaneVector scaled(MapPlaneVector v, double k) {
    return {v.x * k, v.y * k};
}
MapPlaneVector plus(MapPlaneVector a, MapPlaneVector b) {
    return {a.x + b.x, a.y + b.y};
}

// A vector of length 1e-4 or less becomes zero instead of being divided by a tiny length;
// isDegenerate then tells the caller to pick a fallback axis.
MapPlaneVector normalisedOrZero(MapPlaneVector v) {
    const double squareLength = v.x * v.x + v.y * v.y;
    if (squareLength <= kSmallestSquareLength) {
        return {};
    }
    const double length = std::sqrt(squareLength);
    return {v.x / length, v.y / length};
}

bool isDegenerate(MapPlaneVector v) {
    return std::abs(v.x) <= kDegenerateComponent && std::abs(v.y) <= kDegenerateComponent;
}

bool isExplorer(const SharedHexMarkerEntry& marker) {
    return marker.Kind == SharedHexMarkerKind::ExplorerParty;
}

struct Placement {
    MapPlaneVector offset;
    float scale = 1.0f;
};

Placement placeOnSettlement(std::size_t j, std::size_t n, double s, MapPlaneVector d, MapPlaneVector p) {
    if (n == 1) {
        return {scaled(d, kTownSingleForward * s), kTownSingleScale};
    }
    // With s = 100, two markers hit the cap of 80 and stand at -40 and 40; three share the width
    // of 90 at -45, 0 and 45. The scale follows the spacing, 0.4 and 0.225 here, so a fuller row
    // has smaller markers.
    const double spacing = std::min(kTownRowWidth * s / double(n - 1), kTownRowWidestSpacing * s);
    const float scale = std::min(static_cast<float>(kTownRowScalePerSpacing * spacing), kTownSingleScale);
    const double across = (double(j) - double(n - 1) / 2.0) * spacing;
    return {plus(scaled(d, kTownRowForward * s), scaled(p, across)), scale};
}

Placement placeElsewhere(std::size_t j, std::size_t n, double s, MapPlaneVector d, MapPlaneVector p) {
    if (n == 1) {
        return {};
    }
    if (n == 2) {
        const float scale = std::min(static_cast<float>(kPairScalePerSize * s), kPairLargestScale);
        // The first marker in sort order goes to the -p side.
        return {scaled(p, (j == 0 ? -kPairSideOffset : kPairSideOffset) * s), scale};
    }
    const double angle = 2.0 * std::numbers::pi * double(j) / double(n);
    // sin(pi / n) is half the distance between neighbours on a unit ring, so markers shrink as the
    // ring fills: at s = 100, three get about 0.39 and six get 0.225.
    const float scale =
        std::min(static_cast<float>(std::sin(std::numbers::pi / double(n)) * kRingScalePerSize * s), 1.0f);
    const MapPlaneVector around = plus(scaled(d, std::cos(angle)), scaled(p, std::sin(angle)));
    return {scaled(around, kRingRadius * s), scale};
}

} // namespace

SharedHexLayout LayoutSharedHexMarkers(const HexSet& settlementHexes,
                                       const std::vector<SharedHexMarkerEntry>& markers, double size,
                                       MapPlaneVector backDirection, MapPlaneVector sideDirection) {
    SharedHexLayout layout;
    // Too small a hex gives an empty layout, which leaves the markers at the centre at scale 1.
    if (size <= kSmallestSize) {
        return layout;
    }

    MapPlaneVector d = normalisedOrZero(backDirection);
    if (isDegenerate(d)) {
        d = {-1.0, 0.0};
    }
    // Taking away the part of the side direction that lies along d makes p perpendicular to it. If
    // nothing is left, as when both inputs are parallel, p becomes d turned by 90 degrees.
    const double along = sideDirection.x * d.x + sideDirection.y * d.y;
    MapPlaneVector p = normalisedOrZero({sideDirection.x - along * d.x, sideDirection.y - along * d.y});
    if (isDegenerate(p)) {
        p = {-d.y, d.x};
    }

    HexMap<std::vector<SharedHexMarkerEntry>> byHex;
    for (const SharedHexMarkerEntry& marker : markers) {
        byHex[marker.Hex].push_back(marker);
    }
    for (auto& [hex, group] : byHex) {
        std::sort(group.begin(), group.end(),
                  [](const SharedHexMarkerEntry& a, const SharedHexMarkerEntry& b) {
                      // false sorts before true, so explorers come first, then ids ascend;
                      // positions do not depend on the order of the input.
                      return std::pair(!isExplorer(a), a.Id) < std::pair(!isExplorer(b), b.Id);
                  });
        const bool onSettlement = settlementHexes.contains(hex);
        const std::size_t n = group.size();
        for (std::size_t j = 0; j < n; ++j) {
            const Placement placement =
                onSettlement ? placeOnSettlement(j, n, size, d, p) : placeElsewhere(j, n, size, d, p);
            const SharedHexMarkerEntry& marker = group[j];
            if (isExplorer(marker)) {
                // Separate maps let an explorer and a unit with the same id keep their own
                // entries.
                layout.ExplorerOffsets[marker.Id] = placement.offset;
                layout.ExplorerScales[marker.Id] = placement.scale;
            } else {
                layout.UnitOffsets[marker.Id] = placement.offset;
                layout.UnitScales[marker.Id] = placement.scale;
            }
        }
    }
    return layout;
}

} // namespace tavro::saga
