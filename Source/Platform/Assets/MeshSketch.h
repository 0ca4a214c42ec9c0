#pragma once

#include "Platform/Scene/RuntimeMesh.h"

#include <array>
#include <utility>
#include <vector>

namespace tavro::platform {

// Where a part goes: turned by roll (about X), then pitch (about Y), then yaw (about Z), in degrees, then
// moved to the origin.
struct Placement {
    Vector3 origin;
    double yawDegrees = 0;
    double pitchDegrees = 0;
    double rollDegrees = 0;
};

// Builds the stand-in models from simple solids with vertex colours. Every solid is convex, so each
// triangle is turned to face away from its solid's centre; faces are flat-shaded unless asked otherwise.
// A colour with alpha 0 marks a part the civilization colour replaces.
class MeshSketch {
public:
    void box(Vector3 centre, Vector3 halfExtents, LinearColor color, Placement placement = {});
    // A cylinder, cone (top radius 0) or frustum standing on its base centre.
    void frustum(Vector3 baseCentre, double bottomRadius, double topRadius, double height, int sides,
                 LinearColor color, Placement placement = {});
    // An ellipsoid; smooth shading gives its corners the surface normal.
    void ellipsoid(Vector3 centre, Vector3 radii, int rings, int segments, LinearColor color, bool smooth,
                   Placement placement = {});
    // The upper half of an ellipsoid, closed by a flat base at the centre's height.
    void dome(Vector3 baseCentre, Vector3 radii, int rings, int segments, LinearColor color, bool smooth,
              Placement placement = {});
    // A gable roof: a box's footprint rising to a ridge along X at the given height above the base.
    void gable(Vector3 baseCentre, double halfLength, double halfWidth, double height, LinearColor color,
               Placement placement = {});

    RuntimeMesh finish() { return std::move(mesh_); }

private:
    void solid(const std::vector<Vector3>& points, const std::vector<std::array<int, 3>>& triangles,
               LinearColor color, const Placement& placement, bool smooth, Vector3 smoothCentre,
               Vector3 smoothRadii);

    RuntimeMesh mesh_{1};
};

} // namespace tavro::platform
