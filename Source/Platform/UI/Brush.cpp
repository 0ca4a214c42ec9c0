/*
 * Builds images and the brushes that refer to them. Each brush factory starts from the default
 * brush and sets the fields its kind needs, leaving the rest at their defaults. Brushes share an
 * image by pointer, so copying one doesn't copy pixels.
 */
#include "Platform/UI/Brush.h"

#include <atomic>

namespace tavro::platform {

std::shared_ptr<const UiImage> makeUiImage(std::string name, std::uint32_t width, std::uint32_t height,
                                           std::vector<std::uint8_t> rgba) {
    // Numbering starts at 1, so the default identity 0 never comes from here at first use, and the
    // atomic counter gives concurrent callers different numbers. Equal pixels passed twice still
    // make two images with two identities.
    static std::atomic<std::uint64_t> nextIdentity{1};
    auto image = std::make_shared<UiImage>();
    image->name = std::move(name);
    image->width = width;
    image->height = height;
    image->rgba = std::move(rgba);
    image->identity = nextIdentity++;
    return image;
}

Brush Brush::none() {
    Brush brush;
    brush.kind = Kind::None;
    return brush;
}

// Relies on the default kind being Solid.
Brush Brush::solid(UiColour tint) {
    Brush brush;
    brush.tint = tint;
    return brush;
}

Brush Brush::roundedBox(UiColour fill, float radius, UiColour outline, float outlineWidth) {
    Brush brush;
    brush.kind = Kind::RoundedBox;
    brush.tint = fill;
    brush.cornerRadius = radius;
    brush.outlineColour = outline;
    brush.outlineWidth = outlineWidth;
    return brush;
}

// The radius follows the painted height: 20 by 20 gives radius 10 and a circle, while 40 by 20
// gives a pill.
Brush Brush::circle(UiColour fill) {
    Brush brush;
    brush.kind = Kind::RoundedBox;
    brush.tint = fill;
    brush.roundToHalfHeight = true;
    return brush;
}

Brush Brush::picture(std::shared_ptr<const UiImage> image, UiVec2 size, UiColour tint) {
    Brush brush;
    brush.kind = Kind::Image;
    brush.tint = tint;
    brush.image = std::move(image);
    brush.imageSize = size;
    return brush;
}

Brush Brush::nineSlice(std::shared_ptr<const UiImage> image, UiVec2 size, UiMargin margins, UiColour tint) {
    Brush brush = picture(std::move(image), size, tint);
    brush.kind = Kind::NineSlice;
    brush.sliceMargins = margins;
    return brush;
}

} // namespace tavro::platform
