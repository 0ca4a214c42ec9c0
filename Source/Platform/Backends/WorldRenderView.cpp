/*
 * Translates the world's camera and lights into the plain float values the renderer takes.
 * playerRenderView finds the player's camera and passes it to renderViewOf; worldLighting starts
 * from RenderLighting's defaults and overwrites only what the world supplies.
 */
#include "Platform/Backends/WorldRenderView.h"

#include "Platform/World/Lights.h"
#include "Platform/World/PlayerController.h"

namespace tavro::platform {
namespace {

std::array<float, 3> scaled(const LinearRgba& colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor};
}

} // namespace

RenderView renderViewOf(const CameraView& camera) {
    RenderView view;
    view.viewProjection = camera.viewProjectionMatrix().toFloats();
    view.eye = {static_cast<float>(camera.location.x), static_cast<float>(camera.location.y),
                static_cast<float>(camera.location.z)};
    view.width = camera.viewport.width;
    view.height = camera.viewport.height;
    return view;
}

std::optional<RenderView> playerRenderView(const World& world) {
    const PlayerController* controller = world.playerController();
    // A missing controller and a controller without a camera view end the same way, with no view.
    std::optional<CameraView> camera = controller ? controller->cameraView() : std::nullopt;
    if (!camera) {
        return std::nullopt;
    }
    return renderViewOf(*camera);
}

RenderLighting worldLighting(const World& world) {
    RenderLighting lighting;
    const std::vector<SunlightComponent*> suns = world.componentsOfType<SunlightComponent>();
    // Only the first sun counts: if it is hidden, the defaults stay even when a second one is
    // shown.
    if (!suns.empty() && suns.front()->isShown()) {
        // The light travels along the forward axis, so the way toward the sun is its reverse: (0,
        // 0, -1) gives (0, 0, 1).
        const Vector3 toward = -suns.front()->forwardAxis().normalized();
        lighting.towardSun = {static_cast<float>(toward.x), static_cast<float>(toward.y),
                              static_cast<float>(toward.z)};
        lighting.sunColor =
            scaled(suns.front()->values().color, suns.front()->values().intensity * kSunStrength);
    }
    const std::vector<SkyAmbienceComponent*> skies = world.componentsOfType<SkyAmbienceComponent>();
    // Decided apart from the sun, so either light can fall back to its default alone.
    if (!skies.empty() && skies.front()->isShown()) {
        lighting.skyColor =
            scaled(skies.front()->values().color, skies.front()->values().intensity * kSkyStrength);
    }
    return lighting;
}

} // namespace tavro::platform
