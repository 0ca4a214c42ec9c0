#pragma once

namespace tavro::platform {

// A colour in linear light, each channel nominally 0..1.
struct LinearRgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr bool operator==(const LinearRgba&) const = default;

    // Channels given in sRGB encoding (as a colour picker shows them), alpha kept as it is.
    static LinearRgba fromSrgb(float r, float g, float b, float a = 1.0f);
};

} // namespace tavro::platform
