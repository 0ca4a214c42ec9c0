#include "TavroSaga/Geometry/MapViewAxes.h"

namespace tavro::saga {
namespace {

// The view's yaw alone: the axes lie in the map plane.
constexpr platform::Orientation kMapPlaneTurn{0.0, MapViewRotation.yaw, 0.0};

} // namespace

platform::Vector3 GetMapForwardAxis() {
    static const platform::Vector3 forward = kMapPlaneTurn.rotate({1.0, 0.0, 0.0});
    return forward;
}

platform::Vector3 GetMapRightAxis() {
    static const platform::Vector3 right = kMapPlaneTurn.rotate({0.0, 1.0, 0.0});
    return right;
}

} // namespace tavro::saga
