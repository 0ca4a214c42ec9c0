#pragma once

#include "Platform/World/SceneComponent.h"
#include "Platform/World/Vectors.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace tavro::platform {

class Widget;

// Whether an anchored widget is painted flat on the screen at its anchor's projected point, or in the
// world on the component's plane.
enum class WidgetSpace : std::uint8_t { Screen, World };

// A place in the world where the interface paints a widget: the component holds the widget; the
// interface layer lays it out and paints it where the anchor projects.
class WidgetComponent : public SceneComponent {
public:
    using SceneComponent::SceneComponent;

    const std::shared_ptr<Widget>& widget() const { return widget_; }
    void setWidget(std::shared_ptr<Widget> widget) { widget_ = std::move(widget); }

    WidgetSpace space() const { return space_; }
    void setSpace(WidgetSpace space) { space_ = space; }
    // Painted at the size the widget asks for, rather than at the draw size.
    bool drawsAtDesiredSize() const { return drawsAtDesiredSize_; }
    void setDrawsAtDesiredSize(bool desired) { drawsAtDesiredSize_ = desired; }
    Vector2 drawSize() const { return drawSize_; }
    void setDrawSize(Vector2 size) { drawSize_ = size; }
    // The point of the widget that sits on the anchor, as fractions of its size: (0.5, 1) is bottom centre.
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 pivot) { pivot_ = pivot; }

private:
    std::shared_ptr<Widget> widget_;
    WidgetSpace space_ = WidgetSpace::World;
    bool drawsAtDesiredSize_ = false;
    Vector2 drawSize_{500, 500};
    Vector2 pivot_{0.5, 0.5};
};

} // namespace tavro::platform
