#include "Platform/World/GameMode.h"

#include "Platform/World/World.h"

namespace tavro::platform {

GameMode::GameMode() {
    setPawnClass<Pawn>();
    setPlayerControllerClass<PlayerController>();
}

PlayerController& GameMode::spawnPlayer() {
    World& home = *world();
    auto& controller = static_cast<PlayerController&>(home.spawnActor(controllerFactory_()));
    auto& pawn = static_cast<Pawn&>(home.spawnActor(pawnFactory_()));
    controller.possess(pawn);
    return controller;
}

} // namespace tavro::platform
