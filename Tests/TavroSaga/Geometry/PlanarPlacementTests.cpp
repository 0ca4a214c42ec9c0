/*
 * Checks that a planar move sets x and y but keeps the actor's height, and that an actor without a
 * root component is refused and stays where it was.
 */
#include "TavroSaga/Geometry/PlanarPlacement.h"

#include "Platform/World/Actor.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

class Rooted : public platform::Actor {
public:
    Rooted() { setRootComponent(&createComponent<platform::SceneComponent>("Root")); }
};

TEST(PlanarPlacement, TheActorMovesOnThePlaneAtItsOwnHeight) {
    Rooted actor;
    actor.setWorldPosition({5.0, 6.0, 2400.0});
    EXPECT_TRUE(SetActorPlanarLocation(actor, -300.0, 125.5));
    EXPECT_EQ(actor.worldPosition(), (platform::Vector3{-300.0, 125.5, 2400.0}));

    platform::Actor rootless;
    // The refusal is reported as false, and the position still equals a default vector.
    EXPECT_FALSE(SetActorPlanarLocation(rootless, 10.0, 20.0));
    EXPECT_EQ(rootless.worldPosition(), (platform::Vector3{}));
}

} // namespace
} // namespace tavro::saga
