#pragma once

namespace tavro::platform {

// Who gets the input: in GameAndUi the interface sees every event first and the game what it leaves.
enum class InputMode : unsigned char {
    GameAndUi,
    GameOnly,
    UiOnly,
};

enum class PointerConfinement : unsigned char {
    Never,
    WhileCaptured,
    Always,
};

// Read by the window backend (the lock and the cursor) and by the world (who gets the events).
struct InputModeSetting {
    InputMode mode = InputMode::GameAndUi;
    PointerConfinement mouseLock = PointerConfinement::Never;
    bool hidePointerWhileHeld = false;

    constexpr bool operator==(const InputModeSetting&) const = default;
};

} // namespace tavro::platform
