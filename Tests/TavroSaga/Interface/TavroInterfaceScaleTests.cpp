/*
 * Checks the interface scale, the shorter window side divided by 1080 with a floor at 576, and the
 * fallback to 1 for windows without a usable size.
 */
#include "TavroSaga/Interface/TavroInterfaceScale.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavro::saga {
namespace {

TEST(TavroInterfaceScale, FollowsTheShorterSideWithAFloorBelowTheSmallestFittedWindow) {
    struct Case {
        float Width, Height, Scale;
    };
    // 720 x 1280 gives 720 / 1080 = 2 / 3, and 900 x 560 is raised to 576 / 1080.
    const Case Cases[] = {
        {1920, 1080, 1.0f},        {1280, 720, 2.0f / 3},      {2560, 1440, 4.0f / 3},
        {3840, 2160, 2.0f},        {1024, 576, 576.0f / 1080}, {900, 560, 576.0f / 1080},
        {800, 450, 576.0f / 1080}, {720, 1280, 2.0f / 3},      {1080, 1080, 1.0f},
    };
    for (const Case& C : Cases) {
        EXPECT_FLOAT_EQ(FTavroInterfaceScale::ForWindow(C.Width, C.Height), C.Scale)
            << C.Width << " x " << C.Height;
    }
}

TEST(TavroInterfaceScale, AWindowWithNoSizeKeepsScaleOne) {
    // Zero must not reach the floor, which would give 0.533.
    EXPECT_EQ(FTavroInterfaceScale::ForWindow(0, 0), 1);
    EXPECT_EQ(FTavroInterfaceScale::ForWindow(std::numeric_limits<float>::quiet_NaN(), 720), 1);
}

} // namespace
} // namespace tavro::saga
