#pragma once

#include "Platform/Backends/RenderView.h"
#include "Platform/World/CameraView.h"

namespace tavro::platform {

// What the renderer needs of a camera: the same matrices the camera projects and deprojects with.
RenderView renderViewOf(const CameraView& camera);

} // namespace tavro::platform
