#pragma once

#include "Platform/World/SceneComponent.h"

namespace tavro::platform {

// An arm that holds its children (a camera) at its far end, Length units behind it along its own forward
// direction, looking the way the arm points. Pitch and yaw are the arm's relative rotation.
class CameraBoom : public SceneComponent {
public:
    using SceneComponent::SceneComponent;

    double length() const { return length_; }
    void setLength(double length) { length_ = length; }

protected:
    Transform childFrame() const override;

private:
    double length_ = 0.0;
};

} // namespace tavro::platform
