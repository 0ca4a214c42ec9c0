#pragma once

#include "Platform/World/KeyChord.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {

struct AxisKey {
    Key key = Key::None;
    float scale = 1.0f;

    constexpr bool operator==(const AxisKey&) const = default;
};

// Which keys drive which named actions and axes: the player's input configuration. The names are the
// game's; a new map knows none.
class KeyMap {
public:
    void addActionKey(std::string_view action, KeyChord chord);
    void addAxisKey(std::string_view axis, AxisKey key);
    void clearAction(std::string_view action);
    void clearAxis(std::string_view axis);

    // Empty for a name the map does not know.
    std::span<const KeyChord> actionKeys(std::string_view action) const;
    std::span<const AxisKey> axisKeys(std::string_view axis) const;

private:
    std::map<std::string, std::vector<KeyChord>, std::less<>> actions_;
    std::map<std::string, std::vector<AxisKey>, std::less<>> axes_;
};

} // namespace tavro::platform
