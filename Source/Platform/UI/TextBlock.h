#pragma once

#include "Platform/UI/Widget.h"

#include <string>

namespace tavro::platform {

enum class TextJustification : std::uint8_t { Left, Center, Right };

// A text: unwrapped lines by default; with automatic wrapping it breaks to the width it is given (or to
// the wrap width when that is narrower); with an ellipsis a line that does not fit ends in "…".
class TextBlock : public Widget {
public:
    struct Arguments {
        Arguments& text(Attribute<std::string> value) {
            text_ = std::move(value);
            return *this;
        }
        Arguments& font(FontSetting value) {
            font_ = value;
            return *this;
        }
        Arguments& colour(Attribute<WidgetColour> value) {
            colour_ = std::move(value);
            return *this;
        }
        Arguments& autoWrap(bool value) {
            autoWrap_ = value;
            return *this;
        }
        Arguments& wrapWidth(float value) {
            wrapWidth_ = value;
            return *this;
        }
        Arguments& ellipsis(bool value) {
            ellipsis_ = value;
            return *this;
        }
        // Lines stand this many line heights apart (1 by default).
        Arguments& lineHeightFactor(float value) {
            lineHeightFactor_ = value;
            return *this;
        }
        Arguments& justification(TextJustification value) {
            justification_ = value;
            return *this;
        }
        Arguments& shadow(UiVec2 offset, UiColour colour) {
            shadowOffset_ = offset;
            shadowColour_ = colour;
            return *this;
        }
        Attribute<std::string> text_;
        FontSetting font_;
        Attribute<WidgetColour> colour_ = WidgetColour::foreground();
        bool autoWrap_ = false;
        float wrapWidth_ = 0; // 0: no wrap width of its own
        bool ellipsis_ = false;
        float lineHeightFactor_ = 1;
        TextJustification justification_ = TextJustification::Left;
        UiVec2 shadowOffset_;
        UiColour shadowColour_ = UiColour::transparent();
    };
    explicit TextBlock(Arguments arguments);
    bool takesPointer() const override { return false; }

    std::string text() const { return arguments_.text_.get(); }
    const FontSetting& font() const { return arguments_.font_; }

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;
    int onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const override;

private:
    float wrapLimit(float widthLimit) const;
    float lineStep(const TextMeasurer& measurer) const;
    Arguments arguments_;
};

} // namespace tavro::platform
