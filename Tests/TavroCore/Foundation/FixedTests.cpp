/*
 * Pins the arithmetic of Fixed, a signed 64-bit raw value that counts steps of 1/2^32. The tests
 * build values from ratios, integers or raw numbers, run one operation and compare raw results,
 * since a rounding error of one step would vanish in a coarser comparison. Cases sit at the ends
 * of the range, where a result must either be exact or throw with a fixed message. The canonical
 * form is checked by a round trip through the writer and reader.
 */
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/Fixed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavro::test {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The expected exception type is a template argument, so a different type passes through uncaught
// and fails the test even if its message matches.
template <typename E> std::string failureOf(auto&& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    }
    return "<no error>";
}

TEST(Fixed, FromRatioRoundsHalfAwayFromZero) {
    struct Case {
        std::int64_t p, q, raw;
    };
    // Raw results are p * 2^32 / q, rounded to the nearest step: 2/3 gives 2863311530.67 and
    // becomes 2863311531, and -2/3 mirrors it. For kMin over kMin the scaled numerator no longer
    // fits 64 bits, yet the quotient is exactly one.
    const std::vector<Case> cases = {
        {1, 3, 1431655765},           {2, 3, 2863311531},
        {1, -3, -1431655765},         {-1, 2, -2147483648},
        {1, 256, 16777216},           {1, 5, 858993459},
        {-2, 3, -2863311531},         {0, -7, 0},
        {-2147483648, 1, kMin},       {7, 1, 7 * Fixed::kOneRaw},
        {kMin, kMin, Fixed::kOneRaw},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fixed::fromRatio(c.p, c.q).raw(), c.raw) << c.p << "/" << c.q;
    }
}

TEST(Fixed, FromRatioFailures) {
    EXPECT_EQ(failureOf<std::invalid_argument>([] { Fixed::fromRatio(1, 0); }),
              "fixed rational denominator is zero");
    // The integer part runs from -2147483648 to 2147483647, so the first two pairs lie one past
    // each end. The last pair would be +2^63, one more than kMax.
    for (const auto& [p, q] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {2147483648, 1}, {-2147483649, 1}, {kMax, 1}, {kMin, 1}, {kMin, -1}}) {
        EXPECT_EQ(failureOf<std::overflow_error>([&] { Fixed::fromRatio(p, q); }),
                  "fixed result is out of range")
            << p << "/" << q;
    }
}

TEST(Fixed, MultiplyRoundsToTheNearestStep) {
    struct Case {
        std::int64_t a, b, raw;
    };
    // This raw value is 0.5, which turns raw 1 and raw 3 into exact ties: 0.5 rounds to 1, 1.5 to
    // 2 and -0.5 to -1, away from zero. One step less, half - 1, falls below the tie and gives 0.
    const std::int64_t half = std::int64_t{1} << 31;
    const std::vector<Case> cases = {
        {1, half, 1},
        {-1, half, -1},
        {1, half - 1, 0},
        {3, half, 2},
        {Fixed::kOneRaw, kMin, kMin},
        {-Fixed::kOneRaw, kMax, -kMax},
        {3 * Fixed::kOneRaw, -2 * Fixed::kOneRaw, -6 * Fixed::kOneRaw},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fixed::multiply(Fixed::fromRaw(c.a), Fixed::fromRaw(c.b)).raw(), c.raw)
            << c.a << "*" << c.b;
    }
    // Minus one times the minimum is 2^63, which has no positive counterpart in the raw range; the
    // table above shows that plus one times the minimum fits.
    EXPECT_EQ(failureOf<std::overflow_error>(
                  [] { Fixed::multiply(Fixed::fromRaw(-Fixed::kOneRaw), Fixed::fromRaw(kMin)); }),
              "fixed result is out of range");
    EXPECT_EQ(failureOf<std::overflow_error>(
                  [] { Fixed::multiply(Fixed::fromInteger(65536), Fixed::fromInteger(65536)); }),
              "fixed result is out of range");
    // (2^64 - 1) * 2^31 / 2^32 is 2^63 - 1/2: the quotient fits, rounding it up does not.
    const Fixed a = Fixed::fromRaw((std::int64_t{1} << 31) * 65535);
    // The factors are chosen so that 65535 * 65537 is 2^32 - 1, and 4294967297 is 2^32 + 1;
    // multiplied they give the 2^64 - 1 needed for the tie at the very edge.
    const Fixed b = Fixed::fromRaw(std::int64_t{65537} * 4294967297);
    EXPECT_EQ(failureOf<std::overflow_error>([&] { Fixed::multiply(a, b); }), "fixed result is out of range");
    // With the sign flipped the same tie rounds away from zero to -2^63, which does fit, so the
    // range check must depend on the sign and come after rounding.
    EXPECT_EQ(Fixed::multiply(Fixed::negate(a), b).raw(), kMin);
}

TEST(Fixed, IntegersAndFloor) {
    EXPECT_EQ(Fixed::fromInteger(2147483647).raw(), std::int64_t{2147483647} << 32);
    EXPECT_EQ(Fixed::fromInteger(-2147483648).raw(), kMin);
    EXPECT_EQ(failureOf<std::overflow_error>([] { Fixed::fromInteger(2147483648); }),
              "fixed integer is out of range");
    EXPECT_EQ(failureOf<std::overflow_error>([] { Fixed::fromInteger(-2147483649); }),
              "fixed integer is out of range");
    struct Case {
        std::int64_t raw, floor;
    };
    // Floor goes toward negative infinity, not toward zero: raw -1 is a tiny negative fraction and
    // gives -1, while raw 2^32 - 1 lies just below one and gives 0.
    for (const Case c : std::vector<Case>{{-1, -1},
                                          {(std::int64_t{1} << 32) - 1, 0},
                                          {-(std::int64_t{1} << 32), -1},
                                          {kMin, -2147483648},
                                          {kMax, 2147483647},
                                          {0, 0}}) {
        EXPECT_EQ(Fixed::floorToInteger(Fixed::fromRaw(c.raw)), c.floor) << c.raw;
    }
}

TEST(Fixed, AdditionSubtractionAndNegationAreChecked) {
    const Fixed max = Fixed::fromRaw(kMax);
    const Fixed min = Fixed::fromRaw(kMin);
    const Fixed one = Fixed::fromRaw(1);
    EXPECT_EQ(Fixed::add(Fixed::fromRaw(kMax - 1), one).raw(), kMax);
    EXPECT_EQ(failureOf<std::overflow_error>([&] { Fixed::add(max, one); }),
              "fixed addition is out of range");
    EXPECT_EQ(failureOf<std::overflow_error>([&] { Fixed::add(min, Fixed::fromRaw(-1)); }),
              "fixed addition is out of range");
    // The range is lopsided by one step: -1 - kMax lands exactly on kMin, while 0 - kMin would
    // need kMax + 1 and must throw.
    EXPECT_EQ(Fixed::subtract(Fixed::fromRaw(-1), max).raw(), kMin);
    EXPECT_EQ(failureOf<std::overflow_error>([&] { Fixed::subtract(min, one); }),
              "fixed subtraction is out of range");
    EXPECT_EQ(failureOf<std::overflow_error>([&] { Fixed::subtract(Fixed::fromRaw(0), min); }),
              "fixed subtraction is out of range");
    EXPECT_EQ(Fixed::negate(max).raw(), -kMax);
    EXPECT_EQ(failureOf<std::overflow_error>([&] { Fixed::negate(min); }), "fixed negation is out of range");
}

TEST(Fixed, CanonicalRoundTripKeepsEveryBit) {
    for (const std::int64_t raw : {std::int64_t{0}, std::int64_t{-1}, kMin, kMax, std::int64_t{-536870912}}) {
        CanonicalWriter w;
        Fixed::writeCanonical(Fixed::fromRaw(raw), w);
        ASSERT_EQ(w.size(), 8u);
        CanonicalReader r(w.bytes());
        EXPECT_EQ(Fixed::readCanonical(r, "surface elevation").raw(), raw);
        // Not wrapped in an expectation: if readCanonical left bytes behind, the exception thrown
        // here would fail the test.
        r.expectEnd();
    }
}

TEST(Fixed, OrderingFollowsRawValues) {
    EXPECT_LT(Fixed::fromRaw(-1), Fixed::fromRaw(0));
    EXPECT_GT(Fixed::fromRatio(2, 3), Fixed::fromRatio(1, 2));
    EXPECT_EQ(Fixed::fromRatio(1, 2), Fixed::fromRaw(std::int64_t{1} << 31));
}

} // namespace
} // namespace tavro::test
