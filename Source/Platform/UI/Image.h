#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Widget.h"

#include <optional>

namespace tavro::platform {

// A brush drawn over the whole widget, tinted by a colour; it desires the brush's image size unless told
// otherwise.
class Image : public Widget {
public:
    struct Arguments {
        Arguments& brush(Attribute<Brush> value) {
            brush_ = std::move(value);
            return *this;
        }
        Arguments& colour(Attribute<UiColour> value) {
            colour_ = std::move(value);
            return *this;
        }
        Arguments& desiredSize(UiVec2 value) {
            desiredSize_ = value;
            return *this;
        }
        Attribute<Brush> brush_ = Brush::none();
        Attribute<UiColour> colour_ = UiColour::white();
        std::optional<UiVec2> desiredSize_;
    };
    explicit Image(Arguments arguments);
    bool takesPointer() const override { return false; }

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;
    int onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const override;

private:
    Arguments arguments_;
};

} // namespace tavro::platform
