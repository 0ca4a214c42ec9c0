/*
 * Gathers a fraction, two brushes and a fill colour through chained setters and keeps them
 * together in the widget. The fraction and the fill colour are attributes read at each paint,
 * while the style is a plain value set at construction.
 */
#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Widget.h"

namespace tavro::platform {

struct ProgressBarStyle {
    Brush background;
    Brush fill;
};

// A bar filled from the left to a fraction (kept within 0 to 1) of its width.
class ProgressBar : public Widget {
public:
    struct Arguments {
        Arguments& fraction(Attribute<float> value) {
            fraction_ = std::move(value);
            return *this;
        }
        Arguments& style(ProgressBarStyle value) {
            style_ = std::move(value);
            return *this;
        }
        // Colours the fill brush only; the background is painted with the painter's default white.
        Arguments& fillColour(Attribute<UiColour> value) {
            fillColour_ = std::move(value);
            return *this;
        }
        // A bar built without a fraction shows just its background.
        Attribute<float> fraction_ = 0.0f;
        ProgressBarStyle style_;
        Attribute<UiColour> fillColour_ = UiColour::white();
    };
    explicit ProgressBar(Arguments arguments);
    bool takesPointer() const override { return false; }

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;
    int onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const override;

private:
    Arguments arguments_;
};

} // namespace tavro::platform
