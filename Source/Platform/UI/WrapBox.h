#pragma once

#include "Platform/UI/Widget.h"

#include <vector>

namespace tavro::platform {

// Children placed left to right, flowing onto a new row when the next would pass the width (its own
// preferred width when set, else the width it is given). Each child keeps its desired size.
class WrapBox : public Widget {
public:
    struct Slot {
        Slot(std::shared_ptr<Widget> content) : content_(std::move(content)) {}
        Slot& padding(UiMargin value) {
            padding_ = value;
            return *this;
        }
        std::shared_ptr<Widget> content_;
        UiMargin padding_;
    };
    struct Arguments {
        Arguments& slot(Slot value) {
            slots_.push_back(std::move(value));
            return *this;
        }
        // Room between neighbours in a row (x) and between rows (y).
        Arguments& spacing(UiVec2 value) {
            spacing_ = value;
            return *this;
        }
        Arguments& preferredWidth(Attribute<float> value) {
            preferredWidth_ = std::move(value);
            return *this;
        }
        std::vector<Slot> slots_;
        UiVec2 spacing_;
        Attribute<float> preferredWidth_ = 0.0f; // 0: the width it is given
    };
    explicit WrapBox(Arguments arguments);
    bool takesPointer() const override { return false; }

    void addSlot(Slot slot) { slots_.push_back(std::move(slot)); }
    void clearSlots() { slots_.clear(); }

    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;

private:
    struct Placed {
        const Slot* slot;
        UiVec2 offset;
        UiVec2 size; // with padding
    };
    std::vector<Placed> flow(const LayoutContext& context, float width, UiVec2& extent) const;

    std::vector<Slot> slots_;
    UiVec2 spacing_;
    Attribute<float> preferredWidth_;
};

} // namespace tavro::platform
