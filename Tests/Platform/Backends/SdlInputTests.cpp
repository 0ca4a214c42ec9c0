/*
 * Builds SDL events by hand and checks what world input each one turns into, or that it turns into
 * none. No window or SDL session is needed, because the translating functions take the event
 * structure directly. Only the multi-finger gesture carries state from call to call: the last
 * centre, which the caller holds.
 */
#include "Platform/Backends/SdlInput.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tavro::platform {
namespace {

// The event starts zeroed, so fields a test does not set have a known value instead of leftover
// bytes.
SDL_Event keyEvent(Uint32 type, SDL_Keycode keycode, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = keycode;
    event.key.repeat = repeat;
    return event;
}

TEST(SdlInput, KeyCodesBecomeTheWorldsKeys) {
    // Several codes may lead to one key: both the main and the keypad Enter give Key::Enter, and
    // keypad 9 gives Digit9. From the key alone one cannot tell which was pressed.
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_a, Key::A},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Digit0},
        {SDLK_4, Key::Digit4},
        {SDLK_KP_9, Key::Digit9},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter},
        {SDLK_TAB, Key::Tab},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_PERIOD, Key::Period},
        {SDLK_LEFTBRACKET, Key::LeftBracket},
        {SDLK_RIGHTBRACKET, Key::RightBracket},
        {SDLK_UP, Key::Up},
        {SDLK_LCTRL, Key::LeftCtrl},
        {SDLK_RGUI, Key::RightCmd},
        {SDLK_F12, Key::F12},
    };
    for (const auto& [keycode, key] : cases) {
        EXPECT_EQ(keyOfSdlKeycode(keycode), key) << keyName(key);
    }
    // A key the world does not know gives no value, and an event made from it gives no input
    // either.
    EXPECT_FALSE(keyOfSdlKeycode(SDLK_CAPSLOCK));
    EXPECT_FALSE(inputEventOf(keyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK)));
}

// The same key pressed, held and released: a held key still counts as KeyDown and differs only in
// its repeat flag.
TEST(SdlInput, KeysKeepTheirDirectionAndRepeat) {
    std::optional<InputEvent> down = inputEventOf(keyEvent(SDL_KEYDOWN, SDLK_m));
    std::optional<InputEvent> repeated = inputEventOf(keyEvent(SDL_KEYDOWN, SDLK_m, 1));
    std::optional<InputEvent> up = inputEventOf(keyEvent(SDL_KEYUP, SDLK_m));
    ASSERT_TRUE(down && repeated && up);
    EXPECT_EQ(down->kind, InputEventKind::KeyDown);
    EXPECT_FALSE(down->repeat);
    EXPECT_TRUE(repeated->repeat);
    EXPECT_EQ(up->kind, InputEventKind::KeyUp);
    EXPECT_EQ(up->key, Key::M);
}

TEST(SdlInput, TheMouseGivesButtonsAsKeysItsPlaceAndTheWheel) {
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 40;
    button.button.y = 30;
    std::optional<InputEvent> pressed = inputEventOf(button);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->kind, InputEventKind::KeyDown);
    EXPECT_EQ(pressed->key, Key::MouseRight);
    EXPECT_EQ(pressed->position, (Vector2{40.0, 30.0}));
    // The same event with only the button changed: an extra side button has no world key, so the
    // press is dropped.
    button.button.button = SDL_BUTTON_X1;
    EXPECT_FALSE(inputEventOf(button));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 7;
    motion.motion.y = 9;
    std::optional<InputEvent> moved = inputEventOf(motion);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->kind, InputEventKind::MouseMove);
    EXPECT_EQ(moved->position, (Vector2{7.0, 9.0}));

    struct WheelCase {
        Sint32 y;
        float preciseY;
        Uint32 direction;
        double notches;
    };
    // The precise amount is used when it is given, and the whole notches when it is zero: y = -2
    // with 0.0 gives -2, while y = 0 with 0.5 gives 0.5. A flipped direction turns the sign, so 1
    // becomes -1.
    const WheelCase wheels[] = {{1, 0.0f, SDL_MOUSEWHEEL_NORMAL, 1.0},
                                {-2, 0.0f, SDL_MOUSEWHEEL_NORMAL, -2.0},
                                {1, 1.0f, SDL_MOUSEWHEEL_FLIPPED, -1.0},
                                {0, 0.5f, SDL_MOUSEWHEEL_NORMAL, 0.5}};
    for (const WheelCase& w : wheels) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = w.y;
        wheel.wheel.preciseY = w.preciseY;
        wheel.wheel.direction = w.direction;
        std::optional<InputEvent> turned = inputEventOf(wheel);
        ASSERT_TRUE(turned);
        EXPECT_EQ(turned->kind, InputEventKind::Wheel);
        EXPECT_EQ(turned->key, Key::MouseWheel);
        EXPECT_DOUBLE_EQ(turned->wheelNotches, w.notches) << w.y << " " << w.preciseY;
    }
}

TEST(SdlInput, TheWindowGivesResizesLeavesAndTypedText) {
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For a size change SDL puts the width in data1 and the height in data2.
    resized.window.data1 = 800;
    resized.window.data2 = 600;
    std::optional<InputEvent> resize = inputEventOf(resized);
    ASSERT_TRUE(resize);
    EXPECT_EQ(resize->kind, InputEventKind::Resize);
    EXPECT_EQ(resize->width, 800);
    EXPECT_EQ(resize->height, 600);

    SDL_Event left{};
    left.type = SDL_WINDOWEVENT;
    left.window.event = SDL_WINDOWEVENT_LEAVE;
    std::optional<InputEvent> leave = inputEventOf(left);
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->kind, InputEventKind::MouseLeave);

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // SDL keeps typed text in a small fixed array inside the event. One two-byte UTF-8 character
    // and its terminator fit easily.
    std::strcpy(typed.text.text, "\xCE\xB1");
    std::optional<InputEvent> text = inputEventOf(typed);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->kind, InputEventKind::Text);
    EXPECT_EQ(text->text, "\xCE\xB1");

    SDL_Event shown{};
    shown.type = SDL_WINDOWEVENT;
    shown.window.event = SDL_WINDOWEVENT_SHOWN;
    // A window event without a world meaning gives no input, rather than an empty one.
    EXPECT_FALSE(inputEventOf(shown));
}

// Gesture centres are fractions of the window from 0 to 1, so the window size is passed in to turn
// them into pixels.
TEST(SdlInput, MultiFingerGesturesPinchOrScroll) {
    SDL_MultiGestureEvent gesture{};
    gesture.type = SDL_MULTIGESTURE;
    gesture.numFingers = 2;
    gesture.x = 0.5f;
    gesture.y = 0.5f;
    // Holds the centre between calls and starts empty. Without an earlier centre there is no
    // distance to report, so the first call only fills it.
    std::optional<Vector2> centre;
    EXPECT_FALSE(touchGestureOf(gesture, centre, 800, 600)) << "the first move only marks the centre";
    gesture.x = 0.75f;
    gesture.y = 0.25f;
    const std::optional<InputEvent> scroll = touchGestureOf(gesture, centre, 800, 600);
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->kind, InputEventKind::Gesture);
    EXPECT_EQ(scroll->gesture, TouchGesture::Scroll);
    // The move is scaled by the window size: (0.75 - 0.5) * 800 = 200 across and (0.25 - 0.5) *
    // 600 = -150 down. The values are exact in binary, so no tolerance is needed.
    EXPECT_DOUBLE_EQ(scroll->gestureDelta.x, 200);
    EXPECT_DOUBLE_EQ(scroll->gestureDelta.y, -150);
    // The centre stays where it was and only the finger distance changes, so this call must be
    // read as a pinch instead of a scroll. A positive distance means the fingers move apart.
    gesture.dDist = 0.05f;
    const std::optional<InputEvent> pinch = touchGestureOf(gesture, centre, 800, 600);
    ASSERT_TRUE(pinch);
    EXPECT_EQ(pinch->gesture, TouchGesture::Magnify);
    EXPECT_GT(pinch->magnifyDelta, 0);
    gesture.dDist = -0.05f;
    EXPECT_LT(touchGestureOf(gesture, centre, 800, 600)->magnifyDelta, 0) << "fingers closing zoom out";
}

} // namespace
} // namespace tavro::platform
