/*
 * Turns 8-bit sRGB channels into a linear colour, scaling 255 to 1 first.
 */
#include "Platform/UI/UiColour.h"

namespace tavro::platform {

UiColour UiColour::fromSrgb8(std::uint8_t red, std::uint8_t green, std::uint8_t blue, float alpha) {
    return LinearRgba::fromSrgb(red / 255.0f, green / 255.0f, blue / 255.0f, alpha);
}

} // namespace tavro::platform
