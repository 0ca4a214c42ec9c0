/*
 * Feeds a world made-up input events, one for each call except tap, which sends a press and a
 * release. The only state of its own is the pointer's last place: mouseMove sets it, mouseLeave
 * clears it, and withPointer stamps it on button and touch events.
 */
#pragma once

#include "Platform/World/InputEvent.h"
#include "Platform/World/World.h"

#include <string>

namespace tavro::platform {

// The backend of headless runs and tests: it feeds a world the events a person would make. Buttons and
// the wheel and touch gestures happen where the pointer last moved.
class HeadlessInput {
public:
    // Only a reference is kept, so the world must outlive this object.
    explicit HeadlessInput(World& world) : world_(world) {}

    void keyDown(Key key) { world_.feedInput(InputEvent::keyDown(key)); }
    void keyRepeat(Key key) { world_.feedInput(InputEvent::keyDown(key, true)); }
    void keyUp(Key key) { world_.feedInput(InputEvent::keyUp(key)); }
    void tap(Key key) {
        keyDown(key);
        keyUp(key);
    }
    void mouseMove(double x, double y) {
        pointer_ = Vector2{x, y};
        world_.feedInput(InputEvent::mouseMove(*pointer_));
    }
    void mouseLeave() {
        pointer_.reset();
        world_.feedInput(InputEvent::mouseLeave());
    }
    // Carries no place of its own; call mouseMove first to press somewhere in particular.
    void buttonDown(Key button) { world_.feedInput(withPointer(InputEvent::keyDown(button))); }
    void buttonUp(Key button) { world_.feedInput(withPointer(InputEvent::keyUp(button))); }
    void wheel(double notches) { world_.feedInput(InputEvent::wheel(notches)); }
    void touchScroll(double dx, double dy) {
        world_.feedInput(withPointer(InputEvent::touchScroll({dx, dy})));
    }
    void touchMagnify(double delta) { world_.feedInput(withPointer(InputEvent::touchMagnify(delta))); }
    void type(std::string utf8) { world_.feedInput(InputEvent::typed(std::move(utf8))); }
    void resize(int width, int height) { world_.feedInput(InputEvent::resize(width, height)); }

private:
    // Before the first move, or after the pointer has left, the event goes out without a position,
    // not at (0, 0).
    InputEvent withPointer(InputEvent event) const {
        event.position = pointer_;
        return event;
    }

    World& world_;
    std::optional<Vector2> pointer_;
};

} // namespace tavro::platform
