#pragma once

#include "Platform/World/LinearRgba.h"

#include <cstdint>

namespace tavro::platform {

// A colour in linear RGB with alpha; the interface mixes and tints in linear space and the renderer shows
// it as sRGB.
struct UiColour {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    UiColour() = default;
    constexpr UiColour(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // The world's colours are linear too.
    constexpr UiColour(const LinearRgba& linear) : r(linear.r), g(linear.g), b(linear.b), a(linear.a) {}

    static UiColour white() { return {1, 1, 1, 1}; }
    static UiColour transparent() { return {0, 0, 0, 0}; }
    // An 8-bit sRGB colour through the standard sRGB transfer function.
    static UiColour fromSrgb8(std::uint8_t red, std::uint8_t green, std::uint8_t blue, float alpha = 1);

    UiColour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Component-wise, alpha included: how a tint reaches what it covers.
    friend UiColour operator*(const UiColour& x, const UiColour& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend bool operator==(const UiColour&, const UiColour&) = default;
};

// A colour a widget is given: fixed, or taken from the foreground colour its parents hand down (text on
// a button follows the button's state this way).
struct WidgetColour {
    enum class Source : std::uint8_t { Specified, Foreground, SubduedForeground };
    Source source = Source::Specified;
    UiColour colour;

    WidgetColour() = default;
    WidgetColour(UiColour fixed) : colour(fixed) {}
    WidgetColour(Source from, UiColour fixed) : source(from), colour(fixed) {}

    static WidgetColour specified(UiColour colour) { return {Source::Specified, colour}; }
    static WidgetColour foreground() { return {Source::Foreground, {}}; }
    static WidgetColour subduedForeground() { return {Source::SubduedForeground, {}}; }
    friend bool operator==(const WidgetColour&, const WidgetColour&) = default;
};

} // namespace tavro::platform
