/*
 * Moves an actor across the map plane while keeping its root component's current world height, or
 * 0 without a root.
 */
#include "TavroSaga/Map/PlanarPlacement.h"

#include "Platform/World/Actor.h"

namespace tavro::saga {

bool SetActorPlanarLocation(platform::Actor& actor, double x, double y) {
    const platform::SceneComponent* root = actor.rootComponent();
    const double height = root != nullptr ? root->worldLocation().z : 0.0;
    return actor.setActorLocation({x, y, height});
}

} // namespace tavro::saga
