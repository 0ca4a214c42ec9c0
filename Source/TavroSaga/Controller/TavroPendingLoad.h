#pragma once

#include <atomic>
#include <cstdint>

namespace tavro::saga {

// What the game thread shares with a background load. Pending: the verified load adds its result future.
struct FTavroPendingLoad {
    std::atomic<std::uint8_t> bCancelRequested{0};
    std::atomic<std::uint64_t> CompletedSteps{0};
    std::atomic<std::uint64_t> TotalSteps{1};
};

} // namespace tavro::saga
