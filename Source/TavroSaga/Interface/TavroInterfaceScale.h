#pragma once

namespace tavro::saga {

// The interface's layouts are drawn for a window 1080 pixels on its shorter side; the scale follows that
// side, so every window of the same shape lays the screens out alike. Below the smallest window the layouts
// are made to fit, the scale stops shrinking and a page taller than the window scrolls.
struct FTavroInterfaceScale {
    static constexpr float kReferenceShortSide = 1080;
    static constexpr float kSmallestFittedShortSide = 576;

    // Pixels per layout unit for a window of the given size in pixels.
    static float ForWindow(float Width, float Height);
};

} // namespace tavro::saga
