/*
 * Moves integers to and from little-endian bytes by memcpy, so the byte pointer needs no
 * alignment; a big-endian host reverses the value before storing or after loading.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace tavro {

template <typename T> constexpr T reverseBytes(T value) {
    T out = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        // Each pass moves the next lowest byte in from the right: 0x1234 gives 0x34, then 0x3412.
        out = static_cast<T>((out << 8) | ((value >> (8 * i)) & 0xFF));
    }
    return out;
}

// Canonical bytes are little-endian whatever the host.
template <typename T> inline void storeLittleEndian(std::uint8_t* at, T value) {
    if constexpr (std::endian::native != std::endian::little) {
        value = reverseBytes(value);
    }
    std::memcpy(at, &value, sizeof value);
}

template <typename T> inline T loadLittleEndian(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    if constexpr (std::endian::native != std::endian::little) {
        value = reverseBytes(value);
    }
    return value;
}

} // namespace tavro
