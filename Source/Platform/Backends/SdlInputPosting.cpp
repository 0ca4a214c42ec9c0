/*
 * Builds SDL events from world input events and pushes them on SDL's queue, the reverse of
 * inputEventOf. postSdlInput chooses by kind, and splits key events between mouse buttons and
 * keyboard keys. Each event carries the window's id, and a false answer means that at least one
 * event was not queued.
 */
#include "Platform/Backends/SdlInputPosting.h"

#include "Platform/Backends/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace tavro::platform {
namespace {

std::optional<Uint8> sdlButtonOf(Key button) {
    switch (button) {
    case Key::MouseLeft:
        return SDL_BUTTON_LEFT;
    case Key::MouseRight:
        return SDL_BUTTON_RIGHT;
    case Key::MouseMiddle:
        return SDL_BUTTON_MIDDLE;
    default:
        return std::nullopt;
    }
}

Sint32 pixel(double coordinate) {
    return static_cast<Sint32>(std::lround(coordinate));
}

// SDL_PushEvent answers 1 when the event is queued, 0 when an event filter dropped it and a
// negative number on error; only the first counts as posted.
bool push(SDL_Event& event) {
    return SDL_PushEvent(&event) == 1;
}

bool postButton(std::uint32_t windowId, const InputEvent& input, Uint8 button) {
    SDL_Event event{};
    const bool down = input.kind == InputEventKind::KeyDown;
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    const Vector2 at = input.position.value_or(Vector2{});
    event.button.x = pixel(at.x);
    event.button.y = pixel(at.y);
    return push(event);
}

bool postKey(std::uint32_t windowId, const InputEvent& input) {
    const std::optional<SDL_Keycode> code = sdlKeycodeOf(input.key);
    if (!code) {
        return false;
    }
    SDL_Event event{};
    const bool down = input.kind == InputEventKind::KeyDown;
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = input.repeat ? 1 : 0;
    event.key.keysym.sym = *code;
    // Looked up from the key code in the current keyboard layout, as a real key press carries
    // both.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(*code);
    return push(event);
}

} // namespace

bool postSdlInput(std::uint32_t windowId, const InputEvent& input) {
    SDL_Event event{};
    switch (input.kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
        // Mouse buttons share the KeyDown and KeyUp kinds with the keyboard, so they are sorted
        // out first; the key table has no SDL codes for them.
        if (const std::optional<Uint8> button = sdlButtonOf(input.key)) {
            return postButton(windowId, input, *button);
        }
        return postKey(windowId, input);
    case InputEventKind::MouseMove: {
        const Vector2 to = input.position.value_or(Vector2{});
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = windowId;
        event.motion.x = pixel(to.x);
        event.motion.y = pixel(to.y);
        return push(event);
    }
    case InputEventKind::Wheel:
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = windowId;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        // The cast drops the fraction: 0.5 notches gives y 0, but preciseY keeps 0.5, which
        // inputEventOf reads first.
        event.wheel.y = static_cast<Sint32>(input.wheelNotches);
        event.wheel.preciseY = static_cast<float>(input.wheelNotches);
        return push(event);
    case InputEventKind::Text: {
        // SDL carries at most 31 bytes of text in one event; longer text goes in several.
        constexpr std::size_t most = sizeof(event.text.text) - 1;
        // Empty text pushes nothing and answers true.
        for (std::size_t start = 0; start < input.text.size();) {
            std::size_t length = std::min(most, input.text.size() - start);
            // Never between the bytes of one character.
            while (length > 1 && start + length < input.text.size() &&
                   (static_cast<unsigned char>(input.text[start + length]) & 0xC0) == 0x80) {
                // With 30 plain letters and then a two-byte character, a first cut at 31 would
                // split it; the piece shrinks to 30 and the character opens the next one. Stopping
                // at 1 byte keeps the outer loop moving forward.
                --length;
            }
            SDL_Event piece{};
            piece.type = SDL_TEXTINPUT;
            piece.text.windowID = windowId;
            std::memcpy(piece.text.text, input.text.data() + start, length);
            // Pieces already pushed stay in the queue when a later one is refused.
            if (!push(piece)) {
                return false;
            }
            start += length;
        }
        return true;
    }
    case InputEventKind::MouseLeave:
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId;
        event.window.event = SDL_WINDOWEVENT_LEAVE;
        return push(event);
    case InputEventKind::Resize:
    case InputEventKind::Gesture:
        return false;
    }
    return false;
}

} // namespace tavro::platform
