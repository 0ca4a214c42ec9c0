#pragma once

#include "Platform/UI/FontSetting.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {

struct TextLine {
    std::string text;
    float width = 0;
};

inline constexpr char32_t kEllipsis = U'\u2026';

// Widths in layout units; text is UTF-8 (malformed bytes count as the replacement character).
float measureLineWidth(std::string_view text, const FontSetting& font, const TextMeasurer& measurer);
// The lines of the text split at its line breaks only.
std::vector<TextLine> splitLines(std::string_view text, const FontSetting& font,
                                 const TextMeasurer& measurer);
// Breaks at spaces so that no line is wider than maxWidth; a word wider than a whole line is broken
// between characters. Line breaks in the text always break. Spaces at a break are dropped.
std::vector<TextLine> wrapText(std::string_view text, const FontSetting& font, const TextMeasurer& measurer,
                               float maxWidth);
// The line as it is when it fits, else its longest start that fits with an ellipsis after it.
TextLine ellipsize(std::string_view line, const FontSetting& font, const TextMeasurer& measurer,
                   float maxWidth);

} // namespace tavro::platform
