#pragma once

#include "Platform/Backends/RenderView.h"

#include <optional>
#include <utility>

namespace tavro::platform::fixture {

inline constexpr int kPictureWidth = 1280;
inline constexpr int kPictureHeight = 720;

// The map's fixed view onto the fixture's centre, through the world's own camera.
RenderView cameraRenderView();
// Where the camera itself projects a world point, in pixels from the top-left corner.
std::optional<std::pair<double, double>> cameraProject(double x, double y, double z);

} // namespace tavro::platform::fixture
