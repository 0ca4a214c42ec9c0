#pragma once

#include <cstdint>

namespace tavro {

enum class AssaultSlot : std::uint8_t {
    None = 0,
    Frontline = 1,
    Support = 2,
};

// The slot a unit kind byte fills in an assault and on a hex; None for a byte that is not a kind.
constexpr AssaultSlot assaultSlotOfRole(std::uint8_t kind) {
    switch (kind) {
    case 1:
    case 3:
    case 5:
    case 6:
        return AssaultSlot::Frontline;
    case 2:
    case 4:
    case 7:
    case 8:
    case 9:
    case 10:
        return AssaultSlot::Support;
    default:
        return AssaultSlot::None;
    }
}

// Units of one slot, owner and movement domain that one hex holds under organized warfare.
constexpr std::uint32_t formationSlotCapacity(AssaultSlot slot) {
    switch (slot) {
    case AssaultSlot::Frontline:
        return 3;
    case AssaultSlot::Support:
        return 2;
    default:
        return 0;
    }
}

} // namespace tavro
