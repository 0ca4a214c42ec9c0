/*
 * Checks the map plane geometry in both directions: where a view ray meets the ground at height
 * zero, and which hex a ground point belongs to. Hex centres are mapped to points and back, and
 * points near the sides and corners show where one hex ends.
 */
#include "TavroSaga/Controller/TavroMapPlane.h"
#include "TavroSaga/Geometry/HexLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavro::saga {
namespace {

platform::Vector3 CentreOf(tavro::HexCoord Hex) {
    const MapPlaneVector Centre = HexCentreOnPlane(Hex);
    return {Centre.x, Centre.y, 0.0};
}

TEST(MapPlane, ARayMeetsTheGroundOnlyWhenItHeadsForIt) {
    // Makes the slanted direction one unit long. Falling at 45 degrees from height 1000, the ray
    // lands 1000 along x.
    const double Down45 = std::sqrt(0.5);
    struct Case {
        platform::Ray Ray;
        std::optional<platform::Vector3> Expected;
    };
    for (const Case& Each : {
             Case{{{0, 0, 1000}, {Down45, 0, -Down45}}, platform::Vector3{1000, 0, 0}},
             Case{{{50, -20, 300}, {0, 0, -1}}, platform::Vector3{50, -20, 0}},
             Case{{{0, 0, 1000}, {Down45, 0, Down45}}, std::nullopt},     // above the horizon
             Case{{{0, 0, 1000}, {1, 0, 0}}, std::nullopt},               // along the plane
             Case{{{0, 0, 1000}, {1, 0, -1e-9}}, std::nullopt},           // grazing
             Case{{{0, 0, -100}, {0, 0, 1}}, platform::Vector3{0, 0, 0}}, // from below, heading up to it
         }) {
        const std::optional<platform::Vector3> Point = RayOntoMapPlane(Each.Ray);
        // ASSERT, so that Expected is read below only when both sides hold a point.
        ASSERT_EQ(Point.has_value(), Each.Expected.has_value());
        if (Point) {
            EXPECT_TRUE(Point->nearlyEquals(*Each.Expected, 1e-9)) << Point->x << ", " << Point->y;
        }
    }
}

TEST(MapPlane, EveryHexCentreMapsBackToItsHex) {
    for (std::int32_t Q = -30; Q <= 30; ++Q) {
        for (std::int32_t R = -30; R <= 30; ++R) {
            const tavro::HexCoord Hex{Q, R};
            ASSERT_EQ(HexUnderMapPoint(CentreOf(Hex)), Hex) << Q << ", " << R;
        }
    }
}

TEST(MapPlane, PointsInsideAHexBelongToIt) {
    // A hex is 100 from its centre to a corner and 86.6 to the middle of a side.
    const platform::Vector3 Centre = CentreOf({2, -1});
    // Two columns right and half a column back for the row: 346.41 - 86.60 = 259.81.
    EXPECT_EQ(Centre, (platform::Vector3{2 * 173.20508075688772 - 86.60254037844386, -150, 0}));
    for (const platform::Vector3 Offset : {platform::Vector3{80, 0, 0}, platform::Vector3{-80, 0, 0},
                                           platform::Vector3{0, 95, 0}, platform::Vector3{0, -95, 0}}) {
        EXPECT_EQ(HexUnderMapPoint(Centre + Offset), (tavro::HexCoord{2, -1}))
            << Offset.x << ", " << Offset.y;
    }
    // 95 along x passes the side at 86.6, so the neighbour with q one higher takes the point,
    // though 95 along y stayed inside.
    EXPECT_EQ(HexUnderMapPoint(Centre + platform::Vector3{95, 0, 0}), (tavro::HexCoord{3, -1}));
}

} // namespace
} // namespace tavro::saga
