/*
 * Checks the link class of unit kinds 0 to 11 and the tile limits of three classes.
 */
#include "TavroSaga/Research/TavroUnitLinkClass.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

TEST(UnitLinkClass, KindsFallIntoFrontlineOrSupportWithShipsApart) {
    // Indexed by kind: the naval kinds 3 and 4 have classes of their own, 5 and 6.
    const std::uint8_t Expected[] = {0, 1, 2, 5, 6, 1, 1, 2, 2, 2, 2, 0};
    for (std::uint8_t Kind = 0; Kind <= 11; ++Kind) {
        EXPECT_EQ(UnitLinkClass(Kind), Expected[Kind]) << int(Kind);
        EXPECT_EQ(IsNavalUnitType(Kind), Kind == 3 || Kind == 4) << int(Kind);
    }
    EXPECT_EQ(LinkClassTileLimit(UnitLinkClass(3)), 3u);
    EXPECT_EQ(LinkClassTileLimit(UnitLinkClass(2)), 2u);
    EXPECT_EQ(LinkClassTileLimit(0), 0u);
}

} // namespace
} // namespace tavro::saga
