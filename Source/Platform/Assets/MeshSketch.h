#pragma once

#include "Platform/Scene/RuntimeMesh.h"
#include "Platform/World/Rotation.h"

#include <array>
#include <utility>
#include <vector>

namespace tavro::platform {

// Where a piece goes: turned by the rotation, then moved to the origin.
struct Placement {
    Vector3 origin;
    Orientation rotation;
};

// Builds the stand-in models from simple solids with vertex colours. Every solid is convex, so each
// triangle is turned to face away from its solid's centre; faces are flat-shaded unless asked otherwise.
// A colour with alpha 0 marks a piece the civilization colour replaces.
class MeshSketch {
public:
    void box(Vector3 centre, Vector3 halfExtents, LinearRgba color, Placement placement = {});
    // A cylinder, cone (top radius 0) or frustum standing on its base centre.
    void frustum(Vector3 baseCentre, double bottomRadius, double topRadius, double height, int sides,
                 LinearRgba color, Placement placement = {});
    // An ellipsoid; smooth shading gives its corners the surface normal.
    void ellipsoid(Vector3 centre, Vector3 radii, int rings, int segments, LinearRgba color, bool smooth,
                   Placement placement = {});
    // The upper half of an ellipsoid, closed by a flat base at the centre's height.
    void dome(Vector3 baseCentre, Vector3 radii, int rings, int segments, LinearRgba color, bool smooth,
              Placement placement = {});
    // A gable roof: a box's footprint rising to a ridge along X at the given height above the base.
    void gable(Vector3 baseCentre, double halfLength, double halfWidth, double height, LinearRgba color,
               Placement placement = {});

    // Round solids sketched from now on with fewer faces than asked, for models drawn by the hundred: a
    // factor below 1 takes their sides and segments down by it (never below six) and their rings down by
    // one (never below three, two for domes), gives the smallest (a largest radius under 4) four sides
    // and the fewest rings, and fans their flat caps from a corner. Such a sketch also leaves out, when
    // finished, the triangles buried inside another of its solids: no view shows them.
    void setRoundDetail(double factor) { roundDetail_ = factor; }

    // Scales everything sketched so far about the origin.
    void enlarge(double factor);

    RuntimeMesh finish();

private:
    void solid(const std::vector<Vector3>& points, const std::vector<std::array<int, 3>>& triangles,
               LinearRgba color, const Placement& placement, bool smooth, Vector3 smoothCentre,
               Vector3 smoothRadii);

    bool isSmall(double radius) const;
    int sidesFor(int asked, double radius) const;
    int ringsFor(int asked, int least, double radius) const;
    bool reduced() const { return roundDetail_ < 1; }
    // The flat cap over a ring of points: a fan from its centre, or from its first corner when reduced.
    void addCap(std::vector<std::array<int, 3>>& triangles, int centre, const std::vector<int>& ring) const;
    bool isBuried(std::uint32_t triangle, std::size_t ownSolid) const;

    // Each solid's triangles, in order: first and count.
    struct SolidTriangles {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    RuntimeMesh mesh_{1};
    std::vector<SolidTriangles> solids_;
    double roundDetail_ = 1;
};

} // namespace tavro::platform
