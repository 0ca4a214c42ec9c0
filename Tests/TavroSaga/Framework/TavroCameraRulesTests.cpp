/*
 * Checks the camera's arithmetic without a world or a pawn. A pan is axis value × arm length ×
 * 0.55 × seconds, turned to the camera's heading, so a longer arm pans faster. A zoom step changes
 * the arm by 650 per unit of axis value and holds it between 1200 and 13000.
 */
#include "TavroSaga/Framework/TavroCameraRules.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

// cos 35° and sin 35°: the camera looks 35° left of the world's X axis.
constexpr double Cos35 = 0.8191520442889918;
constexpr double Sin35 = 0.573576436351046;

// Forward is (cos, -sin) and right is (sin, cos), two unit vectors at right angles. The last case
// gives 13000 × 0.55 × 0.5 = 3575.
TEST(CameraRules, PanFollowsTheHeadingAtAFractionOfTheArmASecond) {
    struct Case {
        ETavroPanAxis Axis;
        double Value, Arm, Seconds;
        platform::Vector3 Expected;
    };
    // 3600 × 0.55 / 60 = 33 units for a full axis over one frame of 1/60 s.
    for (const Case& Each :
         {Case{ETavroPanAxis::Forward, 1.0, 3600, 1.0 / 60, {33 * Cos35, -33 * Sin35, 0}},
          Case{ETavroPanAxis::Right, 1.0, 3600, 1.0 / 60, {33 * Sin35, 33 * Cos35, 0}},
          Case{ETavroPanAxis::Forward, -0.5, 3600, 1.0 / 60, {-16.5 * Cos35, 16.5 * Sin35, 0}},
          Case{ETavroPanAxis::Right, 1.0, 13000, 0.5, {3575 * Sin35, 3575 * Cos35, 0}}}) {
        const std::optional<platform::Vector3> Offset =
            PanOffset(Each.Axis, Each.Value, Each.Arm, Each.Seconds);
        ASSERT_TRUE(Offset.has_value());
        EXPECT_TRUE(Offset->nearlyEquals(Each.Expected, 1e-9))
            << Offset->x << ", " << Offset->y << ", " << Offset->z;
    }
}

// The limit itself counts as nothing: 1e-8 yields no offset and leaves the arm exactly as it was,
// while 2e-8 already acts.
TEST(CameraRules, TinyAxisValuesMoveNothing) {
    for (const double Value : {0.0, 1e-8, -1e-8, 5e-9}) {
        EXPECT_FALSE(PanOffset(ETavroPanAxis::Forward, Value, 3600, 1.0 / 60).has_value()) << Value;
        EXPECT_EQ(ZoomedArmLength(3600, Value), 3600) << Value;
    }
    EXPECT_TRUE(PanOffset(ETavroPanAxis::Right, 2e-8, 3600, 1.0 / 60).has_value());
    EXPECT_NE(ZoomedArmLength(3600, -2e-8), 3600);
}

TEST(CameraRules, ZoomStepsTheArmWithinItsBounds) {
    struct Case {
        double Arm, Value, Expected;
    };
    // A positive value shortens the arm: 3600 - 650 = 2950, and half a step from 5000 gives 4675.
    // 1250 - 650 = 600 is raised to 1200, and 12800 + 650 = 13450 is cut to 13000.
    for (const Case& Each :
         {Case{3600, 1, 2950}, Case{3600, -1, 4250}, Case{1250, 1, 1200}, Case{12800, -1, 13000},
          Case{1200, 3, 1200}, Case{13000, -0.5, 13000}, Case{5000, 0.5, 4675}}) {
        EXPECT_EQ(ZoomedArmLength(Each.Arm, Each.Value), Each.Expected) << Each.Arm << " " << Each.Value;
    }
}

} // namespace
} // namespace tavro::saga
