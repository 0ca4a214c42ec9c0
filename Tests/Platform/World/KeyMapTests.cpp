#include "Platform/World/InputKeys.h"
#include "Platform/World/KeyMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::platform {
namespace {

TEST(KeyMap, TheDefaultsAreTheKeysTheInterfaceNames) {
    struct Case {
        std::string_view action;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {"SelectHex", {Key::MouseLeft}},
        {"DragMap", {Key::MouseRight}},
        {"EndTurn", {Key::Space}},
        {"ToggleAtlas", {Key::Tab}},
        {"MoveOrder", {Key::M, Key::Enter}},
        {"CancelContext", {Key::Escape}},
        {"FoundSettlement", {Key::F}},
        {"SettlementDecisions", {Key::C}},
        {"MapModeNormal", {Key::Digit1}},
        {"MapModeFreshwater", {Key::Digit2}},
        {"MapModeTemperature", {Key::Digit3}},
        {"MapModeRainfall", {Key::Digit4}},
        {"Attack", {Key::X}},
        {"RestUnit", {Key::R}},
        {"FortifyUnit", {Key::V}},
        {"AutoExplore", {Key::E}},
        {"NextUnit", {Key::Period}},
        {"PreviousUnit", {Key::Comma}},
        {"ToggleLeftPanel", {Key::LeftBracket}},
        {"ToggleRightPanel", {Key::RightBracket}},
    };
    const KeyMap keys = KeyMap::defaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action));
        std::vector<Key> found;
        for (const KeyChord& chord : keys.actionKeys(c.action)) {
            EXPECT_TRUE(chord.modifiers.isEmpty());
            found.push_back(chord.key);
        }
        EXPECT_EQ(found, c.keys);
    }
    const std::vector<AxisKey> forward = {{Key::W, 1}, {Key::S, -1}, {Key::Up, 1}, {Key::Down, -1}};
    const std::vector<AxisKey> right = {{Key::D, 1}, {Key::A, -1}, {Key::Right, 1}, {Key::Left, -1}};
    const std::vector<AxisKey> zoom = {{Key::MouseWheel, 1}};
    EXPECT_EQ(std::vector<AxisKey>(keys.axisKeys("MoveForward").begin(), keys.axisKeys("MoveForward").end()),
              forward);
    EXPECT_EQ(std::vector<AxisKey>(keys.axisKeys("MoveRight").begin(), keys.axisKeys("MoveRight").end()),
              right);
    EXPECT_EQ(std::vector<AxisKey>(keys.axisKeys("Zoom").begin(), keys.axisKeys("Zoom").end()), zoom);
    EXPECT_TRUE(keys.actionKeys("Unbound").empty());
}

TEST(KeyMap, ActionsAndAxesCanBeRebound) {
    KeyMap keys = KeyMap::defaults();
    keys.clearAction("EndTurn");
    keys.addActionKey("EndTurn", {Key::Enter, Modifiers::ctrl()});
    ASSERT_EQ(keys.actionKeys("EndTurn").size(), 1u);
    EXPECT_EQ(keys.actionKeys("EndTurn")[0], (KeyChord{Key::Enter, Modifiers::ctrl()}));
    keys.clearAxis("Zoom");
    EXPECT_TRUE(keys.axisKeys("Zoom").empty());
}

TEST(InputKeys, NamesRoundTripInAnyCase) {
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
