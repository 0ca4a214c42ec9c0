#pragma once

#include <cstdint>

namespace tavro::saga {

// A copy of one record of a list the holder keeps, and whether the list had it.
template <typename Record> struct FTavroFoundRecord {
    Record Value{};
    std::uint8_t Found = 0;
};

} // namespace tavro::saga
