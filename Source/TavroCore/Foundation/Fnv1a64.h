#pragma once

#include <cstdint>
#include <span>

namespace tavro {

inline constexpr std::uint64_t kFnv1a64OffsetBasis = 0xcbf29ce484222325ull;
inline constexpr std::uint64_t kFnv1a64Prime = 0x100000001b3ull;

std::uint64_t fnv1a64(std::span<const std::uint8_t> bytes);

// Continues a hash over more bytes, for hashing a value written in pieces.
std::uint64_t fnv1a64Continue(std::uint64_t hash, std::span<const std::uint8_t> bytes);

} // namespace tavro
