/*
 * Scales by the window's shorter side, raised to a minimum; a shorter side not finite and positive
 * gives 1.
 */
#include "TavroSaga/Interface/TavroInterfaceScale.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {

float FTavroInterfaceScale::ForWindow(float Width, float Height) {
    const float ShortSide = std::min(Width, Height);
    if (!std::isfinite(ShortSide) || !(ShortSide > 0)) {
        return 1;
    }
    return std::max(ShortSide, kSmallestFittedShortSide) / kReferenceShortSide;
}

} // namespace tavro::saga
