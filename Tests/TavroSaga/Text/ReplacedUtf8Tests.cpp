/*
 * Checks the repair of text that may not be valid UTF-8: well-formed sequences come back byte for
 * byte, and a byte that belongs to none is replaced on its own.
 */
#include "TavroSaga/Text/ReplacedUtf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

struct FCase {
    std::string Input;
    std::string Expected;
};

TEST(ReplacedUtf8, KeepsWellFormedTextAndReplacesEveryBadByte) {
    // U+FFFD in its three UTF-8 bytes. One stands for one bad byte, so the four-byte sequence
    // above U+10FFFF is expected to give four of them.
    const std::string R = "\xEF\xBF\xBD";
    const std::vector<FCase> Cases{
        {"", ""},
        {"Athens", "Athens"},
        {"Persépolis — \xF0\x9F\x8F\x9B", "Persépolis — \xF0\x9F\x8F\x9B"},
        {"a\xFFz", "a" + R + "z"},
        {"\xC3", R},                         // cut short
        {"\xC0\xAF", R + R},                 // overlong
        {"\xE0\x80\xAF", R + R + R},         // overlong three-byte form
        {"\xED\xA0\x80", R + R + R},         // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R}, // above U+10FFFF
        {"\xE2\x82x", R + R + "x"},          // a continuation missing
    };
    for (const FCase& Case : Cases) {
        EXPECT_EQ(ReplaceInvalidUtf8(Case.Input), Case.Expected) << Case.Input;
    }
}

} // namespace
} // namespace tavro::saga::test
