#pragma once

#include "Platform/UI/WidgetHost.h"
#include "Platform/World/World.h"

namespace tavro::platform {

// Lays an interface over a world: the interface sees the world's input first (with the modifiers the
// player controller holds) and its widgets tick each frame after the actors. The host must outlive the
// world's hooks; detaching removes them.
class WorldInterface {
public:
    WorldInterface(World& world, WidgetHost& host);
    ~WorldInterface();
    WorldInterface(const WorldInterface&) = delete;
    WorldInterface& operator=(const WorldInterface&) = delete;

private:
    World& world_;
    World::FrameHookId frameHook_;
};

} // namespace tavro::platform
