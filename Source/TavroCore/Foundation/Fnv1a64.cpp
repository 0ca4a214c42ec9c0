/*
 * Hashes bytes with 64-bit FNV-1a; pieces fed in order, each from the last result, hash like the
 * whole.
 */
#include "Foundation/Fnv1a64.h"

namespace tavro {

std::uint64_t fnv1a64Continue(std::uint64_t hash, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= kFnv1a64Prime;
    }
    return hash;
}

std::uint64_t fnv1a64(std::span<const std::uint8_t> bytes) {
    return fnv1a64Continue(kFnv1a64OffsetBasis, bytes);
}

} // namespace tavro
