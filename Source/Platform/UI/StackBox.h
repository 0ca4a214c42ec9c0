/*
 * Describes a line of slots, each with its own size rule, padding and alignment. Slots are
 * gathered through chained setters, moved into the widget at construction, and can be added or
 * cleared later; their order runs from the left or the top. The row and column classes differ only
 * in the direction they pass to the shared base, which does all the layout.
 */
#pragma once

#include "Platform/UI/Widget.h"

#include <vector>

namespace tavro::platform {

// How much of a row or column a slot takes: its content's desired length (auto), or a share of what the
// auto slots leave (fill, by weight).
struct SlotSize {
    enum class Rule : std::uint8_t { Auto, Fill };
    Rule rule = Rule::Auto;
    // Used by the fill rule alone, and relative to the sum of the fill weights: 1 and 3 divide the
    // room just as 2 and 6 do.
    float weight = 1;

    static SlotSize automatic() { return {Rule::Auto, 1}; }
    static SlotSize fill(float weight = 1) { return {Rule::Fill, weight}; }
};

enum class StackDirection : std::uint8_t { Horizontal, Vertical };

// Children in a row (horizontal box) or a column (vertical box).
class StackBox : public Widget {
public:
    struct Slot {
        // Not explicit, so a bare widget pointer works as a slot, with auto size and filling
        // alignment.
        Slot(std::shared_ptr<Widget> content) : content_(std::move(content)) {}
        Slot& size(SlotSize value) {
            size_ = value;
            return *this;
        }
        Slot& autoSize() { return size(SlotSize::automatic()); }
        // Arranging then ignores the content's desired length, though the stack's own desired size
        // still includes it.
        Slot& fill(float weight = 1) { return size(SlotSize::fill(weight)); }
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
        SlotSize size_;
        Attribute<UiMargin> padding_;
        // An auto slot is as long as its measured content and padding, so alignment along the
        // stack matters mainly for fill slots.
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
    StackBox(StackDirection direction, Arguments arguments);
    bool takesPointer() const override { return false; }

    void addSlot(Slot slot) { slots_.push_back(std::move(slot)); }
    void clearSlots() { slots_.clear(); }
    std::size_t slotCount() const { return slots_.size(); }

    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;

private:
    // Shared by measuring and arranging so that both apply the same width limit.
    UiVec2 slotDesired(const Slot& slot, const LayoutContext& context, float widthLimit) const;

    StackDirection direction_;
    std::vector<Slot> slots_;
};

class HorizontalBox : public StackBox {
public:
    explicit HorizontalBox(Arguments arguments)
        : StackBox(StackDirection::Horizontal, std::move(arguments)) {}
};

class VerticalBox : public StackBox {
public:
    explicit VerticalBox(Arguments arguments) : StackBox(StackDirection::Vertical, std::move(arguments)) {}
};

} // namespace tavro::platform
