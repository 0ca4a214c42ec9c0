/*
 * Checks the table that ties a game's action and axis names to keys, and the conversion between
 * keys and their text names. The map starts out empty and asking for an unknown name gives an
 * empty list, not an error.
 */
#include "Platform/World/InputKeys.h"
#include "Platform/World/KeyMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::platform {
namespace {

TEST(KeyMap, ActionsAndAxesCanBeRebound) {
    KeyMap keys;
    EXPECT_TRUE(keys.actionKeys("EndTurn").empty()) << "a new map knows no names";
    keys.addActionKey("EndTurn", {Key::Space, Modifiers::none()});
    keys.addAxisKey("Zoom", {Key::MouseWheel, 1.0f});
    ASSERT_EQ(keys.axisKeys("Zoom").size(), 1u);
    // Adding appends to the name's keys, so rebinding means clearing first. Without this the
    // action would answer to both Space and Ctrl+Enter.
    keys.clearAction("EndTurn");
    keys.addActionKey("EndTurn", {Key::Enter, Modifiers::ctrl()});
    ASSERT_EQ(keys.actionKeys("EndTurn").size(), 1u);
    EXPECT_EQ(keys.actionKeys("EndTurn")[0], (KeyChord{Key::Enter, Modifiers::ctrl()}));
    keys.clearAxis("Zoom");
    EXPECT_TRUE(keys.axisKeys("Zoom").empty());
}

TEST(InputKeys, NamesRoundTripInAnyCase) {
    // Runs up to Count, so a key placed before it is tested without a change here. This relies on
    // the enumerators having no gaps.
    for (int index = 1; index < static_cast<int>(Key::Count); ++index) {
        const Key key = static_cast<Key>(index);
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
    EXPECT_EQ(keyFromName("leftbracket"), Key::LeftBracket);
    EXPECT_EQ(keyName(Key::Digit1), "Digit1");
    EXPECT_FALSE(keyFromName("None").has_value());
    EXPECT_FALSE(keyFromName("Hyper").has_value());
    EXPECT_TRUE(isMouseButton(Key::MouseMiddle));
    EXPECT_FALSE(isMouseButton(Key::MouseWheel));
    EXPECT_TRUE(isModifierKey(Key::RightCmd));
    EXPECT_FALSE(isModifierKey(Key::Tab));
}

} // namespace
} // namespace tavro::platform
