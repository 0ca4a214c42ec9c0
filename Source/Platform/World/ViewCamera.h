#pragma once

#include "Platform/World/CameraView.h"
#include "Platform/World/SceneComponent.h"

namespace tavro::platform {

// How the picture's brightness is set: a fixed exposure, or one that follows the scene.
struct ExposureSettings {
    bool manualExposure = false;
    float exposureBias = 0.0f;
    bool physicalCameraExposure = true;

    constexpr bool operator==(const ExposureSettings&) const = default;
};

// The camera a player sees through: it looks along its forward direction.
class ViewCamera : public SceneComponent {
public:
    using SceneComponent::SceneComponent;

    // Horizontal, in degrees.
    double fieldOfViewDegrees() const { return fieldOfView_; }
    void setFieldOfViewDegrees(double degrees) { fieldOfView_ = degrees; }
    const ExposureSettings& exposure() const { return exposure_; }
    void setExposure(const ExposureSettings& exposure) { exposure_ = exposure; }

    CameraView view(ViewportSize viewport) const;

private:
    double fieldOfView_ = 90.0;
    ExposureSettings exposure_;
};

} // namespace tavro::platform
