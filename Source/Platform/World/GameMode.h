#pragma once

#include "Platform/World/Actor.h"
#include "Platform/World/Pawn.h"
#include "Platform/World/PlayerController.h"

#include <functional>
#include <memory>

namespace tavro::platform {

using PawnFactory = std::function<std::unique_ptr<Pawn>()>;
using PlayerControllerFactory = std::function<std::unique_ptr<PlayerController>()>;

// The rules of play in a world: which controller the player gets and which pawn it possesses.
class GameMode : public Actor {
public:
    GameMode();

    template <typename PawnType> void setPawnType() {
        pawnFactory_ = [] { return std::make_unique<PawnType>(); };
    }
    template <typename ControllerType> void setPlayerControllerClass() {
        controllerFactory_ = [] { return std::make_unique<ControllerType>(); };
    }
    void setPawnFactory(PawnFactory factory) { pawnFactory_ = std::move(factory); }
    void setPlayerControllerFactory(PlayerControllerFactory factory) {
        controllerFactory_ = std::move(factory);
    }

    // Spawns the controller, then the pawn at the origin, and has the one possess the other. A factory
    // that makes nothing gets the plain PlayerController or Pawn.
    PlayerController& spawnPlayer();

private:
    PawnFactory pawnFactory_;
    PlayerControllerFactory controllerFactory_;
};

} // namespace tavro::platform
