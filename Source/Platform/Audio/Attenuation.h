#pragma once

#include <string>

namespace tavro::platform {

// How a placed sound fades with distance: full volume inside the inner radius, then falling linearly in
// decibels over the falloff distance down to `decibelsAtEnd`; silent beyond.
struct Attenuation {
    std::string name;
    double innerRadius = 0.0;
    double falloffDistance = 0.0;
    double decibelsAtEnd = -60.0;

    // The gain at a distance from the listener, 0..1.
    float gainAt(double distance) const;
};

} // namespace tavro::platform
