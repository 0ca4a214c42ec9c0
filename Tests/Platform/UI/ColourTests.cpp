/*
 * Checks the step from 8-bit sRGB to linear colour and the channel-by-channel product of two
 * colours.
 */
#include "Platform/UI/UiColour.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

struct SrgbCase {
    std::uint8_t red, green, blue;
    float linearRed, linearGreen, linearBlue;
};

TEST(ColourTest, EightBitSrgbBecomesLinear) {
    // For example 128 / 255 is 0.502, and ((0.502 + 0.055) / 1.055) to the power 2.4 is 0.2159.
    // The tolerance is half a unit of the fourth decimal, to which the table is rounded.
    const SrgbCase cases[] = {
        {242, 235, 220, 0.8879f, 0.8308f, 0.7157f},
        {24, 39, 53, 0.0091f, 0.0203f, 0.0356f},
        {0, 128, 255, 0.0f, 0.2159f, 1.0f},
    };
    for (const SrgbCase& entry : cases) {
        const UiColour colour = UiColour::fromSrgb8(entry.red, entry.green, entry.blue);
        EXPECT_NEAR(colour.r, entry.linearRed, 0.00005f);
        EXPECT_NEAR(colour.g, entry.linearGreen, 0.00005f);
        EXPECT_NEAR(colour.b, entry.linearBlue, 0.00005f);
        EXPECT_EQ(colour.a, 1);
    }
}

TEST(ColourTest, ATintMultipliesEveryChannelAlphaIncluded) {
    EXPECT_EQ((UiColour{0.5f, 1, 0.25f, 1} * UiColour{1, 0.5f, 1, 0.5f}),
              (UiColour{0.5f, 0.5f, 0.25f, 0.5f}));
}

} // namespace
} // namespace tavro::platform
