#pragma once

#include "Platform/UI/FontSetting.h"

namespace tavro::platform {

// A font whose every character is half an em wide, whose lines are 1.25 em apart and whose baseline is
// one em down, in every face: layout tests compute exact sizes with it (12 points: 8 a character, 20 a
// line).
class FixedMetricsFont final : public TextMeasurer {
public:
    static constexpr float kAdvanceEms = 0.5f;
    static constexpr float kLineHeightEms = 1.25f;

    float advance(char32_t codepoint, const FontSetting& font) const override;
    float lineHeight(const FontSetting& font) const override;
    float ascent(const FontSetting& font) const override;
};

} // namespace tavro::platform
