/*
 * Walks a borrowed byte range from front to back. A read first checks that enough bytes remain,
 * then takes them and moves the offset, so a read that runs short throws with the offset unmoved.
 * A caller that has read its last field calls expectEnd to refuse leftovers.
 */
#include "Foundation/CanonicalReader.h"

#include "Foundation/SerializationError.h"

#include <string>

namespace tavro {

void CanonicalReader::requireBytes(std::uint64_t need, std::string_view label) const {
    const std::uint64_t have = remaining();
    // Comparing with what is left, not adding need to the offset, keeps a huge length from
    // wrapping past the test.
    if (have < need) {
        throw SerializationError("canonical stream truncated while reading " + std::string(label) +
                                 ": need " + std::to_string(need) + " bytes, have " + std::to_string(have));
    }
}

std::uint64_t CanonicalReader::readUnsigned(unsigned width, std::string_view label) {
    requireBytes(width, label);
    std::uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) {
        // The width must be at most 8, or the shift passes 64 bits; bytes 0x34 0x12 give 0x1234.
        value |= static_cast<std::uint64_t>(data_[offset_ + i]) << (8 * i);
    }
    offset_ += width;
    return value;
}

bool CanonicalReader::readBool(std::string_view label) {
    const std::uint8_t value = readU8(label);
    if (value > 1) {
        throw SerializationError(std::string(label) + " " + std::to_string(value) +
                                 " is not a marker (0 or 1)");
    }
    return value == 1;
}

std::vector<std::uint8_t> CanonicalReader::readBytes(std::uint64_t length, std::string_view label) {
    if (length == 0) {
        return {};
    }
    // Checked before the vector is built, so a corrupt length throws instead of allocating.
    requireBytes(length, label);
    std::vector<std::uint8_t> out(data_ + offset_, data_ + offset_ + length);
    offset_ += length;
    return out;
}

std::span<const std::uint8_t> CanonicalReader::view(std::uint64_t length, std::string_view label) {
    if (length == 0) {
        return {};
    }
    requireBytes(length, label);
    const std::span<const std::uint8_t> out(data_ + offset_, static_cast<std::size_t>(length));
    offset_ += length;
    return out;
}

void CanonicalReader::expectEnd() const {
    const std::uint64_t n = remaining();
    if (n != 0) {
        throw SerializationError("canonical stream has " + std::to_string(n) +
                                 (n == 1 ? " trailing byte" : " trailing bytes"));
    }
}

} // namespace tavro
