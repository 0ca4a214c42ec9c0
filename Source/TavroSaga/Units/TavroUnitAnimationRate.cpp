/*
 * Reads the animation rate from the console registry on every call, so a changed variable takes
 * effect at the next call.
 */
#include "TavroSaga/Units/TavroUnitAnimationRate.h"

#include "Platform/Base/ConsoleRegistry.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace tavro::saga {
namespace {

constexpr float kSlowestRate = 0.05f;
constexpr float kFastestRate = 4.0f;

} // namespace

float CurrentUnitAnimationRate() {
    float rate = UnitAnimationRateDefault;
    if (const platform::ConsoleVariable* variable =
            platform::consoleRegistry().findVariable(UnitAnimationRateName)) {
        if (const float* value = std::get_if<float>(&variable->value)) {
            rate = *value;
        }
    }
    // NaN would pass through clamp, so non-finite values give the default; 10 becomes 4, and 0
    // becomes 0.05.
    return std::isfinite(rate) ? std::clamp(rate, kSlowestRate, kFastestRate) : UnitAnimationRateDefault;
}

} // namespace tavro::saga
