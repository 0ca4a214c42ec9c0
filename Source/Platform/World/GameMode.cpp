/*
 * Starts with the plain pawn and controller as defaults, then builds the player's pair from
 * whichever factories are set; spawnPlayer needs the game mode to be in a world already.
 */
#include "Platform/World/GameMode.h"

#include "Platform/World/World.h"

namespace tavro::platform {

GameMode::GameMode() {
    setPawnType<Pawn>();
    setPlayerControllerClass<PlayerController>();
}

PlayerController& GameMode::spawnPlayer() {
    World& home = *world();
    // A factory that makes nothing gets the plain classes: spawning never fails.
    std::unique_ptr<PlayerController> madeController = controllerFactory_ ? controllerFactory_() : nullptr;
    if (!madeController) {
        madeController = std::make_unique<PlayerController>();
    }
    std::unique_ptr<Pawn> madePawn = pawnFactory_ ? pawnFactory_() : nullptr;
    if (!madePawn) {
        madePawn = std::make_unique<Pawn>();
    }
    // Taken before the moves below empty both pointers. Possession comes last, once both have been
    // handed to the world.
    PlayerController& controller = *madeController;
    Pawn& pawn = *madePawn;
    home.spawnActor(std::move(madeController));
    home.spawnActor(std::move(madePawn));
    controller.possess(pawn);
    return controller;
}

} // namespace tavro::platform
