#pragma once

#include "Platform/World/GameMode.h"
#include "Platform/World/World.h"

namespace tavro::game {

// Pending: the game layer's game mode, camera pawn, controller and hex map actor take over (the
// integrator wires them); until then a fixed camera over a small stand-in patch of map.
class StandInGameMode : public tavro::platform::GameMode {
public:
    StandInGameMode();
};

// The stand-in patch of map, spawned into the world.
void spawnStandInPatch(tavro::platform::World& world);

} // namespace tavro::game
