#pragma once

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Widget.h"

#include <vector>

namespace tavro::platform {
class Painter;
}

namespace tavro::saga {

// Two chain links for the link action between two units: interlocked (link them), or apart with two
// break marks (unlink them). Drawn in fixed units inside a 28 x 14 box.
class STavroChainIcon : public platform::Widget {
public:
    struct FArguments {
        FArguments& bBroken(bool Value) {
            bBroken_ = Value;
            return *this;
        }
        FArguments& Color(platform::Attribute<platform::WidgetColour> Value) {
            Color_ = std::move(Value);
            return *this;
        }
        bool bBroken_ = false;
        platform::Attribute<platform::WidgetColour> Color_ =
            platform::WidgetColour::specified(platform::UiColour::white());
    };
    using Arguments = FArguments;

    static constexpr platform::UiVec2 kDrawingSize{28, 14};

    explicit STavroChainIcon(FArguments Arguments);

    // The closed outline of one link centred at x: 19 points, a stadium 11 wide and 7 high.
    static std::vector<platform::UiVec2> LinkOutline(float X);

protected:
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext& context,
                                        float widthLimit) const override;
    int onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                int layer) const override;

private:
    // One link's outline centred at x, thicker in the apart form.
    void DrawLink(platform::Painter& Painter, int Layer, float X, const platform::UiColour& Tint) const;

    bool bBroken;
    platform::Attribute<platform::WidgetColour> Color;
};

} // namespace tavro::saga
