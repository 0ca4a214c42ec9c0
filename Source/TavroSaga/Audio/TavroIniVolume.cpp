#include "TavroSaga/Audio/TavroIniVolume.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace tavro::saga {
namespace {

// The leading number of the text; beyond a float's range, the nearest end of the volume range.
std::optional<float> LeadingNumber(std::string_view Text) {
    if (Text.starts_with('+')) {
        Text.remove_prefix(1);
    }
    float Value = 0.0f;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error == std::errc()) {
        return Value;
    }
    if (Error != std::errc::result_out_of_range) {
        return std::nullopt;
    }
    // Out of range: too small to tell from 0 when its exponent is negative, else too large.
    const std::string_view Number(Text.data(), static_cast<std::size_t>(End - Text.data()));
    const std::size_t Exponent = Number.find_first_of("eE");
    const bool bTiny =
        Exponent != std::string_view::npos && Exponent + 1 < Number.size() && Number[Exponent + 1] == '-';
    return bTiny || Number.starts_with('-') ? 0.0f : 1.0f;
}

} // namespace

float SanitizeSettingsVolume(float Volume) {
    return std::isfinite(Volume) ? std::clamp(Volume, 0.0f, 1.0f) : 1.0f;
}

float ReadIniVolume(const platform::IniDocument& Document, std::string_view Section, std::string_view Key,
                    float Missing, float NotANumber) {
    const std::optional<std::string> Text = Document.value(Section, Key);
    if (!Text) {
        return SanitizeSettingsVolume(Missing);
    }
    return SanitizeSettingsVolume(LeadingNumber(*Text).value_or(NotANumber));
}

} // namespace tavro::saga
