#pragma once

#include "World/HexCoord.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace tavro::saga {

// The map keys its per-hex tables by the packed coordinate, q in the low half.
struct HexCoordHash {
    std::size_t operator()(HexCoord hex) const noexcept { return std::hash<std::uint64_t>{}(hex.packed()); }
};

template <typename Value> using HexMap = std::unordered_map<HexCoord, Value, HexCoordHash>;
using HexSet = std::unordered_set<HexCoord, HexCoordHash>;

// Surface height of each presented tile, in world units above the map plane.
using TileHeightMap = HexMap<float>;

// A tile's knowledge as the map shows it; a hex without an entry is unexplored.
enum class TileSight : std::uint8_t { Remembered = 1, InView = 2 };
using TileVisibilityMap = HexMap<std::uint8_t>;

// A hex without an entry stands on the map plane.
inline float HeightAt(const TileHeightMap& heights, HexCoord hex) {
    const auto found = heights.find(hex);
    return found == heights.end() ? 0.0f : found->second;
}

} // namespace tavro::saga
