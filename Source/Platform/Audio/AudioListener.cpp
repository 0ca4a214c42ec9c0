/*
 * Turns a sound's direction from the listener into left and right gains; distance plays no part,
 * since the direction is normalized.
 */
#include "Platform/Audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavro::platform {

StereoGains panTowards(const AudioListener& listener, const Vector3& position) {
    const Vector3 toward = (position - listener.position).normalized();
    const Vector3 right = listener.right.normalized();
    const double pan = std::clamp(toward.dot(right), -1.0, 1.0);
    // Pan -1..1 becomes 0..pi/2; straight behind gives pi/4, just as straight ahead does.
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

} // namespace tavro::platform
