/*
 * Turns whole gestures into batches of input events, queues them, and hands the front batch to the
 * window on each call of postNext. The gestures append to the back of the queue, so several asked
 * for in one frame play out in that order over the frames that follow. Nothing reaches SDL until
 * postNext runs, so the caller keeps calling it, once a frame, until idle() holds.
 */
#include "WindowInput.h"

#include "Platform/Backends/SdlInputPosting.h"

namespace tavro::game::scripted {

using platform::InputEvent;
using platform::Key;
using platform::Vector2;

namespace {
// A drag moves in this many steps, well past the map's drag threshold in each.
constexpr int kDragSteps = 6;
} // namespace

void WindowInput::press(Key key) {
    add({InputEvent::keyDown(key)});
    add({InputEvent::keyUp(key)});
}

// Takes repeats + 2 batches: with 3 repeats the key stays down for five frames, counting the one
// that lets it go.
void WindowInput::hold(Key key, int repeats) {
    add({InputEvent::keyDown(key)});
    for (int repeat = 0; repeat < repeats; ++repeat) {
        add({InputEvent::keyDown(key, true)});
    }
    add({InputEvent::keyUp(key)});
}

void WindowInput::chord(Key modifier, Key key) {
    add({InputEvent::keyDown(modifier)});
    add({InputEvent::keyDown(key)});
    add({InputEvent::keyUp(key)});
    add({InputEvent::keyUp(modifier)});
}

void WindowInput::moveTo(Vector2 at) {
    add({InputEvent::mouseMove(at)});
}

void WindowInput::click(Vector2 at, Key button) {
    moveTo(at);
    add({InputEvent::buttonDown(button, at)});
    add({InputEvent::buttonUp(button, at)});
}

void WindowInput::drag(Vector2 from, Vector2 to, Key button) {
    moveTo(from);
    add({InputEvent::buttonDown(button, from)});
    // Counting from 1 skips the starting point, already sent by moveTo(from), and makes the last
    // step land exactly on the end: from x 0 to x 60 the moves go to 10, 20 and so on up to 60.
    for (int step = 1; step <= kDragSteps; ++step) {
        const double part = static_cast<double>(step) / kDragSteps;
        moveTo({from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part});
    }
    add({InputEvent::buttonUp(button, to)});
}

void WindowInput::wheel(Vector2 at, double notches) {
    moveTo(at);
    add({InputEvent::wheel(notches)});
}

void WindowInput::type(const std::string& text) {
    add({InputEvent::typed(text)});
}

void WindowInput::typeKey(Key key, const std::string& text) {
    // Key and text share one batch, so both are posted in the same frame.
    add({InputEvent::keyDown(key), InputEvent::typed(text)});
    add({InputEvent::keyUp(key)});
}

bool WindowInput::postNext(std::uint32_t windowId) {
    if (batches_.empty()) {
        return true;
    }
    bool posted = true;
    for (const InputEvent& event : batches_.front()) {
        // The call stands before the && so that one refused event does not keep the rest of the
        // batch from being posted.
        posted = platform::postSdlInput(windowId, event) && posted;
    }
    // The batch goes even when an event was refused, so a refusal is reported once and not
    // retried.
    batches_.pop_front();
    return posted;
}

} // namespace tavro::game::scripted
