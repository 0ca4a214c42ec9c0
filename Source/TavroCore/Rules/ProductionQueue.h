#pragma once

#include <array>
#include <cstdint>

namespace tavro {

// The projects a player has lined up for a settlement, kept by the city screen between orders; the
// simulation never stores it. Entries at or past the count are 0.
struct ProductionQueue {
    static constexpr std::uint64_t kCapacity = 10;

    std::array<std::uint8_t, kCapacity> entries{};
    std::uint64_t count = 0;

    // False when full or when the byte is no project; revisions and arts are judged when it is ordered.
    bool append(std::uint8_t project);
    // False for a position past the last entry.
    bool removeAt(std::uint64_t position);
    // Takes the entry out at from and puts it back at to; false when either is past the last entry.
    bool move(std::uint64_t from, std::uint64_t to);

    friend bool operator==(const ProductionQueue&, const ProductionQueue&) = default;
};

} // namespace tavro
