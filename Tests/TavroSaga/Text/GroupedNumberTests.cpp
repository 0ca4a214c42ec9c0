/*
 * Checks the comma grouping of unsigned whole numbers against a table that runs from zero to the
 * largest 64-bit value and includes 999 and 1000, the two sides of the first comma.
 */
#include "TavroSaga/Text/GroupedNumber.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

TEST(GroupedNumber, GroupsThousandsWithCommas) {
    const std::pair<std::uint64_t, const char*> Cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {18446744073709551615ull, "18,446,744,073,709,551,615"},
    };
    for (const auto& [Value, Text] : Cases) {
        EXPECT_EQ(FormatGroupedNumber(Value), Text);
    }
}

} // namespace
} // namespace tavro::saga
