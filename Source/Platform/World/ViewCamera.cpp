/*
 * Copies the camera's world location, rotation and field of view into a CameraView for the given
 * viewport, without scale.
 */
#include "Platform/World/ViewCamera.h"

namespace tavro::platform {

CameraView ViewCamera::view(ViewportSize viewport) const {
    const Transform world = worldPlacement();
    CameraView view;
    view.location = world.location;
    view.rotation = world.rotation;
    view.fieldOfViewDegrees = fieldOfView_;
    view.viewport = viewport;
    return view;
}

} // namespace tavro::platform
