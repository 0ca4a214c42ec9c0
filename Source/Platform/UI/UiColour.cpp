#include "Platform/UI/UiColour.h"

#include <cmath>

namespace tavro::platform {

float srgbToLinear(float encoded) {
    return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

float linearToSrgb(float linear) {
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

UiColour UiColour::fromSrgb8(std::uint8_t red, std::uint8_t green, std::uint8_t blue, float alpha) {
    return {srgbToLinear(red / 255.0f), srgbToLinear(green / 255.0f), srgbToLinear(blue / 255.0f), alpha};
}

} // namespace tavro::platform
