#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tavro {

// Appends little-endian fields with no tags or filler: equal values give equal bytes.
class CanonicalWriter {
public:
    void writeU8(std::uint8_t value) { bytes_.push_back(value); }
    void writeU32(std::uint32_t value);
    void writeI32(std::int32_t value) { writeU32(static_cast<std::uint32_t>(value)); }
    void writeU64(std::uint64_t value);
    void writeBool(bool value) { writeU8(value ? 1 : 0); }
    void writeBytes(std::span<const std::uint8_t> bytes);

    void reserve(std::size_t size) { bytes_.reserve(size); }
    const std::vector<std::uint8_t>& bytes() const& { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }
    std::size_t size() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace tavro
