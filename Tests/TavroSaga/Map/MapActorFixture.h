#pragma once

#include "TavroSaga/Map/TavroHexMapActor.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/World/World.h"

namespace tavro::saga::test {

// A map actor begun in a world of its own over the shipped stand-in assets, as the game starts it.
struct MapActorFixture {
    MapActorFixture() : actor(spawn()) {}

    platform::AssetRegistry assets;
    platform::World world;
    ATavroHexMapActor& actor;

private:
    ATavroHexMapActor& spawn() {
        platform::registerBuiltInAssets(assets);
        ATavroHexMapActor& spawned =
            world.spawnActor<ATavroHexMapActor>(platform::Transform::identity(), assets);
        world.beginPlay();
        return spawned;
    }
};

} // namespace tavro::saga::test
