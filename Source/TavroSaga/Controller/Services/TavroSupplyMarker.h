#pragma once

#include <cstdint>

namespace tavro::saga {

// A player's unit whose supply is strained (Isolated 0) or cut (Isolated 1), for the map to mark.
struct FTavroUnitSupplyMarker {
    std::uint64_t UnitId = 0;
    std::uint8_t Isolated = 0;

    friend bool operator==(const FTavroUnitSupplyMarker&, const FTavroUnitSupplyMarker&) = default;
};

} // namespace tavro::saga
