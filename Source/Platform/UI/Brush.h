#pragma once

#include "Platform/UI/UiColour.h"
#include "Platform/UI/UiGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavro::platform {

// Pixels the interface draws as an image: RGBA, 8 bits a channel, rows from the top, with straight alpha.
// The name says where it came from (an asset path) and `identity` lets the renderer keep one upload of it.
struct UiImage {
    std::string name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t identity = 0;
};

std::shared_ptr<const UiImage> makeUiImage(std::string name, std::uint32_t width, std::uint32_t height,
                                           std::vector<std::uint8_t> rgba);

// How a rectangle is filled.
struct Brush {
    enum class Kind : std::uint8_t {
        None,       // draws nothing
        Solid,      // a plain rectangle of the tint
        RoundedBox, // a rectangle with round corners and an optional outline
        Image,      // the image stretched over the rectangle
        NineSlice,  // the image with its margins kept unscaled
    };
    Kind kind = Kind::Solid;
    UiColour tint;
    // Rounded box: the corner radius in layout units, or half the height when `roundToHalfHeight` is set
    // (a square becomes a circle).
    float cornerRadius = 0;
    bool roundToHalfHeight = false;
    UiColour outlineColour = UiColour::transparent();
    float outlineWidth = 0;
    // Image and nine-slice: the picture, its size in layout units, and the nine-slice margins as
    // fractions of the image.
    std::shared_ptr<const UiImage> image;
    UiVec2 imageSize;
    UiMargin sliceMargins;

    friend bool operator==(const Brush&, const Brush&) = default;

    static Brush none();
    static Brush solid(UiColour tint);
    static Brush roundedBox(UiColour fill, float radius, UiColour outline = UiColour::transparent(),
                            float outlineWidth = 0);
    static Brush circle(UiColour fill);
    static Brush picture(std::shared_ptr<const UiImage> image, UiVec2 size,
                         UiColour tint = UiColour::white());
    static Brush nineSlice(std::shared_ptr<const UiImage> image, UiVec2 size, UiMargin margins,
                           UiColour tint = UiColour::white());
};

} // namespace tavro::platform
