#pragma once

#include "TavroSaga/Map/MapView.h"

#include "Platform/World/Vectors.h"

#include <optional>

namespace tavro::saga {

// The strategy camera: a spring arm looking down on the map from the map's fixed view.
inline constexpr double CameraArmLength = 3600.0;
inline constexpr double CameraPitchDegrees = MapViewRotation.pitch;
inline constexpr double CameraYawDegrees = MapViewRotation.yaw;
inline constexpr double CameraFieldOfViewDegrees = 42.0;

// Zoom moves the arm 650 units a wheel step, between 1200 and 13000.
inline constexpr double ZoomStepLength = 650.0;
inline constexpr double ZoomNearestArm = 1200.0;
inline constexpr double ZoomFarthestArm = 13000.0;

// Panning covers 0.55 arm lengths a second at full axis, so a far camera pans faster.
inline constexpr double PanArmLengthsPerSecond = 0.55;

// Axis values this small are noise from the input, not a request.
inline constexpr double AxisDeadZone = 1e-8;

enum class ETavroPanAxis { Forward, Right };

// The world axis of a pan turned to the camera's heading, so that "forward" is up the screen.
platform::Vector3 PanDirection(ETavroPanAxis Axis);

// How far one frame of the pan axis moves the camera; none for a value inside the dead zone.
std::optional<platform::Vector3> PanOffset(ETavroPanAxis Axis, double Value, double ArmLength,
                                           double DeltaSeconds);

// The arm length after one frame of the zoom axis; unchanged for a value inside the dead zone.
double ZoomedArmLength(double ArmLength, double Value);

} // namespace tavro::saga
