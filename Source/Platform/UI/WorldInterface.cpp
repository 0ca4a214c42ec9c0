/*
 * Ties a widget host to a world for the lifetime of the object: the constructor installs an input
 * hook and a frame hook, and the destructor takes both away.
 */
#include "Platform/UI/WorldInterface.h"

#include "Platform/UI/InterfaceInput.h"
#include "Platform/World/PlayerController.h"

namespace tavro::platform {

WorldInterface::WorldInterface(World& world, WidgetHost& host) : world_(world) {
    world.setUiInputHook([&world, &host](const InputEvent& event) {
        // Looked up for each event; without a controller, no modifiers count as held.
        const PlayerController* controller = world.playerController();
        return deliverToInterface(host, event, controller ? controller->heldModifiers() : Modifiers::none());
    });
    frameHook_ =
        world.addFrameHook([&host](double deltaSeconds) { host.tick(static_cast<float>(deltaSeconds)); });
}

WorldInterface::~WorldInterface() {
    world_.setUiInputHook(nullptr);
    world_.removeFrameHook(frameHook_);
}

} // namespace tavro::platform
