#pragma once

#include "Foundation/EntityId.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// One of the player's formations standing in a city, as its banner lists it.
struct FTavroBannerUnitRow {
    // Bits 0..1 of the limit group: the role; bit 2: a naval formation.
    static constexpr std::uint8_t kRoleBits = 0x03;
    static constexpr std::uint8_t kNavalBit = 0x04;

    tavro::EntityId Unit = 0;
    std::string Name;
    std::int32_t Health = 0; // in percent
    std::uint8_t LimitGroup = 0;
    std::uint8_t Limit = 0;
    std::string LimitGroupLabel;
    // The same non-zero value for formations linked together; 0 for one that is not linked.
    std::uint64_t LinkedGroup = 0;

    friend bool operator==(const FTavroBannerUnitRow&, const FTavroBannerUnitRow&) = default;
};

} // namespace tavro::saga
