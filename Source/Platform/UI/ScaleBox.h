#pragma once

#include "Platform/UI/Widget.h"

namespace tavro::platform {

enum class ScaleRule : std::uint8_t {
    None,          // the content at its desired size
    ScaleToFit,    // as large as fits wholly inside
    ScaleToFill,   // as small as covers the whole area (the rest is clipped)
    ScaleToFitX,   // the content's width matches the area's
    ScaleToFitY,   // the content's height matches the area's
    UserSpecified, // the given scale
};

enum class ScaleDirection : std::uint8_t { Both, DownOnly, UpOnly };

// One child drawn scaled (its layout units grow or shrink with it), aligned in the area, and clipped to
// the box's edges.
class ScaleBox : public Widget {
public:
    struct Arguments {
        Arguments& content(std::shared_ptr<Widget> value) {
            content_ = std::move(value);
            return *this;
        }
        Arguments& rule(ScaleRule value) {
            rule_ = value;
            return *this;
        }
        Arguments& direction(ScaleDirection value) {
            direction_ = value;
            return *this;
        }
        Arguments& userScale(Attribute<float> value) {
            userScale_ = std::move(value);
            return *this;
        }
        Arguments& horizontalAlignment(HorizontalAlignment value) {
            horizontal_ = value;
            return *this;
        }
        Arguments& verticalAlignment(VerticalAlignment value) {
            vertical_ = value;
            return *this;
        }
        std::shared_ptr<Widget> content_;
        ScaleRule rule_ = ScaleRule::ScaleToFit;
        ScaleDirection direction_ = ScaleDirection::Both;
        Attribute<float> userScale_ = 1.0f;
        HorizontalAlignment horizontal_ = HorizontalAlignment::Center;
        VerticalAlignment vertical_ = VerticalAlignment::Center;
    };
    explicit ScaleBox(Arguments arguments);
    bool takesPointer() const override { return false; }

    // The scale the content gets in an area of this size.
    float contentScale(const LayoutContext& context, UiVec2 area) const;

    bool clipsChildren() const override { return true; }
    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;

private:
    Arguments arguments_;
};

} // namespace tavro::platform
