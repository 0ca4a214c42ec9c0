/*
 * Moves an actor in x and y by reading its root's world height and writing all three coordinates
 * back.
 */
#include "TavroSaga/Geometry/PlanarPlacement.h"

#include "Platform/World/Actor.h"

namespace tavro::saga {

bool SetActorPlanarLocation(platform::Actor& actor, double x, double y) {
    const platform::SceneComponent* root = actor.rootComponent();
    const double height = root != nullptr ? root->worldPosition().z : 0.0;
    return actor.setWorldPosition({x, y, height});
}

} // namespace tavro::saga
