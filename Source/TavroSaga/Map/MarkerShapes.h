#pragma once

#include "Platform/World/Transform.h"
#include "Platform/World/Vectors.h"

#include <cstdint>
#include <memory>

namespace tavro::platform {
class InstancedMeshComponent;
class StaticMesh;
} // namespace tavro::platform

namespace tavro::saga {

// Bars face the camera: they run along the view's right and sit a little toward the viewer.
struct BarOrientation {
    platform::Vector3 Right;
    platform::Vector3 Back;
    platform::Quaternion Rotation;
};

// The rotation whose X axis is the view's right and whose Y axis is the view's down, turned by the roll
// angle (degrees) about the view's forward axis.
platform::Quaternion MakeBarRotation(double rollDegrees);
BarOrientation MakeBarOrientation();
// The direction the map view looks along.
platform::Vector3 GetMapViewForward();
// Badges face the map view: their X axis points back at the viewer, their Z axis along the view's up.
platform::Quaternion MakeBadgeRotation();
// Scales the marker down, never up, so that it is at most 180 units across and high; unchanged without
// a mesh or with a mesh of no bounds.
platform::Transform FitMarkerTransform(const std::shared_ptr<const platform::StaticMesh>& mesh,
                                       const platform::Quaternion& rotation,
                                       const platform::Vector3& translation, const platform::Vector3& scale);
// Ships keep their own heading; every other marker turns to face across the view.
platform::Quaternion GetUnitMarkerRotation(std::uint8_t unitKind);
// The yaw that marker models turn to.
double MarkerYawDegrees();
// Writes the civilization's tint into the instance's first three custom floats.
void SetCivilizationTint(platform::InstancedMeshComponent& component, std::size_t instance,
                         std::uint8_t civilization);

} // namespace tavro::saga
