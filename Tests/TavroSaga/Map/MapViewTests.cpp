/*
 * Pins the angles of the map view and the two plane axes that follow from its yaw.
 */
#include "TavroSaga/Map/MapView.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

TEST(MapView, TheViewAndItsMapPlaneAxes) {
    EXPECT_EQ(MapViewRotation, (platform::Orientation{-58.0, -35.0, 0.0}));
    const platform::Vector3 forward = GetMapForwardAxis();
    const platform::Vector3 right = GetMapRightAxis();
    // At a yaw of -35 degrees forward is (cos -35, sin -35) and right is (-sin -35, cos -35); the
    // pitch plays no part.
    EXPECT_NEAR(forward.x, 0.8191520442889918, 1e-15);
    EXPECT_NEAR(forward.y, -0.573576436351046, 1e-15);
    EXPECT_NEAR(forward.z, 0.0, 1e-15);
    EXPECT_NEAR(right.x, 0.573576436351046, 1e-15);
    EXPECT_NEAR(right.y, 0.8191520442889918, 1e-15);
    EXPECT_NEAR(right.z, 0.0, 1e-15);
    EXPECT_EQ(GetMapForwardAxis(), forward);
}

} // namespace
} // namespace tavro::saga
