#pragma once

#include "Platform/World/KeyChord.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {

// The names of the game's actions and axes, as bindings and the key map write them.
namespace input_names {
inline constexpr std::string_view SelectHex = "SelectHex";
inline constexpr std::string_view DragMap = "DragMap";
inline constexpr std::string_view EndTurn = "EndTurn";
inline constexpr std::string_view ToggleAtlas = "ToggleAtlas";
inline constexpr std::string_view MoveOrder = "MoveOrder";
inline constexpr std::string_view CancelContext = "CancelContext";
inline constexpr std::string_view FoundSettlement = "FoundSettlement";
inline constexpr std::string_view SettlementDecisions = "SettlementDecisions";
inline constexpr std::string_view MapModeNormal = "MapModeNormal";
inline constexpr std::string_view MapModeFreshwater = "MapModeFreshwater";
inline constexpr std::string_view MapModeTemperature = "MapModeTemperature";
inline constexpr std::string_view MapModeRainfall = "MapModeRainfall";
inline constexpr std::string_view Attack = "Attack";
inline constexpr std::string_view RestUnit = "RestUnit";
inline constexpr std::string_view FortifyUnit = "FortifyUnit";
inline constexpr std::string_view AutoExplore = "AutoExplore";
inline constexpr std::string_view NextUnit = "NextUnit";
inline constexpr std::string_view PreviousUnit = "PreviousUnit";
inline constexpr std::string_view ToggleLeftPanel = "ToggleLeftPanel";
inline constexpr std::string_view ToggleRightPanel = "ToggleRightPanel";

inline constexpr std::string_view MoveForward = "MoveForward";
inline constexpr std::string_view MoveRight = "MoveRight";
inline constexpr std::string_view Zoom = "Zoom";
} // namespace input_names

struct AxisKey {
    Key key = Key::None;
    float scale = 1.0f;

    constexpr bool operator==(const AxisKey&) const = default;
};

// Which keys drive which named actions and axes: the player's input configuration.
class KeyMap {
public:
    // The game's keys as its interface texts name them.
    static KeyMap defaults();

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
