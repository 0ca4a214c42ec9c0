#pragma once

#include "Platform/World/Vectors.h"

#include <optional>

namespace tavro::platform {

struct ViewportSize {
    int width = 0;
    int height = 0;

    constexpr bool operator==(const ViewportSize&) const = default;
    constexpr bool hasArea() const { return width > 0 && height > 0; }
};

// The game's view of the window: its size in pixels and where the pointer is (nothing before the pointer
// first moves over it and after it leaves).
class Viewport {
public:
    ViewportSize size() const { return size_; }
    void setSize(ViewportSize size) { size_ = size; }
    std::optional<Vector2> mousePosition() const { return mouse_; }
    void setMousePosition(std::optional<Vector2> position) { mouse_ = position; }

private:
    ViewportSize size_;
    std::optional<Vector2> mouse_;
};

} // namespace tavro::platform
