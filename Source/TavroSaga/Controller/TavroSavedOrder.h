#pragma once

#include "Foundation/EntityId.h"

#include <cstdint>

namespace tavro::saga {

// A standing order or auto-explore entry as a save keeps it, paused until the player resumes it.
struct FTavroSavedOrder {
    tavro::EntityId Id = 0;
    std::uint8_t Kind = 0;
    std::int32_t DestinationQ = 0;
    std::int32_t DestinationR = 0;

    friend bool operator==(const FTavroSavedOrder&, const FTavroSavedOrder&) = default;
};

} // namespace tavro::saga
