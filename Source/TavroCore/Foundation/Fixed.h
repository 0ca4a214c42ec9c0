#pragma once

#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"

#include <compare>
#include <cstdint>
#include <string_view>

namespace tavro {

// Signed 32.32 fixed point: raw / 2^32. Every operation checks its range and throws rather than wrap.
class Fixed {
public:
    static constexpr std::int64_t kOneRaw = std::int64_t{1} << 32;

    constexpr Fixed() = default;
    static constexpr Fixed fromRaw(std::int64_t raw) {
        Fixed f;
        f.raw_ = raw;
        return f;
    }
    constexpr std::int64_t raw() const { return raw_; }

    static Fixed fromInteger(std::int64_t value);
    static Fixed fromRatio(std::int64_t numerator, std::int64_t denominator);
    static Fixed add(Fixed a, Fixed b);
    static Fixed subtract(Fixed a, Fixed b);
    static Fixed negate(Fixed a);
    static Fixed multiply(Fixed a, Fixed b);
    static std::int64_t floorToInteger(Fixed a) { return a.raw_ >> 32; }

    // Divides a 128-bit magnitude by a 64-bit one, rounding half away from zero.
    static Fixed divideRounded(unsigned __int128 dividend, std::uint64_t divisor, bool negative);

    // The raw bits as one u64; every bit pattern is a valid Fixed.
    static void writeCanonical(Fixed value, CanonicalWriter& writer) {
        writer.writeU64(static_cast<std::uint64_t>(value.raw_));
    }
    static Fixed readCanonical(CanonicalReader& reader, std::string_view label) {
        return fromRaw(static_cast<std::int64_t>(reader.readU64(label)));
    }

    friend constexpr bool operator==(Fixed, Fixed) = default;
    friend constexpr std::strong_ordering operator<=>(Fixed a, Fixed b) { return a.raw_ <=> b.raw_; }

    friend Fixed operator+(Fixed a, Fixed b) { return add(a, b); }
    friend Fixed operator-(Fixed a, Fixed b) { return subtract(a, b); }
    friend Fixed operator-(Fixed a) { return negate(a); }
    friend Fixed operator*(Fixed a, Fixed b) { return multiply(a, b); }

private:
    std::int64_t raw_ = 0;
};

} // namespace tavro
