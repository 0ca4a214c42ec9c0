/*
 * Checks what an instanced mesh component stores for its instances, driving it through an actor
 * spawned in a new World. The floats of the instances lie one after another in a single array, so
 * they are read both for one instance and as a whole. The count of floats has to be set before
 * values are written, since changing it resets them. Transforms go in and come out in world space
 * by default but are held relative to the component, which is why the holder is moved between
 * reads.
 */
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/World/Actor.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

// The tiles hang under the root, so a holder spawned or moved elsewhere carries its component
// along. The two pointers are shortcuts for the tests, used while the World is still alive.
class Holder : public Actor {
public:
    Holder() {
        root = &createComponent<SceneComponent>("Root");
        setRootComponent(root);
        tiles = &createComponent<InstancedMeshComponent>("Tiles");
        tiles->attachTo(*root);
    }
    SceneComponent* root;
    InstancedMeshComponent* tiles;
};

// std::span has no equality operator, so the values are copied into a vector that EXPECT_EQ can
// compare.
std::vector<float> floats(std::span<const float> values) {
    return {values.begin(), values.end()};
}

TEST(InstancedMeshComponent, EachInstanceCarriesTheDeclaredNumberOfFloats) {
    World world;
    InstancedMeshComponent& tiles = *world.spawnActor<Holder>().tiles;
    tiles.setCustomDataCount(3);
    EXPECT_EQ(tiles.addInstance(Transform::at({100, 0, 0})), 0u);
    EXPECT_EQ(tiles.addInstance(Transform::at({200, 0, 0})), 1u);
    EXPECT_TRUE(tiles.setCustomDataValue(1, 2, 0.5f));
    EXPECT_EQ(floats(tiles.customData(0)), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(floats(tiles.customData(1)), (std::vector<float>{0, 0, 0.5f}));
    // Instance i starts at i * count: value 2 of instance 1 is at 1 * 3 + 2 = 5, the last of the
    // six.
    EXPECT_EQ(floats(tiles.allCustomData()), (std::vector<float>{0, 0, 0, 0, 0, 0.5f}));

    const float record[] = {1, 2};
    // A record may be shorter than the count: the two values go to the front and the third reads
    // 0.
    EXPECT_TRUE(tiles.setCustomData(0, record));
    EXPECT_EQ(floats(tiles.customData(0)), (std::vector<float>{1, 2, 0}));
    const float tooMany[] = {1, 2, 3, 4};
    // Four values for three places, value 3 of 0 to 2 and instance 2 of 0 to 1 are all out of
    // range. The last check of this group shows that the refused calls wrote nothing.
    EXPECT_FALSE(tiles.setCustomData(0, tooMany));
    EXPECT_FALSE(tiles.setCustomDataValue(0, 3, 9));
    EXPECT_FALSE(tiles.setCustomDataValue(2, 0, 9));
    EXPECT_TRUE(tiles.customData(2).empty());
    EXPECT_EQ(floats(tiles.customData(0)), (std::vector<float>{1, 2, 0}));

    // A changed count starts every instance over at 0.
    tiles.setCustomDataCount(2);
    EXPECT_EQ(floats(tiles.allCustomData()), (std::vector<float>{0, 0, 0, 0}));
}

TEST(InstancedMeshComponent, ClearingDropsInstancesAndTheirFloatsButKeepsTheCount) {
    World world;
    InstancedMeshComponent& tiles = *world.spawnActor<Holder>().tiles;
    tiles.setCustomDataCount(54);
    for (int i = 0; i < 4; ++i) {
        tiles.addInstance(Transform::identity());
    }
    ASSERT_EQ(tiles.allCustomData().size(), 4u * 54);
    const std::uint64_t before = tiles.revision();
    tiles.clearInstances();
    EXPECT_GT(tiles.revision(), before);
    EXPECT_EQ(tiles.instanceCount(), 0u);
    EXPECT_TRUE(tiles.allCustomData().empty());
    EXPECT_EQ(tiles.customDataCount(), 54u);
    tiles.addInstance(Transform::identity());
    EXPECT_EQ(floats(tiles.customData(0)), std::vector<float>(54, 0.0f));
}

TEST(InstancedMeshComponent, WorldSpaceInstancesAreKeptInTheComponentsSpace) {
    World world;
    Holder& holder = world.spawnActor<Holder>(Transform::at({1000, 0, 0}));
    InstancedMeshComponent& tiles = *holder.tiles;
    // With no space named, the location is taken as world space: 1100 - 1000 = 100 is kept. The
    // next instance is given in component space, so its 10 is kept and reads back in the world as
    // 1010.
    tiles.addInstance(Transform::at({1100, 50, 0}));
    tiles.addInstance(Transform::at({10, 0, 0}), InstanceSpace::Component);
    EXPECT_TRUE(tiles.instanceTransforms()[0].location.nearlyEquals({100, 50, 0}, 1e-9));
    EXPECT_TRUE(tiles.instanceTransform(1)->location.nearlyEquals({1010, 0, 0}, 1e-9));

    // The kept transform does not change with the move, so the same instance now reads 0 + 100 in
    // the world.
    holder.setWorldPosition({0, 0, 0});
    EXPECT_TRUE(tiles.instanceTransform(0)->location.nearlyEquals({100, 50, 0}, 1e-9));

    // With the holder at the origin both spaces agree, so the location comes back as it was given.
    EXPECT_TRUE(tiles.updateInstanceTransform(1, Transform::at({5, 6, 7}, {}, {2, 2, 2})));
    EXPECT_TRUE(tiles.instanceTransform(1)->location.nearlyEquals({5, 6, 7}, 1e-9));
    EXPECT_EQ(tiles.instanceTransform(1)->scale, (Vector3{2, 2, 2}));
    EXPECT_FALSE(tiles.updateInstanceTransform(2, Transform::identity()));
    EXPECT_FALSE(tiles.instanceTransform(2).has_value());
}

TEST(InstancedMeshComponent, KeepsShadowAndCullSettings) {
    World world;
    InstancedMeshComponent& scenery = *world.spawnActor<Holder>().tiles;
    EXPECT_FALSE(scenery.castsShadow());
    EXPECT_EQ(scenery.cullEnd(), 0.0);
    scenery.setCastsShadow(true);
    scenery.setCullDistances(0, 30000);
    EXPECT_TRUE(scenery.castsShadow());
    EXPECT_EQ(scenery.cullStart(), 0.0);
    EXPECT_EQ(scenery.cullEnd(), 30000.0);
}

} // namespace
} // namespace tavro::platform
