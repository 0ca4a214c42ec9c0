#include "TavroSaga/Geometry/MapHashes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tavro::saga {
namespace {

constexpr std::uint32_t kFnvOffsetBasis = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;
// 2 / 65535 as the float the lattice values are scaled with.
constexpr float kLatticeScale = 3.0518044e-5f;

std::uint32_t fnvWord(std::uint32_t hash, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        hash = (hash ^ ((word >> shift) & 0xFFu)) * kFnvPrime;
    }
    return hash;
}

std::uint32_t fnvPair(std::int32_t a, std::int32_t b) {
    return fnvWord(fnvWord(kFnvOffsetBasis, static_cast<std::uint32_t>(a)), static_cast<std::uint32_t>(b));
}

// The lattice value of (i, j) from the hash of i's bytes alone, which two corners share.
float latticeValue(std::uint32_t hashOfI, std::uint32_t j) {
    return static_cast<float>(fnvWord(hashOfI, j) & 0xFFFFu) * kLatticeScale - 1.0f;
}

// floor without a library call for the values a map gives; anything else the slow way.
std::int32_t floorToInt(float value) {
    if (!(std::abs(value) < 2.0e9f)) {
        return std::isnan(value) ? 0
                                 : (value > 0.0f ? std::numeric_limits<std::int32_t>::max()
                                                 : std::numeric_limits<std::int32_t>::min());
    }
    const auto truncated = static_cast<std::int32_t>(value);
    return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

// The four corner values of a lattice cell. Neighbouring points of a mesh fall in the same cells, so a
// few recent cells are kept, per thread; the values depend on (i, j) alone.
struct LatticeCell {
    std::int32_t I = 0;
    std::int32_t J = 0;
    bool bKnown = false;
    std::array<float, 4> Values{};
};

const LatticeCell& latticeCell(std::int32_t i, std::int32_t j) {
    constexpr std::size_t kKeptCells = 64;
    thread_local std::array<LatticeCell, kKeptCells> kept;
    const std::uint32_t slot =
        ((static_cast<std::uint32_t>(i) * 0x9E3779B1u) ^ (static_cast<std::uint32_t>(j) * 0x85EBCA77u)) >> 26;
    LatticeCell& cell = kept[slot % kKeptCells];
    if (!cell.bKnown || cell.I != i || cell.J != j) {
        const std::uint32_t hashOfI = fnvWord(kFnvOffsetBasis, static_cast<std::uint32_t>(i));
        const std::uint32_t hashOfNextI = fnvWord(kFnvOffsetBasis, static_cast<std::uint32_t>(i) + 1u);
        const auto column = static_cast<std::uint32_t>(j);
        cell = {i,
                j,
                true,
                {latticeValue(hashOfI, column), latticeValue(hashOfNextI, column),
                 latticeValue(hashOfI, column + 1u), latticeValue(hashOfNextI, column + 1u)}};
    }
    return cell;
}

float smoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

std::uint32_t HexFnv1a32(HexCoord hex) {
    return fnvPair(hex.q, hex.r);
}

std::uint32_t TileVariationHash(std::int32_t q, std::int32_t r) {
    std::uint32_t x =
        (static_cast<std::uint32_t>(q) * 73856093u) ^ (static_cast<std::uint32_t>(r) * 19349663u);
    x ^= x >> 13;
    x *= 1274126177u;
    x ^= x >> 16;
    return x;
}

float HexHash01(HexCoord hex, std::uint32_t seed) {
    std::uint32_t x = seed ^ HexFnv1a32(hex);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(x & 0xFFFFu) / 65535.0f;
}

float ValueNoise2D(double x, double y, float cell) {
    const float u = static_cast<float>(x / cell);
    const float v = static_cast<float>(y / cell);
    const std::int32_t i = floorToInt(u);
    const std::int32_t j = floorToInt(v);
    const float su = smoothStep(std::clamp(u - static_cast<float>(i), 0.0f, 1.0f));
    const float sv = smoothStep(std::clamp(v - static_cast<float>(j), 0.0f, 1.0f));
    const LatticeCell& corners = latticeCell(i, j);
    const float v00 = corners.Values[0];
    const float v10 = corners.Values[1];
    const float v01 = corners.Values[2];
    const float v11 = corners.Values[3];
    const float bottom = v00 + (v10 - v00) * su;
    const float top = v01 + (v11 - v01) * su;
    return bottom + (top - bottom) * sv;
}

} // namespace tavro::saga
