#include "Foundation/CanonicalWriter.h"

namespace tavro {

void CanonicalWriter::writeU32(std::uint32_t value) {
    const std::uint8_t le[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    bytes_.insert(bytes_.end(), le, le + 4);
}

void CanonicalWriter::writeU64(std::uint64_t value) {
    std::uint8_t le[8];
    for (int i = 0; i < 8; ++i) {
        le[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    bytes_.insert(bytes_.end(), le, le + 8);
}

void CanonicalWriter::writeBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

} // namespace tavro
