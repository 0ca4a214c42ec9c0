/*
 * Checks the maths that placing and drawing things rests on: orientations, transforms, matrices
 * and colour. Most tests work out a simple case by hand or go through a conversion and back, so
 * that a wrong sign, order or axis shows up as a changed number. Results are compared within a
 * small tolerance because sines and square roots do not come out exact.
 */
#include "Platform/World/LinearRgba.h"
#include "Platform/World/Matrix4.h"
#include "Platform/World/Rotation.h"
#include "Platform/World/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavro::platform {
namespace {

constexpr double kTolerance = 1e-9;

void expectNear(const Vector3& actual, const Vector3& expected, double tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// X is forward, Y right and Z up. Positive yaw turns forward towards +Y, positive pitch raises it
// towards +Z, and positive roll tips right down towards -Z. The last case combines two: yaw 90
// faces +Y, then pitch -45 splits that into (0, 0.707, -0.707).
TEST(Orientation, AxesFollowPitchYawAndRoll) {
    const double half = std::sqrt(0.5);
    struct Case {
        Orientation rotation;
        Vector3 forward;
        Vector3 right;
        Vector3 up;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {{0, -45, 0}, {half, -half, 0}, {half, half, 0}, {0, 0, 1}},
        {{90, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {{-90, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-45, 90, 0}, {0, half, -half}, {-1, 0, 0}, {0, half, half}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rotation.pitch << " " << c.rotation.yaw << " " << c.rotation.roll);
        expectNear(c.rotation.forward(), c.forward);
        expectNear(c.rotation.right(), c.right);
        expectNear(c.rotation.up(), c.up);
    }
}

TEST(Orientation, QuaternionRoundTripKeepsTheAngles) {
    const Orientation cases[] = {{-58, -35, 0}, {-55, -32, 0}, {30, 170, -20}, {0, -180, 0}, {89, 10, 5}};
    for (const Orientation& rotation : cases) {
        EXPECT_TRUE(rotation.toQuaternion().toOrientation().nearlyEquals(rotation, 1e-7))
            << rotation.pitch << " " << rotation.yaw << " " << rotation.roll;
    }
    // Whole turns are added or taken away: 190 - 360 = -170 and -540 + 360 = -180, which stays
    // negative.
    EXPECT_DOUBLE_EQ(wrapDegrees(190), -170);
    EXPECT_DOUBLE_EQ(wrapDegrees(-540), -180);
}

TEST(Transform, ChildWithinParentAndBack) {
    const Transform parent = Transform::at({100, 0, 50}, {0, 90, 0}, {2, 2, 2});
    const Transform child = Transform::at({10, 0, 0}, {0, 0, 0}, {1, 1, 3});
    const Transform world = child.within(parent);
    // Ten forward in a parent turned to face +Y and doubled in size: twenty along +Y.
    expectNear(world.location, {100, 20, 50});
    // Scales multiply axis by axis, so the child's 3 on z becomes 3 * 2 = 6.
    expectNear(world.scale, {2, 2, 6});
    EXPECT_TRUE(world.orientation().nearlyEquals({0, 90, 0}, 1e-9));
    EXPECT_TRUE(world.relativeTo(parent).nearlyEquals(child, 1e-9));
    expectNear(parent.inverseTransformPoint(parent.transformPoint({3, -4, 5})), {3, -4, 5});
}

TEST(Matrix4, FromTransformMatchesTheTransformAndInverts) {
    // Different scales on the axes, together with a rotation, show up a wrong order of scaling and
    // turning that an even scale would hide.
    const Transform transform = Transform::at({5, -7, 2}, {-30, 60, 10}, {1, 2, 0.5});
    const Matrix4 matrix = Matrix4::fromTransform(transform);
    const Vector3 point{3, 4, -5};
    expectNear(matrix.transformPoint(point), transform.transformPoint(point));
    expectNear(matrix.inverse().transformPoint(matrix.transformPoint(point)), point);
    const Matrix4 product = matrix * matrix.inverse();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(product.at(row, column), row == column ? 1.0 : 0.0, 1e-12);
        }
    }
    // Column-major: the translation is the last four elements' first three.
    EXPECT_EQ(matrix.elements()[12], 5);
    EXPECT_EQ(matrix.elements()[13], -7);
    EXPECT_EQ(matrix.elements()[14], 2);
    // An identity would give 1 here, so a default matrix must not be taken for one.
    EXPECT_EQ(Matrix4().inverse().at(0, 0), 0.0);
}

// The middle value follows the sRGB curve: ((0.5 + 0.055) / 1.055) ^ 2.4 = 0.214. Alpha is
// coverage and not light, so 0.25 passes through unchanged.
TEST(LinearRgba, SrgbChannelsDecodeToLinearLight) {
    const LinearRgba color = LinearRgba::fromSrgb(1.0f, 0.5f, 0.0f, 0.25f);
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_NEAR(color.g, 0.21404f, 1e-5);
    EXPECT_FLOAT_EQ(color.b, 0.0f);
    EXPECT_FLOAT_EQ(color.a, 0.25f);
}

} // namespace
} // namespace tavro::platform
