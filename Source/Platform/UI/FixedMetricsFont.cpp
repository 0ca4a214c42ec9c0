/*
 * Computes its metrics from the em size alone, ignoring the face and, apart from a line break of
 * zero width, the character.
 */
#include "Platform/UI/FixedMetricsFont.h"

namespace tavro::platform {

float FixedMetricsFont::advance(char32_t codepoint, const FontSetting& font) const {
    return codepoint == U'\n' ? 0 : font.emUnits() * kAdvanceEms;
}

float FixedMetricsFont::lineHeight(const FontSetting& font) const {
    return font.emUnits() * kLineHeightEms;
}

float FixedMetricsFont::ascent(const FontSetting& font) const {
    return font.emUnits();
}

} // namespace tavro::platform
