/*
 * Keeps an ordered list of slots, filled at construction through chained setters and changeable
 * afterwards. The order of the list is the order of arranging and so of painting, from back to
 * front. Padding and alignment belong to the slot, so the same kind of widget can sit differently
 * in each one.
 */
#pragma once

#include "Platform/UI/Widget.h"

#include <vector>

namespace tavro::platform {

// Children stacked over one another in the same area, each later slot painted above the earlier ones
// and first to take the pointer.
class Overlay : public Widget {
public:
    struct Slot {
        // Not explicit, so a widget pointer can be passed straight to slot() or addSlot() and gets
        // the default alignment, which fills the area.
        Slot(std::shared_ptr<Widget> content) : content_(std::move(content)) {}
        Slot& padding(Attribute<UiMargin> value) {
            padding_ = std::move(value);
            return *this;
        }
        Slot& horizontalAlignment(HorizontalAlignment value) {
            horizontal_ = value;
            return *this;
        }
        Slot& verticalAlignment(VerticalAlignment value) {
            vertical_ = value;
            return *this;
        }
        std::shared_ptr<Widget> content_;
        // Read through get() at each measuring and arranging pass, not once at construction.
        Attribute<UiMargin> padding_;
        HorizontalAlignment horizontal_ = HorizontalAlignment::Fill;
        VerticalAlignment vertical_ = VerticalAlignment::Fill;
    };
    struct Arguments {
        Arguments& slot(Slot value) {
            slots_.push_back(std::move(value));
            return *this;
        }
        std::vector<Slot> slots_;
    };
    explicit Overlay(Arguments arguments);
    bool takesPointer() const override { return false; }

    void addSlot(Slot slot) { slots_.push_back(std::move(slot)); }
    void removeSlot(const std::shared_ptr<Widget>& content);
    void clearSlots() { slots_.clear(); }
    std::size_t slotCount() const { return slots_.size(); }
    // Refers to the live list: adding, removing or clearing slots can invalidate references and
    // iterators taken from it.
    const std::vector<Slot>& slots() const { return slots_; }

    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;
    int onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const override;

private:
    std::vector<Slot> slots_;
};

} // namespace tavro::platform
