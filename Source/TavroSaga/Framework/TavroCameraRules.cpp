/*
 * Works out pan and zoom steps from plain numbers, without touching the camera.
 */
#include "TavroSaga/Framework/TavroCameraRules.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {

platform::Vector3 PanDirection(ETavroPanAxis Axis) {
    return Axis == ETavroPanAxis::Forward ? GetMapForwardAxis() : GetMapRightAxis();
}

std::optional<platform::Vector3> PanOffset(ETavroPanAxis Axis, double Value, double ArmLength,
                                           double DeltaSeconds) {
    if (std::abs(Value) <= AxisDeadZone) {
        return std::nullopt;
    }
    // At full axis, an arm of 3600 and a frame of 0.02 seconds, the step is 39.6 units.
    return PanDirection(Axis) * (Value * ArmLength * DeltaSeconds * PanArmLengthsPerSecond);
}

// A positive value shortens the arm: from 1500, a value of 1 gives 850, which is raised to 1200.
double ZoomedArmLength(double ArmLength, double Value) {
    if (std::abs(Value) <= AxisDeadZone) {
        return ArmLength;
    }
    // The far bound first, then the near one.
    return std::max(std::min(ArmLength - Value * ZoomStepLength, ZoomFarthestArm), ZoomNearestArm);
}

} // namespace tavro::saga
