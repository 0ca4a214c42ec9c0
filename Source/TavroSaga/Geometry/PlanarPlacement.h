#pragma once

namespace tavro::platform {
class Actor;
}

namespace tavro::saga {

// Moves the actor across the map plane, keeping its height (0 without a root component); false when the
// actor has nothing to move.
bool SetActorPlanarLocation(platform::Actor& actor, double x, double y);

} // namespace tavro::saga
