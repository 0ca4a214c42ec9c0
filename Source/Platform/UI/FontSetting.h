#pragma once

#include <cstdint>

namespace tavro::platform {

enum class FontFace : std::uint8_t { Regular, Bold, Italic };

// A typeface at a size in points; the interface counts 96 dots an inch, so a point is 4/3 of a layout
// unit.
struct FontSetting {
    FontFace face = FontFace::Regular;
    float points = 12;

    float emUnits() const { return points * kLayoutUnitsPerPoint; }
    static constexpr float kLayoutUnitsPerPoint = 96.0f / 72.0f;
    friend bool operator==(const FontSetting&, const FontSetting&) = default;
};

// What layout needs of a font, in layout units at the given font; the same at every application scale.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float advance(char32_t codepoint, const FontSetting& font) const = 0;
    // From one line's top to the next line's top.
    virtual float lineHeight(const FontSetting& font) const = 0;
    // From a line's top to its baseline.
    virtual float ascent(const FontSetting& font) const = 0;
};

} // namespace tavro::platform
