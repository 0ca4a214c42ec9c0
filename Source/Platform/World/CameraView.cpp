/*
 * Turns a camera's pose and lens into matrices, and uses them to go between viewport pixels and
 * world points. project applies the combined matrix and then maps to pixels; deproject undoes the
 * two steps in reverse, so both must keep the same pixel mapping, with its flipped y.
 */
#include "Platform/World/CameraView.h"

#include <algorithm>
#include <cmath>

namespace tavro::platform {

Matrix4 CameraView::viewMatrix() const {
    const Vector3 forward = rotation.rotate({1.0, 0.0, 0.0});
    const Vector3 right = rotation.rotate({0.0, 1.0, 0.0});
    const Vector3 up = rotation.rotate({0.0, 0.0, 1.0});
    const Vector3 rows[3] = {right, up, -forward};
    Matrix4 view = Matrix4::identity();
    for (int row = 0; row < 3; ++row) {
        view.at(row, 0) = rows[row].x;
        view.at(row, 1) = rows[row].y;
        view.at(row, 2) = rows[row].z;
        // Moves the camera to the origin. Unrotated at (100, 0, 0), it sees the point (150, 0, 0)
        // at depth -150 + 100 = -50, which is 50 units ahead.
        view.at(row, 3) = -rows[row].dot(location);
    }
    return view;
}

Matrix4 CameraView::projectionMatrix() const {
    const double aspect = viewport.hasArea() ? static_cast<double>(viewport.width) / viewport.height : 1.0;
    // A field of view at or beyond either end would make the matrix infinite or flipped.
    const double degrees = std::clamp(fieldOfViewDegrees, kNarrowestFieldOfView, kWidestFieldOfView);
    const double xScale = 1.0 / std::tan(degreesToRadians(degrees) * 0.5);
    // The angle is horizontal, so the vertical scale follows from the aspect: 90 degrees at 1600
    // by 800 gives 1 across and 2 down.
    const double yScale = xScale * aspect;
    Matrix4 projection;
    projection.at(0, 0) = xScale;
    projection.at(1, 1) = yScale;
    projection.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    projection.at(2, 3) = 2.0 * farPlane * nearPlane / (nearPlane - farPlane);
    projection.at(3, 2) = -1.0;
    return projection;
}

std::optional<Ray> CameraView::deproject(Vector2 screen) const {
    if (!viewport.hasArea()) {
        return std::nullopt;
    }
    // Pixels 0 to width become -1 to 1: x = 200 of 800 gives -0.5.
    const double ndcX = 2.0 * screen.x / viewport.width - 1.0;
    const double ndcY = 1.0 - 2.0 * screen.y / viewport.height;
    const Matrix4 inverse = viewProjectionMatrix().inverse();
    const Vector3 nearPoint = inverse.transformPoint({ndcX, ndcY, -1.0});
    const Vector3 farPoint = inverse.transformPoint({ndcX, ndcY, 1.0});
    return Ray{nearPoint, (farPoint - nearPoint).normalized()};
}

std::optional<Vector2> CameraView::project(const Vector3& world) const {
    if (!viewport.hasArea()) {
        return std::nullopt;
    }
    double w = 0.0;
    const Vector3 ndc = viewProjectionMatrix().transformPoint(world, &w);
    // The projection's last row makes w the distance ahead of the camera; dividing by a negative
    // one would show a point behind it, mirrored.
    if (w <= 0.0) {
        return std::nullopt;
    }
    return Vector2{(ndc.x + 1.0) * 0.5 * viewport.width, (1.0 - ndc.y) * 0.5 * viewport.height};
}

} // namespace tavro::platform
