#pragma once

#include "Foundation/ByteOrder.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tavro {

// A strict, non-owning reader: every read names its field, and a short read fails naming it.
class CanonicalReader {
public:
    CanonicalReader(const std::uint8_t* data, std::uint64_t size) : data_(data), size_(size) {}
    explicit CanonicalReader(std::span<const std::uint8_t> bytes)
        : data_(bytes.data()), size_(bytes.size()) {}

    std::uint8_t readU8(std::string_view label) { return readFixedWidth<std::uint8_t>(label); }
    std::uint32_t readU32(std::string_view label) { return readFixedWidth<std::uint32_t>(label); }
    std::int32_t readI32(std::string_view label) { return static_cast<std::int32_t>(readU32(label)); }
    std::uint64_t readU64(std::string_view label) { return readFixedWidth<std::uint64_t>(label); }
    // A one-byte marker: 0 or 1, anything else refused naming the label.
    bool readBool(std::string_view label);
    std::uint64_t readUnsigned(unsigned width, std::string_view label);
    std::vector<std::uint8_t> readBytes(std::uint64_t length, std::string_view label);

    std::uint64_t remaining() const { return size_ - offset_; }
    std::uint64_t offset() const { return offset_; }
    void expectEnd() const;

    // The next length bytes without copying them; fails like readBytes.
    std::span<const std::uint8_t> view(std::uint64_t length, std::string_view label);

private:
    template <typename T> T readFixedWidth(std::string_view label) {
        if (size_ - offset_ < sizeof(T)) {
            requireBytes(sizeof(T), label);
        }
        const T value = loadLittleEndian<T>(data_ + offset_);
        offset_ += sizeof(T);
        return value;
    }
    void requireBytes(std::uint64_t need, std::string_view label) const;

    const std::uint8_t* data_;
    std::uint64_t size_;
    std::uint64_t offset_ = 0;
};

} // namespace tavro
