#pragma once

#include <array>

namespace tavro::platform {

// How strongly a sun and a sky of intensity 1 light a surface.
inline constexpr float kSunStrength = 0.72f;
inline constexpr float kSkyStrength = 0.36f;

// Where the picture is seen from: the camera's view-projection (column-major, OpenGL clip space), its eye
// point and the size of the picture in pixels.
struct RenderView {
    std::array<float, 16> viewProjection{};
    std::array<float, 3> eye{};
    int width = 0;
    int height = 0;

    friend bool operator==(const RenderView&, const RenderView&) = default;
};

// The light of a frame: the sun (direction toward it, colour times intensity), the sky's ambient light, and
// the distance haze of an old map's paper. A world's lights replace the sun and the sky.
struct RenderLighting {
    std::array<float, 3> towardSun{0.36f, -0.28f, 0.89f};
    std::array<float, 3> sunColor{kSunStrength, kSunStrength, kSunStrength};
    std::array<float, 3> skyColor{kSkyStrength, kSkyStrength, kSkyStrength};
    std::array<float, 3> hazeColor{0.63f, 0.55f, 0.4f};
    float hazeStart = 8000.0f;
    float hazeEnd = 40000.0f;
    float hazeMost = 0.55f;
    // Behind everything: the dark margin beyond the map.
    std::array<float, 3> background{0.06f, 0.07f, 0.08f};

    friend bool operator==(const RenderLighting&, const RenderLighting&) = default;
};

} // namespace tavro::platform
