#pragma once

#include <cstdint>

namespace tavro::saga {

// One explorer party, unit or foreign caravan in view, as the living unit visuals take it.
// Pending: the unit entries (markers of explorer parties, units and caravans) fill its fields.
struct FTavroUnitEntry {
    std::uint64_t Id = 0;
};

} // namespace tavro::saga
