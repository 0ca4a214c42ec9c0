/*
 * Works out how markers, bars and badges are turned towards the map view, how large they may be
 * and how they are tinted. The view-facing rotations start from MapViewRotation: viewAxis carries
 * a view axis into the world, and fromBasis packs three such axes into one quaternion.
 * FitMarkerTransform then takes a finished rotation, because the size it limits is that of the
 * mesh after turning.
 */
#include "TavroSaga/Map/MarkerShapes.h"

#include "TavroSaga/Map/MapView.h"

#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/StaticMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tavro::saga {
namespace {

constexpr double kMarkerLimit = 180.0;
constexpr std::uint8_t kPersianCivilization = 2;

platform::Vector3 viewAxis(const platform::Vector3& axis) {
    return MapViewRotation.toQuaternion().rotate(axis);
}

// The rotation that takes the unit axes to the three orthonormal columns.
platform::Quaternion fromBasis(const platform::Vector3& x, const platform::Vector3& y,
                               const platform::Vector3& z) {
    // The columns must be right-handed, as a mirrored set is no rotation. With a positive trace w
    // is large enough to divide by; otherwise the largest diagonal entry picks the component to
    // solve first, which keeps the divisor away from zero. A half turn about x has trace -1, so s
    // is 4, x is 1 and w is 0.
    const double trace = x.x + y.y + z.z;
    platform::Quaternion q;
    if (trace > 0.0) {
        const double s = 0.5 / std::sqrt(trace + 1.0);
        q.w = 0.25 / s;
        q.x = (y.z - z.y) * s;
        q.y = (z.x - x.z) * s;
        q.z = (x.y - y.x) * s;
    } else if (x.x > y.y && x.x > z.z) {
        const double s = 2.0 * std::sqrt(1.0 + x.x - y.y - z.z);
        q.w = (y.z - z.y) / s;
        q.x = 0.25 * s;
        q.y = (y.x + x.y) / s;
        q.z = (z.x + x.z) / s;
    } else if (y.y > z.z) {
        const double s = 2.0 * std::sqrt(1.0 + y.y - x.x - z.z);
        q.w = (z.x - x.z) / s;
        q.x = (y.x + x.y) / s;
        q.y = 0.25 * s;
        q.z = (z.y + y.z) / s;
    } else {
        const double s = 2.0 * std::sqrt(1.0 + z.z - x.x - y.y);
        q.w = (x.y - y.x) / s;
        q.x = (z.x + x.z) / s;
        q.y = (z.y + y.z) / s;
        q.z = 0.25 * s;
    }
    // Takes out the small rounding error left by the square root and divisions.
    return q.normalized();
}

} // namespace

// Lays the bar's x axis along the view's right, its y axis down the screen and its z axis back
// towards the viewer.
platform::Quaternion MakeBarRotation(double rollDegrees) {
    const platform::Vector3 x = viewAxis({0.0, 1.0, 0.0}).normalized();
    const platform::Vector3 down = -viewAxis({0.0, 0.0, 1.0});
    const platform::Vector3 z = x.cross(down).normalized();
    // Already of unit length, since z and x are unit vectors at right angles.
    const platform::Vector3 y = z.cross(x);
    const platform::Quaternion base = fromBasis(x, y, z);
    if (rollDegrees == 0.0) {
        return base;
    }
    // The roll axis is the view direction in world space, so the roll goes on the left of the
    // product and turns the bar within the screen plane.
    const platform::Quaternion roll = platform::Quaternion::fromAxisAngle(
        viewAxis({1.0, 0.0, 0.0}), platform::degreesToRadians(rollDegrees));
    return (roll * base).normalized();
}

platform::Vector3 GetMapViewForward() {
    return viewAxis({1.0, 0.0, 0.0});
}

// The badge's x axis points back at the viewer and its z axis up the screen. The order in
// z.cross(x) matters: the other way round gives a mirrored basis that fromBasis cannot express.
platform::Quaternion MakeBadgeRotation() {
    const platform::Vector3 x = -GetMapViewForward();
    const platform::Vector3 z = viewAxis({0.0, 0.0, 1.0});
    return fromBasis(x, z.cross(x), z);
}

// The first two vectors are the x and z axes of the unrolled bar, so they must change together
// with MakeBarRotation.
BarOrientation MakeBarOrientation() {
    return {viewAxis({0.0, 1.0, 0.0}), -viewAxis({1.0, 0.0, 0.0}), MakeBarRotation(0.0)};
}

// Shrinks a marker whose turned bounds exceed 180 units, and never enlarges one. Without a mesh or
// valid bounds there is nothing to measure, so the given scale is kept.
platform::Transform FitMarkerTransform(const std::shared_ptr<const platform::StaticMesh>& mesh,
                                       const platform::Quaternion& rotation,
                                       const platform::Vector3& translation, const platform::Vector3& scale) {
    platform::Transform transform{translation, rotation, scale};
    if (!mesh || !mesh->bounds().valid) {
        return transform;
    }
    const platform::MeshBounds& bounds = mesh->bounds();
    // The box starts inside out, so the first corner sets both ends.
    platform::Vector3 low{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::max()};
    platform::Vector3 high = -low;
    // The three bits of the counter choose min or max per axis: corner 5 takes max x, min y and
    // max z.
    for (int corner = 0; corner < 8; ++corner) {
        const platform::Vector3 point{(corner & 1) ? bounds.max.x : bounds.min.x,
                                      (corner & 2) ? bounds.max.y : bounds.min.y,
                                      (corner & 4) ? bounds.max.z : bounds.min.z};
        // Scale comes before rotation, as an uneven scale would otherwise act along the wrong
        // axes. The translation is left out because it does not affect size.
        const platform::Vector3 turned =
            rotation.rotate({point.x * scale.x, point.y * scale.y, point.z * scale.z});
        low = {std::min(low.x, turned.x), std::min(low.y, turned.y), std::min(low.z, turned.z)};
        high = {std::max(high.x, turned.x), std::max(high.y, turned.y), std::max(high.z, turned.z)};
    }
    const platform::Vector3 size = high - low;
    const double across = std::max(size.x, size.y);
    // The tighter limit wins. A turned size of 360 x 200 x 450 gives 0.5 across and 0.4 in height,
    // so 0.4 applies to all axes and the marker ends at 144 x 80 x 180.
    double factor = across > kMarkerLimit ? kMarkerLimit / across : 1.0;
    if (size.z > kMarkerLimit && kMarkerLimit / size.z < factor) {
        factor = kMarkerLimit / size.z;
    }
    transform.scale = scale * factor;
    return transform;
}

double MarkerYawDegrees() {
    return MapViewRotation.yaw + 90.0;
}

// Kinds 3 and 4 keep the mesh's own heading; the others turn by yaw alone and so stay upright.
platform::Quaternion GetUnitMarkerRotation(std::uint8_t unitKind) {
    if (unitKind == 3 || unitKind == 4) {
        return platform::Quaternion::identity();
    }
    return platform::Orientation{0.0, MarkerYawDegrees(), 0.0}.toQuaternion();
}

// Any civilization other than 2 gets the second colour, unknown numbers included. The colour is
// stored per instance, so instances of one component can differ.
void SetCivilizationTint(platform::InstancedMeshComponent& component, std::size_t instance,
                         std::uint8_t civilization) {
    constexpr std::array<float, 3> kPersian{0.28f, 0.035f, 0.055f};
    constexpr std::array<float, 3> kGreek{0.025f, 0.095f, 0.235f};
    component.setCustomData(instance, civilization == kPersianCivilization ? kPersian : kGreek);
}

} // namespace tavro::saga
