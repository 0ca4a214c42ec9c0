#include "Platform/UI/FixedMetricsFont.h"

namespace tavro::platform {

float FixedMetricsFont::advance(char32_t codepoint, const FontSpec& font) const {
    return codepoint == U'\n' ? 0 : font.emUnits() * kAdvanceEms;
}

float FixedMetricsFont::lineHeight(const FontSpec& font) const {
    return font.emUnits() * kLineHeightEms;
}

float FixedMetricsFont::ascent(const FontSpec& font) const {
    return font.emUnits();
}

} // namespace tavro::platform
