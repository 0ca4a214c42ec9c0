#pragma once

#include "Platform/World/InputEvent.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace tavro::game::scripted {

// The scripted player's hands: gestures become SDL events posted to the window, one batch a frame, so
// that a press, a move and a release each reach the game in a frame of their own as a person's would.
class WindowInput {
public:
    void press(platform::Key key);
    // A key held down through this many of the system's auto-repeats, then let go.
    void hold(platform::Key key, int repeats);
    // A key held with a modifier (Ctrl+S, Shift+X).
    void chord(platform::Key modifier, platform::Key key);
    void click(platform::Vector2 at, platform::Key button = platform::Key::MouseLeft);
    // Pressed at one point, moved in steps, released at the other.
    void drag(platform::Vector2 from, platform::Vector2 to, platform::Key button);
    void wheel(platform::Vector2 at, double notches);
    void type(const std::string& text);
    // A letter as a keyboard gives it: its key goes down, its text follows, its key comes up.
    void typeKey(platform::Key key, const std::string& text);
    void moveTo(platform::Vector2 at);

    // Nothing is left to post.
    bool idle() const { return batches_.empty(); }
    // Posts the next batch to the window; false when SDL refused one of its events.
    bool postNext(std::uint32_t windowId);

private:
    void add(std::vector<platform::InputEvent> batch) { batches_.push_back(std::move(batch)); }
    std::deque<std::vector<platform::InputEvent>> batches_;
};

} // namespace tavro::game::scripted
