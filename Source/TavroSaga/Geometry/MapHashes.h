#pragma once

#include "World/HexCoord.h"

#include <cstdint>

namespace tavro::saga {

// Everything on the map that varies per tile or range comes from these fixed integer hashes of hex
// coordinates, so one snapshot always draws the same picture.

// FNV-1a 32 over the four little-endian bytes of q, then of r.
std::uint32_t HexFnv1a32(HexCoord hex);

// The per-tile variation hash of scenery.
std::uint32_t TileVariationHash(std::int32_t q, std::int32_t r);

// A hash of the hex under a seed, in [0, 1] in steps of 1/65535.
float HexHash01(HexCoord hex, std::uint32_t seed);

// Smoothed value noise in [-1, 1] on a lattice of the given cell size.
float ValueNoise2D(double x, double y, float cell);

} // namespace tavro::saga
