#include "Platform/World/KeyMap.h"

namespace tavro::platform {
namespace {

struct DefaultActionKey {
    std::string_view action;
    Key key;
};

struct DefaultAxisKey {
    std::string_view axis;
    Key key;
    float scale;
};

// The keys the interface's own texts promise; DragMap, PreviousUnit and the order of the map modes on 1 to
// 4 are ours to choose.
constexpr DefaultActionKey kDefaultActionKeys[] = {
    {input_names::SelectHex, Key::MouseLeft},
    {input_names::DragMap, Key::MouseRight},
    {input_names::EndTurn, Key::Space},
    {input_names::ToggleAtlas, Key::Tab},
    {input_names::MoveOrder, Key::M},
    {input_names::MoveOrder, Key::Enter},
    {input_names::CancelContext, Key::Escape},
    {input_names::FoundSettlement, Key::F},
    {input_names::SettlementDecisions, Key::C},
    {input_names::MapModeNormal, Key::Digit1},
    {input_names::MapModeFreshwater, Key::Digit2},
    {input_names::MapModeTemperature, Key::Digit3},
    {input_names::MapModeRainfall, Key::Digit4},
    {input_names::Attack, Key::X},
    {input_names::RestUnit, Key::R},
    {input_names::FortifyUnit, Key::V},
    {input_names::AutoExplore, Key::E},
    {input_names::NextUnit, Key::Period},
    {input_names::PreviousUnit, Key::Comma},
    {input_names::ToggleLeftPanel, Key::LeftBracket},
    {input_names::ToggleRightPanel, Key::RightBracket},
};

constexpr DefaultAxisKey kDefaultAxisKeys[] = {
    {input_names::MoveForward, Key::W, 1.0f},   {input_names::MoveForward, Key::S, -1.0f},
    {input_names::MoveForward, Key::Up, 1.0f},  {input_names::MoveForward, Key::Down, -1.0f},
    {input_names::MoveRight, Key::D, 1.0f},     {input_names::MoveRight, Key::A, -1.0f},
    {input_names::MoveRight, Key::Right, 1.0f}, {input_names::MoveRight, Key::Left, -1.0f},
    {input_names::Zoom, Key::MouseWheel, 1.0f},
};

} // namespace

KeyMap KeyMap::defaults() {
    KeyMap map;
    for (const DefaultActionKey& entry : kDefaultActionKeys) {
        map.addActionKey(entry.action, {entry.key, Modifiers::none()});
    }
    for (const DefaultAxisKey& entry : kDefaultAxisKeys) {
        map.addAxisKey(entry.axis, {entry.key, entry.scale});
    }
    return map;
}

void KeyMap::addActionKey(std::string_view action, KeyChord chord) {
    actions_[std::string(action)].push_back(chord);
}

void KeyMap::addAxisKey(std::string_view axis, AxisKey key) {
    axes_[std::string(axis)].push_back(key);
}

void KeyMap::clearAction(std::string_view action) {
    if (auto found = actions_.find(action); found != actions_.end()) {
        actions_.erase(found);
    }
}

void KeyMap::clearAxis(std::string_view axis) {
    if (auto found = axes_.find(axis); found != axes_.end()) {
        axes_.erase(found);
    }
}

std::span<const KeyChord> KeyMap::actionKeys(std::string_view action) const {
    const auto found = actions_.find(action);
    return found != actions_.end() ? std::span<const KeyChord>(found->second) : std::span<const KeyChord>();
}

std::span<const AxisKey> KeyMap::axisKeys(std::string_view axis) const {
    const auto found = axes_.find(axis);
    return found != axes_.end() ? std::span<const AxisKey>(found->second) : std::span<const AxisKey>();
}

} // namespace tavro::platform
