#pragma once

#include "Platform/Backends/RenderView.h"
#include "Platform/World/CameraView.h"
#include "Platform/World/World.h"

#include <optional>

namespace tavro::platform {

// What the renderer needs of a camera: the same matrices the camera projects and deprojects with.
RenderView renderViewOf(const CameraView& camera);
// The view through the player's camera; nothing before there is a pawn or a viewport with an area.
std::optional<RenderView> playerRenderView(const World& world);
// The world's first sun and sky light as the renderer's light; the renderer's own light where a world has
// none.
RenderLighting worldLighting(const World& world);

} // namespace tavro::platform
