/*
 * Checks how gold amounts are written: plain figures carry commas between groups of three digits,
 * and changes also carry a sign, with zero shown as +0.
 */
#include "TavroSaga/Text/GoldFigures.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

TEST(GoldFigures, GroupTheirThousandsAndSignTheirChanges) {
    EXPECT_EQ(FormatGold(0), "0");
    EXPECT_EQ(FormatGold(999), "999");
    EXPECT_EQ(FormatGold(1234), "1,234");
    EXPECT_EQ(FormatGoldChange(0), "+0");
    EXPECT_EQ(FormatGoldChange(1234), "+1,234");
    EXPECT_EQ(FormatGoldChange(1234, ETavroGoldFlow::Outlay), "-1,234");
    // The largest unsigned 64-bit amount keeps all its digits behind the minus sign.
    EXPECT_EQ(FormatGoldChange(18446744073709551615ull, ETavroGoldFlow::Outlay),
              "-18,446,744,073,709,551,615");
}

} // namespace
} // namespace tavro::saga
