/*
 * Breaks text into lines, by wrapping when there is a width limit and by splitting alone when
 * there is none, then measures or paints them. Measuring and painting each fetch and break the
 * text anew, and share wrapLimit and lineStep so that equal text and width give matching lines.
 */
#include "Platform/UI/TextBlock.h"

#include "Platform/UI/Painter.h"
#include "Platform/UI/TextLayout.h"

#include <algorithm>

namespace tavro::platform {

TextBlock::TextBlock(Arguments arguments) : arguments_(std::move(arguments)) {}

float TextBlock::wrapLimit(float widthLimit) const {
    float limit = arguments_.autoWrap_ ? widthLimit : kNoWidthLimit;
    // The narrower limit wins: auto wrap at 300 with a wrap width of 200 gives 200. A wrap width
    // of zero or less sets no limit.
    if (arguments_.wrapWidth_ > 0) {
        limit = std::min(limit, arguments_.wrapWidth_);
    }
    return limit;
}

float TextBlock::lineStep(const TextMeasurer& measurer) const {
    // A factor of zero or less counts as 1, so lines can't collapse onto one another; 1.5 turns a
    // line height of 20 into 30.
    const float factor = arguments_.lineHeightFactor_ > 0 ? arguments_.lineHeightFactor_ : 1;
    return measurer.lineHeight(arguments_.font_) * factor;
}

UiVec2 TextBlock::computeDesiredSize(const LayoutContext& context, float widthLimit) const {
    const std::string text = arguments_.text_.get();
    const float limit = wrapLimit(widthLimit);
    const std::vector<TextLine> lines = limit < kNoWidthLimit
                                            ? wrapText(text, arguments_.font_, context.text, limit)
                                            : splitLines(text, arguments_.font_, context.text);
    float width = 0;
    for (const TextLine& line : lines) {
        width = std::max(width, line.width);
    }
    // The ellipsis plays no part here, so the width asked for is that of the longest full line.
    return {width, static_cast<float>(lines.size()) * lineStep(context.text)};
}

int TextBlock::onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const {
    const std::string text = arguments_.text_.get();
    if (text.empty()) {
        return layer;
    }
    const TextMeasurer& measurer = context.layout.text;
    // Wraps to the width actually given, which can differ from the one measured and so change the
    // number of lines.
    const float limit = wrapLimit(geometry.size.x);
    std::vector<TextLine> lines = limit < kNoWidthLimit ? wrapText(text, arguments_.font_, measurer, limit)
                                                        : splitLines(text, arguments_.font_, measurer);
    const UiColour colour = context.style.resolve(arguments_.colour_.get());
    const float lineHeight = lineStep(measurer);
    Painter painter(context, geometry);
    float top = 0;
    for (TextLine& line : lines) {
        if (arguments_.ellipsis_) {
            // Replaces the line's width along with its text, so the justification below works from
            // the shortened line.
            line = ellipsize(line.text, arguments_.font_, measurer, geometry.size.x);
        }
        float left = 0;
        // In an area 200 wide, a line of 120 starts at 40 when centred and at 80 when set right.
        if (arguments_.justification_ == TextJustification::Center) {
            left = (geometry.size.x - line.width) / 2;
        } else if (arguments_.justification_ == TextJustification::Right) {
            left = geometry.size.x - line.width;
        }
        // A blank line draws nothing but still moves top down, which keeps the gap between
        // paragraphs.
        if (!line.text.empty()) {
            painter.text(layer, {left, top}, std::move(line.text), arguments_.font_, colour,
                         arguments_.shadowOffset_, arguments_.shadowColour_);
        }
        top += lineHeight;
    }
    return layer;
}

} // namespace tavro::platform
