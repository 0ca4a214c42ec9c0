/*
 * Works out the health bar's fill and healthy state, and marks the attack label.
 */
#include "TavroSaga/Shell/TavroCommandCardTexts.h"

#include <algorithm>
#include <string_view>

namespace tavro::saga {

float HealthBarFraction(std::int32_t Current, std::int32_t Maximum) {
    if (Maximum <= 0) {
        return 0;
    }
    // Clamped, so 120 of 100 still gives 1.
    return std::clamp(static_cast<float>(Current) / static_cast<float>(Maximum), 0.0f, 1.0f);
}

bool IsHealthBarHealthy(std::int32_t Current, std::int32_t Maximum) {
    // Strictly above: 33 of 100 compares 3300 with 3300 and fails. 64-bit products cannot
    // overflow.
    return std::int64_t{Current} * 100 > std::int64_t{Maximum} * 33;
}

std::string MarkAttackCaptionOn(std::string Label) {
    constexpr std::string_view Key = " [X]";
    const std::size_t At = Label.find(Key);
    if (At != std::string::npos) {
        Label.insert(At + Key.size(), " · ON");
    }
    return Label;
}

} // namespace tavro::saga
