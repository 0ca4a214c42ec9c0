#pragma once

#include <algorithm>

namespace tavro::platform {

// Positions and sizes of the interface. Layout works in layout units; the draw list and hit tests in
// window pixels, which are layout units times the application scale (and any scale box inside).
struct UiVec2 {
    float x = 0;
    float y = 0;

    friend UiVec2 operator+(UiVec2 a, UiVec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend UiVec2 operator-(UiVec2 a, UiVec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend UiVec2 operator*(UiVec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(UiVec2, UiVec2) = default;
};

struct UiRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    float right() const { return left + width; }
    float bottom() const { return top + height; }
    bool contains(UiVec2 point) const {
        return point.x >= left && point.x < right() && point.y >= top && point.y < bottom();
    }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

// The overlap of two rectangles; empty (zero size) when they do not meet.
inline UiRect intersect(const UiRect& a, const UiRect& b) {
    const float left = std::max(a.left, b.left);
    const float top = std::max(a.top, b.top);
    const float right = std::min(a.right(), b.right());
    const float bottom = std::min(a.bottom(), b.bottom());
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// Space around something: left, top, right, bottom.
struct UiMargin {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static UiMargin all(float value) { return {value, value, value, value}; }
    static UiMargin symmetric(float horizontal, float vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    friend bool operator==(const UiMargin&, const UiMargin&) = default;
};

enum class HorizontalAlignment : unsigned char { Fill, Left, Center, Right };
enum class VerticalAlignment : unsigned char { Fill, Top, Center, Bottom };

// Where a widget sits inside the space it was given: its local size in layout units, its top-left corner
// in window pixels, and how many pixels one of its layout units takes.
struct WidgetGeometry {
    UiVec2 origin;
    UiVec2 size;
    float scale = 1;

    UiVec2 toWindow(UiVec2 local) const { return origin + local * scale; }
    UiVec2 toLocal(UiVec2 window) const {
        return {(window.x - origin.x) / scale, (window.y - origin.y) / scale};
    }
    UiRect windowRect() const { return {origin.x, origin.y, size.x * scale, size.y * scale}; }
    // A child placed at a local offset with its own local size; `childScale` scales everything inside it.
    WidgetGeometry child(UiVec2 offset, UiVec2 childSize, float childScale = 1) const {
        return {toWindow(offset), childSize, scale * childScale};
    }
};

// Offset and length of content of desired length `desired` in a slot of `available` along one axis.
struct AxisPlacement {
    float offset = 0;
    float length = 0;
};
AxisPlacement placeOnAxis(HorizontalAlignment alignment, float available, float desired, float before,
                          float after);
AxisPlacement placeOnAxis(VerticalAlignment alignment, float available, float desired, float before,
                          float after);

} // namespace tavro::platform
