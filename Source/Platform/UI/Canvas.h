#pragma once

#include "Platform/UI/Widget.h"

#include <optional>
#include <vector>

namespace tavro::platform {

// Children at positions of their own in a plane that the canvas shows zoomed and panned: a point p of
// the plane appears at (p - pan) * zoom, and the children grow with the zoom. Clipped to its edges.
class Canvas : public Widget {
public:
    struct Slot {
        Slot(std::shared_ptr<Widget> content) : content_(std::move(content)) {}
        Slot& position(Attribute<UiVec2> value) {
            position_ = std::move(value);
            return *this;
        }
        // Without a size the child takes its desired size.
        Slot& size(UiVec2 value) {
            size_ = value;
            return *this;
        }
        std::shared_ptr<Widget> content_;
        Attribute<UiVec2> position_;
        std::optional<UiVec2> size_;
    };
    struct Arguments {
        Arguments& slot(Slot value) {
            slots_.push_back(std::move(value));
            return *this;
        }
        Arguments& zoom(Attribute<float> value) {
            zoom_ = std::move(value);
            return *this;
        }
        Arguments& pan(Attribute<UiVec2> value) {
            pan_ = std::move(value);
            return *this;
        }
        std::vector<Slot> slots_;
        Attribute<float> zoom_ = 1.0f;
        Attribute<UiVec2> pan_;
    };
    explicit Canvas(Arguments arguments);
    bool takesPointer() const override { return false; }

    void addSlot(Slot slot) { slots_.push_back(std::move(slot)); }
    void clearSlots() { slots_.clear(); }
    // The plane's point shown at a local point of the canvas, and back.
    UiVec2 planeFromLocal(UiVec2 local) const;
    UiVec2 localFromPlane(UiVec2 plane) const;

    bool clipsChildren() const override { return true; }
    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;

private:
    float zoom() const;

    std::vector<Slot> slots_;
    Attribute<float> zoom_;
    Attribute<UiVec2> pan_;
};

} // namespace tavro::platform
