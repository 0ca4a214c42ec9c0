/*
 * Sets up one camera from constants and offers it as a view to draw with and as a projection of
 * points, which agree because both call camera().
 */
#include "FixtureCamera.h"

#include "Platform/Backends/WorldRenderView.h"
#include "Platform/World/CameraView.h"

namespace tavro::platform::fixture {
namespace {

CameraView camera() {
    CameraView view;
    view.rotation = Rotator{-58.0, -35.0, 0.0}.toQuaternion();
    const Vector3 target{150.0, 0.0, 20.0};
    // Stepping back 2000 units along the view direction puts the target in the picture's centre.
    view.location = target - view.rotation.rotate({1.0, 0.0, 0.0}) * 2000.0;
    view.fieldOfViewDegrees = 60.0;
    view.viewport = {kPictureWidth, kPictureHeight};
    return view;
}

} // namespace

RenderView cameraRenderView() {
    return renderViewOf(camera());
}

std::optional<std::pair<double, double>> cameraProject(double x, double y, double z) {
    std::optional<Vector2> screen = camera().project({x, y, z});
    if (!screen) {
        return std::nullopt;
    }
    return std::pair{screen->x, screen->y};
}

} // namespace tavro::platform::fixture
