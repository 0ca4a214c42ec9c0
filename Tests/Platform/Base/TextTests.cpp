/*
 * Checks formatting and the handling of UTF-8 text. Formatting takes a printf-style pattern with
 * typed arguments, and its results are compared with what snprintf prints; where an argument and
 * its conversion disagree, an error comes back instead of text. The text helpers are tried at the
 * places where characters, surrogate pairs and number limits make an easy answer wrong.
 */
#include "Platform/Base/TextFormat.h"
#include "Platform/Base/Utf8Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>

namespace tavro::platform {
namespace {

// The argument types must match the pattern exactly, as snprintf cannot check them. The result is
// cut at 255 characters, so a longer pattern would need a larger buffer.
template <typename... Values> std::string reference(const char* pattern, Values... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

TEST(TextFormat, MatchesSnprintfForEveryPatternTheGameUses) {
    struct Case {
        Outcome<std::string> formatted;
        std::string expected;
    };
    // The values sit where a wrong width or sign shows: 4000000000 is above the largest signed
    // 32-bit number, and the 64-bit ones are the largest unsigned and the smallest signed value.
    const std::int32_t i32 = -42;
    const std::uint32_t u32 = 4000000000u;
    const std::uint64_t u64 = 18446744073709551615ull;
    const std::int64_t i64 = std::numeric_limits<std::int64_t>::min();
    // 2.25 and 99.5 are exact in binary, so rounding them here is a true tie and must go the way
    // the C library goes. The patterns with %ld and %lu are compared with %lld and %llu, because
    // the size of long depends on the platform while the arguments are 64-bit.
    const Case cases[] = {
        {formatText("%s founded", {"Athens"}), reference("%s founded", "Athens")},
        {formatText("%d", {i32}), reference("%d", i32)},
        {formatText("%+d", {std::int32_t{7}}), reference("%+d", 7)},
        {formatText("%+d", {std::int32_t{-7}}), reference("%+d", -7)},
        {formatText("%+d", {std::int32_t{0}}), reference("%+d", 0)},
        {formatText("%u", {u32}), reference("%u", u32)},
        {formatText("%llu", {u64}), reference("%llu", static_cast<unsigned long long>(u64))},
        {formatText("%lld", {i64}), reference("%lld", static_cast<long long>(i64))},
        {formatText("%016llX", {std::uint64_t{0xABCDEF12345}}), reference("%016llX", 0xABCDEF12345ull)},
        {formatText("%016llX", {u64}), reference("%016llX", static_cast<unsigned long long>(u64))},
        {formatText("%.1f", {2.25}), reference("%.1f", 2.25)},
        {formatText("%.2f", {-0.005}), reference("%.2f", -0.005)},
        {formatText("%.0f%%", {99.5}), reference("%.0f%%", 99.5)},
        {formatText("Turn %d · %s — %u → %llu", {std::int32_t{3}, "Sparta", 5u, std::uint64_t{6}}),
         reference("Turn %d · %s — %u → %llu", 3, "Sparta", 5u, 6ull)},
        {formatText("100%% done", {}), "100% done"},
        {formatText("%-6s|%.2s|%4s", {"ab", "xyz", "q"}), reference("%-6s|%.2s|%4s", "ab", "xyz", "q")},
        {formatText("%i %ld %lu %x", {std::int32_t{-5}, std::int64_t{-6}, std::uint64_t{7}, 255u}),
         reference("%i %lld %llu %x", -5, -6ll, 7ull, 255u)},
        {formatText("%d|%u", {std::numeric_limits<std::int32_t>::min(), 0u}),
         reference("%d|%u", std::numeric_limits<std::int32_t>::min(), 0u)},
    };
    for (const Case& c : cases) {
        // The value is only there on success, so a failure ends the test with its message before
        // the value is read.
        ASSERT_TRUE(c.formatted) << c.formatted.failure().message;
        EXPECT_EQ(c.formatted.value(), c.expected);
    }
}

TEST(TextFormat, RefusesAnArgumentThatDoesNotFitItsConversion) {
    // The type decides and not the value: an unsigned 1 would fit %d but is still refused. Too few
    // arguments, too many, the conversion %n and a lone percent sign are errors as well.
    const Outcome<std::string> cases[] = {
        formatText("%d", {std::uint32_t{1}}),
        formatText("%d", {std::int64_t{1}}),
        formatText("%llu", {std::uint32_t{1}}),
        formatText("%s", {std::int32_t{1}}),
        formatText("%.1f", {std::int32_t{1}}),
        formatText("%d %d", {std::int32_t{1}}),
        formatText("%d", {std::int32_t{1}, std::int32_t{2}}),
        formatText("%n", {std::int32_t{1}}),
        formatText("%", {}),
    };
    for (const Outcome<std::string>& c : cases) {
        EXPECT_FALSE(c);
    }
    EXPECT_NE(
        formatText("%d", {"text"}).failure().message.find("wants a 32-bit signed integer but was given text"),
        std::string::npos);
}

TEST(TextFormat, AUsersTextIsAnArgumentAndNeverInterpreted) {
    // The argument is copied into the result without being scanned for conversions, so its percent
    // signs come out unchanged.
    Outcome<std::string> out = formatText("Saved \"%s\"", {"100%s %n %d"});
    ASSERT_TRUE(out);
    EXPECT_EQ(out.value(), "Saved \"100%s %n %d\"");

    // Text read from a file may hold a NUL byte; it is not where the argument ends.
    const std::string withNul("before\0after", 12);
    // The string is 12 bytes with the NUL in the middle. "pad" after it is still padded to a width
    // of 8 with five spaces.
    Outcome<std::string> whole = formatText("[%s] [%8s]", {withNul, "pad"});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole.value(), "[" + withNul + "] [     pad]");
}

TEST(Utf8Text, CutsNeverSplitACharacterOrASurrogatePair) {
    // The text has 12 bytes: characters of 1, 2, 1, 3, 1 and 4. The literals are split because b
    // and c are hexadecimal digits and would be taken into the escape before them.
    const std::string text = "a\xC2\xB7"
                             "b\xE2\x80\x94"
                             "c\xF0\x9F\x8F\x9B"; // a·b—c🏛
    // Two bytes hold "a" and half of the next character, so the cut falls back to one byte.
    EXPECT_EQ(cutToBytes(text, 2), "a");
    EXPECT_EQ(cutToBytes(text, 3), "a\xC2\xB7");
    EXPECT_EQ(cutToBytes(text, 6), "a\xC2\xB7"
                                   "b");
    EXPECT_EQ(cutToBytes(text, 7), "a\xC2\xB7"
                                   "b\xE2\x80\x94");
    // Byte 11 lies inside the last character, which takes bytes 9 to 12, so all of it goes.
    EXPECT_EQ(cutToBytes(text, 11), "a\xC2\xB7"
                                    "b\xE2\x80\x94"
                                    "c");
    EXPECT_EQ(cutToBytes(text, 100), text);
    // Five characters take one UTF-16 unit each and the last takes a surrogate pair, which makes
    // seven.
    EXPECT_EQ(utf16Length(text), 7u);
    EXPECT_EQ(cutToUtf16Units(text, 5), "a\xC2\xB7"
                                        "b\xE2\x80\x94"
                                        "c");
    // The sixth unit would be half of the pair, so a limit of 6 gives the same text as 5.
    EXPECT_EQ(cutToUtf16Units(text, 6), "a\xC2\xB7"
                                        "b\xE2\x80\x94"
                                        "c");
    EXPECT_EQ(cutToUtf16Units(text, 7), text);
    EXPECT_EQ(cutToUtf16Units(text, 0), "");
}

TEST(Utf8Text, ComparesIgnoringAsciiCaseTrimsAndGroupsThousands) {
    EXPECT_TRUE(equalsIgnoringAsciiCase("NoStudioIntro", "nostudiointro"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("abc", "abd"));
    EXPECT_TRUE(startsWithIgnoringAsciiCase("CAMPAIGN-x", "campaign-"));
    EXPECT_TRUE(containsIgnoringAsciiCase("The Hoplite Line", "hoplite"));
    EXPECT_FALSE(containsIgnoringAsciiCase("Athens", "sparta"));
    EXPECT_EQ(trimmed(" \t value \r\n"), "value");
    EXPECT_EQ(groupThousands(std::int64_t{0}), "0");
    EXPECT_EQ(groupThousands(std::int64_t{999}), "999");
    EXPECT_EQ(groupThousands(std::int64_t{1234}), "1,234");
    // Groups are counted from the right, so the first may be shorter, and the sign is not counted
    // as a digit.
    EXPECT_EQ(groupThousands(std::int64_t{-1234567}), "-1,234,567");
    // This value has no positive counterpart in 64 signed bits, so its digits cannot be found by
    // simply negating it.
    EXPECT_EQ(groupThousands(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(groupThousands(std::numeric_limits<std::uint64_t>::max()), "18,446,744,073,709,551,615");
}

} // namespace
} // namespace tavro::platform
