/*
 * Measures UTF-8 text and breaks it into lines, each carrying its text and its width. Text is
 * decoded to code points first, so a break never falls inside a multi-byte character, and each
 * finished line is encoded again. Splitting and wrapping walk the line breaks in the same way;
 * wrapping then hands each paragraph on to be broken by width. Widths are plain sums of character
 * advances, and each comparison with the room goes through one tolerant check.
 */
#include "Platform/UI/TextLayout.h"

#include "Platform/UI/Utf8Codepoints.h"

namespace tavro::platform {
namespace {

// A width a hair above the room still fits: a box that adds padding and takes it off again can leave
// its content a rounding error narrower than the text it measured.
constexpr float kFitTolerance = 1e-3f;

bool fitsWithin(float width, float maxWidth) {
    return width <= maxWidth + kFitTolerance;
}

// Each character counts on its own, without kerning between neighbours, so a running sum in the
// callers agrees with the width measured here.
float widthOf(std::u32string_view codepoints, const FontSetting& font, const TextMeasurer& measurer) {
    float width = 0;
    for (char32_t codepoint : codepoints) {
        width += measurer.advance(codepoint, font);
    }
    return width;
}

TextLine lineOf(std::u32string_view codepoints, const FontSetting& font, const TextMeasurer& measurer) {
    return {encodeUtf8(codepoints), widthOf(codepoints, font, measurer)};
}

// Strips U+0020 only; tabs and other blanks stay. The result is a view into the caller's
// characters.
std::u32string_view withoutTrailingSpaces(std::u32string_view text) {
    while (!text.empty() && text.back() == U' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Appends at least one line, even for an empty paragraph, so blank lines keep their place. With
// advances of 1 and a maxWidth of 5, "ab cd ef" overflows at "e", goes back to the space at index
// 5 and gives "ab cd" and "ef".
void wrapParagraph(std::u32string_view paragraph, const FontSetting& font, const TextMeasurer& measurer,
                   float maxWidth, std::vector<TextLine>& out) {
    // Zero also marks the first line, whose leading spaces are kept as indentation.
    std::size_t lineStart = 0;
    while (true) {
        // Past a break the next line starts at its first non-space.
        while (lineStart < paragraph.size() && lineStart > 0 && paragraph[lineStart] == U' ') {
            ++lineStart;
        }
        float width = 0;
        std::size_t lastBreak = std::u32string_view::npos; // index of a space that ends a fitting line
        std::size_t at = lineStart;
        for (; at < paragraph.size(); ++at) {
            const float next = width + measurer.advance(paragraph[at], font);
            // A space never overflows a line: it may hang past the edge, since trailing spaces are
            // trimmed before the line is measured.
            if (paragraph[at] == U' ') {
                lastBreak = at;
            } else if (!fitsWithin(next, maxWidth) && at > lineStart) {
                // Reached only after at least one character was taken, so each line makes progress
                // even when maxWidth is narrower than a single character.
                break;
            }
            width = next;
        }
        if (at >= paragraph.size()) {
            out.push_back(lineOf(withoutTrailingSpaces(paragraph.substr(lineStart)), font, measurer));
            return;
        }
        // Without a usable space the word is cut at the character that overflowed. A space at
        // lineStart itself does not count: for an indented long word, ending there would give an
        // empty line and leave lineStart where it was, so the loop would never end.
        const std::size_t end =
            lastBreak != std::u32string_view::npos && lastBreak > lineStart ? lastBreak : at;
        out.push_back(
            lineOf(withoutTrailingSpaces(paragraph.substr(lineStart, end - lineStart)), font, measurer));
        lineStart = end;
    }
}

} // namespace

float measureLineWidth(std::string_view text, const FontSetting& font, const TextMeasurer& measurer) {
    return widthOf(decodeUtf8(text), font, measurer);
}

std::vector<TextLine> splitLines(std::string_view text, const FontSetting& font,
                                 const TextMeasurer& measurer) {
    std::vector<TextLine> lines;
    const std::u32string codepoints = decodeUtf8(text);
    std::u32string_view rest = codepoints;
    while (true) {
        const std::size_t end = rest.find(U'\n');
        // At the last line `end` is npos and substr takes all that is left. Empty text gives one
        // empty line, and "a\n" gives "a" and an empty line.
        lines.push_back(lineOf(rest.substr(0, end), font, measurer));
        if (end == std::u32string_view::npos) {
            return lines;
        }
        rest.remove_prefix(end + 1);
    }
}

std::vector<TextLine> wrapText(std::string_view text, const FontSetting& font, const TextMeasurer& measurer,
                               float maxWidth) {
    std::vector<TextLine> lines;
    const std::u32string codepoints = decodeUtf8(text);
    std::u32string_view rest = codepoints;
    while (true) {
        const std::size_t end = rest.find(U'\n');
        wrapParagraph(rest.substr(0, end), font, measurer, maxWidth, lines);
        if (end == std::u32string_view::npos) {
            return lines;
        }
        rest.remove_prefix(end + 1);
    }
}

TextLine ellipsize(std::string_view line, const FontSetting& font, const TextMeasurer& measurer,
                   float maxWidth) {
    const std::u32string codepoints = decodeUtf8(line);
    const float full = widthOf(codepoints, font, measurer);
    if (fitsWithin(full, maxWidth)) {
        // Encoded from the decoded characters rather than copied, so malformed bytes come out as
        // the replacement character that was measured.
        return {encodeUtf8(codepoints), full};
    }
    // Negative when the ellipsis alone is wider than maxWidth; the result can then be a lone
    // ellipsis that is still too wide.
    const float room = maxWidth - measurer.advance(kEllipsis, font);
    float width = 0;
    std::size_t kept = 0;
    while (kept < codepoints.size() && fitsWithin(width + measurer.advance(codepoints[kept], font), room)) {
        width += measurer.advance(codepoints[kept], font);
        ++kept;
    }
    // Spaces before the ellipsis go too: with advances of 1 and a maxWidth of 5, "abc defg" keeps
    // "abc " and ends as "abc…".
    std::u32string shortened(withoutTrailingSpaces(std::u32string_view(codepoints).substr(0, kept)));
    shortened.push_back(kEllipsis);
    return lineOf(shortened, font, measurer);
}

} // namespace tavro::platform
