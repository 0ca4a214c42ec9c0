#pragma once

#include "Platform/World/Vectors.h"

namespace tavro::platform {

// Where placed sounds are heard from: the camera's position and the direction of its right ear.
struct AudioListener {
    Vector3 position;
    Vector3 right{0.0, 1.0, 0.0};
};

struct StereoGains {
    float left = 1.0f;
    float right = 1.0f;
};

// Equal-power panning by how far to the right of the listener a sound lies: a sound straight ahead gets
// 0.707 on both sides, one fully to the right all on the right, and the power always sums to one.
StereoGains panTowards(const AudioListener& listener, const Vector3& position);

} // namespace tavro::platform
