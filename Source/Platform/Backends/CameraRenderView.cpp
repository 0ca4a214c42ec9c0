/*
 * Narrows a camera to the single-precision values drawing uses: its combined view-projection
 * matrix, the location as the eye, and the viewport size.
 */
#include "Platform/Backends/CameraRenderView.h"

namespace tavro::platform {

RenderView renderViewOf(const CameraView& camera) {
    RenderView view;
    view.viewProjection = camera.viewProjectionMatrix().toFloats();
    view.eye = {static_cast<float>(camera.location.x), static_cast<float>(camera.location.y),
                static_cast<float>(camera.location.z)};
    view.width = camera.viewport.width;
    view.height = camera.viewport.height;
    return view;
}

} // namespace tavro::platform
