#pragma once

#include "Platform/World/Matrix4.h"
#include "Platform/World/Rotation.h"
#include "Platform/World/Vectors.h"
#include "Platform/World/Viewport.h"

#include <optional>

namespace tavro::platform {

// Where a camera stands and what it sees, for a viewport of a given size.
//
// The view matrix takes world space to eye space as OpenGL has it (x right, y up, looking down -z); the
// projection is OpenGL's clip space (depth -1 at the near plane, 1 at the far one). World space has Y to the
// right of X, so the view mirrors handedness: a triangle wound counter-clockwise seen from outside in world
// terms comes out clockwise on screen.
struct CameraView {
    // The field of view is held within these, in degrees.
    static constexpr double kNarrowestFieldOfView = 1.0;
    static constexpr double kWidestFieldOfView = 170.0;

    Vector3 location;
    Quaternion rotation;
    // Horizontal, in degrees.
    double fieldOfViewDegrees = 90.0;
    ViewportSize viewport;
    double nearPlane = 10.0;
    double farPlane = 500000.0;

    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // The ray through a pixel (screen space: from the top-left corner, y downwards), from the near plane.
    // Nothing without a viewport area.
    std::optional<Ray> deproject(Vector2 screen) const;
    // The pixel a world point shows at; nothing for a point behind the camera or without a viewport area.
    std::optional<Vector2> project(const Vector3& world) const;
};

} // namespace tavro::platform
