/*
 * Does range-checked 32.32 arithmetic on raw 64-bit integers. Ratios and products are worked on
 * unsigned magnitudes in 128 bits with the sign carried apart, and both end in divideRounded,
 * which rounds and checks the range. Sums and differences are tested beforehand, since signed
 * overflow is undefined.
 */
#include "Foundation/Fixed.h"

#include <limits>
#include <stdexcept>

namespace tavro {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::uint64_t magnitude(std::int64_t v) {
    // Negating as unsigned yields 2^63 for kMin, whose signed negation would overflow.
    return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

[[noreturn]] void outOfRange() {
    throw std::overflow_error("fixed result is out of range");
}

} // namespace

Fixed Fixed::fromInteger(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw std::overflow_error("fixed integer is out of range");
    }
    return fromRaw(static_cast<std::int64_t>(static_cast<std::uint64_t>(value) << 32));
}

Fixed Fixed::divideRounded(unsigned __int128 dividend, std::uint64_t divisor, bool negative) {
    const unsigned __int128 quotient = dividend / divisor;
    const unsigned __int128 remainder = dividend % divisor;
    if (quotient >> 64) {
        outOfRange();
    }
    std::uint64_t q = static_cast<std::uint64_t>(quotient);
    // The negative side reaches one further: a magnitude of 2^63 fits only with a minus sign.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(kMax);
    if (q > limit) {
        outOfRange();
    }
    // Half the divisor or more rounds the magnitude up, so 2.5 raw units become 3 and -2.5 become
    // -3. The limit is tested first because this step could pass it.
    if (remainder * 2 >= divisor) {
        if (q == limit) {
            outOfRange();
        }
        ++q;
    }
    if (q == 0) {
        return fromRaw(0);
    }
    return fromRaw(negative ? static_cast<std::int64_t>(std::uint64_t{0} - q) : static_cast<std::int64_t>(q));
}

Fixed Fixed::fromRatio(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) {
        throw std::invalid_argument("fixed rational denominator is zero");
    }
    // The shift puts the numerator in raw units: 1/3 becomes 2^32 / 3, rounded to 1431655765.
    const unsigned __int128 n = static_cast<unsigned __int128>(magnitude(numerator)) << 32;
    return divideRounded(n, magnitude(denominator), (numerator < 0) != (denominator < 0));
}

Fixed Fixed::add(Fixed a, Fixed b) {
    // The limit is moved by b towards zero, so the test itself cannot overflow.
    if ((b.raw_ > 0 && a.raw_ > kMax - b.raw_) || (b.raw_ < 0 && a.raw_ < kMin - b.raw_)) {
        throw std::overflow_error("fixed addition is out of range");
    }
    return fromRaw(a.raw_ + b.raw_);
}

Fixed Fixed::subtract(Fixed a, Fixed b) {
    if ((b.raw_ > 0 && a.raw_ < kMin + b.raw_) || (b.raw_ < 0 && a.raw_ > kMax + b.raw_)) {
        throw std::overflow_error("fixed subtraction is out of range");
    }
    return fromRaw(a.raw_ - b.raw_);
}

Fixed Fixed::negate(Fixed a) {
    if (a.raw_ == kMin) {
        throw std::overflow_error("fixed negation is out of range");
    }
    return fromRaw(-a.raw_);
}

Fixed Fixed::multiply(Fixed a, Fixed b) {
    const unsigned __int128 product =
        static_cast<unsigned __int128>(magnitude(a.raw_)) * static_cast<unsigned __int128>(magnitude(b.raw_));
    // A product of two raws has 64 fraction bits; dividing by 2^32 leaves 32.
    return divideRounded(product, std::uint64_t{1} << 32, (a.raw_ < 0) != (b.raw_ < 0));
}

} // namespace tavro
