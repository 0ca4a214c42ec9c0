#include "Play/Treasury/MarketGold.h"

#include "Rules/Treasury.h"

#include <algorithm>

namespace tavro {

// Each started block of people adds a step, up to the cap.
std::uint64_t marketGoldOf(std::uint32_t population) {
    const std::uint64_t steps =
        (std::uint64_t{population} + kMarketPeoplePerGoldStep - 1) / kMarketPeoplePerGoldStep;
    return std::min(steps * kMarketGoldPerStep, kMostMarketGold);
}

} // namespace tavro
