#pragma once

#include <cstdint>

namespace tavro::saga {

// Pending: the Atlas content reader fills the rest of an entry; the rule checks read only its unit type.
struct FTavroAtlasEntry {
    std::uint8_t HasUnitType = 0;
    std::uint8_t UnitType = 0; // 1..10
};

} // namespace tavro::saga
