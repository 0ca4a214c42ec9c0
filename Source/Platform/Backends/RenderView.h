#pragma once

#include <array>

namespace tavro::platform {

// Where the picture is seen from: the camera's view-projection (column-major, OpenGL clip space), its eye
// point and the size of the picture in pixels.
struct RenderView {
    std::array<float, 16> viewProjection{};
    std::array<float, 3> eye{};
    int width = 0;
    int height = 0;
};

// The light of a frame: the sun (direction toward it, colour times intensity), the sky's ambient light, and
// the distance haze of an old map's paper.
struct RenderLighting {
    std::array<float, 3> towardSun{0.36f, -0.28f, 0.89f};
    std::array<float, 3> sunColor{0.72f, 0.68f, 0.6f};
    std::array<float, 3> skyColor{0.36f, 0.35f, 0.33f};
    std::array<float, 3> hazeColor{0.63f, 0.55f, 0.4f};
    float hazeStart = 8000.0f;
    float hazeEnd = 40000.0f;
    float hazeMost = 0.55f;
    // Behind everything: the dark margin beyond the map.
    std::array<float, 3> background{0.06f, 0.07f, 0.08f};
};

} // namespace tavro::platform
