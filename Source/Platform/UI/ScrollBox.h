#pragma once

#include "Platform/UI/Widget.h"

#include <vector>

namespace tavro::platform {

// A column of children seen through the box's own area: the wheel scrolls it, content beyond the edges is
// clipped away, and the offset stays within the content.
class ScrollBox : public Widget {
public:
    static constexpr float kWheelStep = 48;

    struct Arguments {
        Arguments& slot(std::shared_ptr<Widget> value) {
            slots_.push_back(std::move(value));
            return *this;
        }
        std::vector<std::shared_ptr<Widget>> slots_;
    };
    explicit ScrollBox(Arguments arguments);

    void addSlot(std::shared_ptr<Widget> content) { slots_.push_back(std::move(content)); }
    void clearSlots() { slots_.clear(); }
    float scrollOffset() const { return offset_; }
    void setScrollOffset(float offset) { offset_ = offset; }
    // As of the last layout: the offset of the content's end and the visible height.
    float scrollEnd() const { return lastRoom_; }
    float viewHeight() const { return lastViewHeight_; }

    bool clipsChildren() const override { return true; }
    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;
    Reply onMouseWheel(const WidgetGeometry& geometry, const PointerEvent& event) override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;

private:
    float contentHeight(const LayoutContext& context, float width) const;

    std::vector<std::shared_ptr<Widget>> slots_;
    mutable float offset_ = 0;
    mutable float lastRoom_ = 0; // how far the content could scroll at the last layout
    mutable float lastViewHeight_ = 0;
};

} // namespace tavro::platform
