/*
 * Rescales projected pixels for the yield and supply overlays, whose paints turn away viewport
 * sides of zero or less before dividing here.
 */
#include "TavroSaga/Map/TavroScreenOverlayMath.h"

namespace tavro::saga {

platform::UiVec2 ViewportPixelToOverlay(const platform::Vector2& Pixel, const platform::Vector2& Viewport,
                                        platform::UiVec2 LocalSize) {
    return {static_cast<float>(Pixel.x * (LocalSize.x / Viewport.x)),
            static_cast<float>(Pixel.y * (LocalSize.y / Viewport.y))};
}

} // namespace tavro::saga
