#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavro {

// Axial hex coordinate. Packed into one word, q is the low 32 bits.
struct HexCoord {
    std::int32_t q = 0;
    std::int32_t r = 0;

    friend constexpr bool operator==(HexCoord, HexCoord) = default;
    friend constexpr auto operator<=>(HexCoord, HexCoord) = default;

    constexpr std::uint64_t packed() const {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(q)) |
               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r)) << 32);
    }
    static constexpr HexCoord unpack(std::uint64_t word) {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(word)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(word >> 32))};
    }
};

// Coordinates arrive from streams and saves before any on-map check, so distances are taken in
// 64 bits; a distance beyond u32 saturates, which no on-map pair reaches. Inline: a route search asks it
// for every tile it opens.
constexpr std::uint32_t hexDistance(HexCoord a, HexCoord b) {
    const std::int64_t dq = std::int64_t{a.q} - b.q;
    const std::int64_t dr = std::int64_t{a.r} - b.r;
    const auto magnitude = [](std::int64_t v) { return v < 0 ? -v : v; };
    const std::int64_t distance = (magnitude(dq) + magnitude(dr) + magnitude(dq + dr)) / 2;
    return distance > std::int64_t{0xFFFFFFFF} ? 0xFFFFFFFFu : static_cast<std::uint32_t>(distance);
}

// The six neighbours in direction order 0..5; the order is stored by the climate block.
// Neighbours of hexes at the 32-bit edge wrap; callers test them against a map first.
std::array<HexCoord, 6> hexNeighbours(HexCoord h);

// "(q, r)", as used inside rejection and error messages.
std::string formatHexCoord(HexCoord h);

} // namespace tavro
