/*
 * Reports the size given at construction as its desired size, whatever the width limit, and adds
 * no painting or arranging of its own, so it serves purely to hold room.
 */
#pragma once

#include "Platform/UI/Widget.h"

namespace tavro::platform {

// Empty room of a fixed size.
class Spacer : public Widget {
public:
    struct Arguments {
        Arguments& size(UiVec2 value) {
            size_ = value;
            return *this;
        }
        UiVec2 size_;
    };
    explicit Spacer(Arguments arguments) : size_(arguments.size_) {}
    bool takesPointer() const override { return false; }

protected:
    UiVec2 computeDesiredSize(const LayoutContext&, float) const override { return size_; }

private:
    UiVec2 size_;
};

} // namespace tavro::platform
