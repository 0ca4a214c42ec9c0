#pragma once

#include "Foundation/ByteOrder.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavro {

// Appends little-endian fields with no tags or filler: equal values give equal bytes.
class CanonicalWriter {
public:
    void writeU8(std::uint8_t value) { bytes_.push_back(value); }
    void writeU32(std::uint32_t value) { appendLittleEndian(value); }
    void writeI32(std::int32_t value) { writeU32(static_cast<std::uint32_t>(value)); }
    void writeU64(std::uint64_t value) { appendLittleEndian(value); }
    void writeBool(bool value) { writeU8(value ? 1 : 0); }
    void writeBytes(std::span<const std::uint8_t> bytes);

    void reserve(std::size_t size) { bytes_.reserve(size); }
    const std::vector<std::uint8_t>& bytes() const& { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }
    std::size_t size() const { return bytes_.size(); }

    // Grows the bytes by n and returns where the new bytes start; valid until the next write.
    std::uint8_t* extend(std::size_t n) {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + n);
        return bytes_.data() + at;
    }

private:
    template <typename T> void appendLittleEndian(T value) { storeLittleEndian(extend(sizeof value), value); }

    std::vector<std::uint8_t> bytes_;
};

} // namespace tavro
