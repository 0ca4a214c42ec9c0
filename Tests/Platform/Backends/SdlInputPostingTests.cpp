/*
 * Posts world input events into SDL's queue and checks that polling them back gives the same
 * input, so posting and translating stay inverse to each other. The first test checks the key
 * tables alone; the others start SDL's event system, post, and drain the queue through
 * inputEventOf.
 */
#include "Platform/Backends/SdlInput.h"
#include "Platform/Backends/SdlInputPosting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::platform {
namespace {

// Every key of the keyboard that SDL has a code for comes back from the code as itself.
TEST(SdlInputPosting, EveryKeyboardKeyGoesToItsCodeAndBack) {
    // The loop relies on the order of the enum: the keyboard keys run without a gap from A to just
    // before MouseLeft. A new key placed in that range must have a code both ways.
    for (int index = static_cast<int>(Key::A); index < static_cast<int>(Key::MouseLeft); ++index) {
        const Key key = static_cast<Key>(index);
        const std::optional<SDL_Keycode> code = sdlKeycodeOf(key);
        ASSERT_TRUE(code) << keyName(key);
        EXPECT_EQ(keyOfSdlKeycode(*code), key) << keyName(key);
    }
    EXPECT_FALSE(sdlKeycodeOf(Key::None));
    EXPECT_FALSE(sdlKeycodeOf(Key::MouseWheel));
}

// SDL's own queue, without a window: what is posted is taken back as the event the window would turn
// into the same world input.
class PostedInput : public ::testing::Test {
protected:
    // Each test has its own SDL session, so events left over from one test cannot reach the next.
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    // Empties the queue. Events that do not translate to world input are dropped, so SDL's own
    // notices do not upset the counts.
    std::vector<InputEvent> takeAll() {
        std::vector<InputEvent> taken;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (std::optional<InputEvent> input = inputEventOf(event)) {
                taken.push_back(*input);
            }
        }
        return taken;
    }
};

TEST_F(PostedInput, ComesBackAsTheSameInput) {
    const InputEvent cases[] = {
        InputEvent::keyDown(Key::S),
        InputEvent::keyDown(Key::Space, true),
        InputEvent::keyUp(Key::LeftCtrl),
        InputEvent::buttonDown(Key::MouseLeft, {320, 200}),
        InputEvent::buttonUp(Key::MouseRight, {12, 700}),
        InputEvent::mouseMove({640, 360}),
        InputEvent::wheel(-1.0),
        InputEvent::typed("Athens"),
    };
    for (const InputEvent& posted : cases) {
        ASSERT_TRUE(postSdlInput(7, posted)) << keyName(posted.key);
        // Draining after each post leaves the queue empty for the next case, which is why exactly
        // one event is expected.
        const std::vector<InputEvent> taken = takeAll();
        ASSERT_EQ(taken.size(), 1u) << keyName(posted.key);
        EXPECT_EQ(taken[0].kind, posted.kind) << keyName(posted.key);
        EXPECT_EQ(taken[0].key, posted.key) << keyName(posted.key);
        EXPECT_EQ(taken[0].repeat, posted.repeat) << keyName(posted.key);
        EXPECT_EQ(taken[0].position.has_value(), posted.position.has_value()) << keyName(posted.key);
        // Only events that carry a position have coordinates to compare; the line above already
        // checked that both sides agree on having one.
        if (posted.position) {
            EXPECT_EQ(taken[0].position->x, posted.position->x);
            EXPECT_EQ(taken[0].position->y, posted.position->y);
        }
        EXPECT_EQ(taken[0].wheelNotches, posted.wheelNotches);
        EXPECT_EQ(taken[0].text, posted.text);
    }
}

TEST_F(PostedInput, LongTextGoesInPiecesThatKeepEachCharacterWhole) {
    // Two-byte characters across SDL's 31-byte limit of one event.
    std::string text;
    // Twenty characters of two bytes make 40 bytes. A piece can hold at most 30 of them, 15 whole
    // characters, since 31 would split one; so at least two pieces are needed.
    for (int letter = 0; letter < 20; ++letter) {
        text += "\xce\xb1";
    }
    ASSERT_TRUE(postSdlInput(7, InputEvent::typed(text)));
    std::string joined;
    const std::vector<InputEvent> taken = takeAll();
    for (const InputEvent& piece : taken) {
        EXPECT_EQ(piece.text.size() % 2, 0u) << "a piece ends inside a character";
        joined += piece.text;
    }
    EXPECT_GT(taken.size(), 1u);
    // Joined in order of arrival, the pieces must give the text with nothing lost or repeated.
    EXPECT_EQ(joined, text);
}

TEST_F(PostedInput, WhatSdlHasNoFormForIsRefused) {
    EXPECT_FALSE(postSdlInput(7, InputEvent::resize(800, 600)));
    EXPECT_FALSE(postSdlInput(7, InputEvent::touchScroll({3, 4})));
    EXPECT_FALSE(postSdlInput(7, InputEvent::keyDown(Key::None)));
    // A refused event must also leave nothing behind in the queue.
    EXPECT_TRUE(takeAll().empty());
}

} // namespace
} // namespace tavro::platform
