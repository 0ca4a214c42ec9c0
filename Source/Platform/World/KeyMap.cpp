/*
 * Stores keys per action and axis name, in the order added; the two maps are separate, so one name
 * can serve in both.
 */
#include "Platform/World/KeyMap.h"

namespace tavro::platform {
void KeyMap::addActionKey(std::string_view action, KeyChord chord) {
    actions_[std::string(action)].push_back(chord);
}

// Duplicates are kept: a key listed twice adds its scale twice in InputRouter::dispatchAxes.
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

// The span views the stored vector, so it must not be kept across a change to this action's keys.
std::span<const KeyChord> KeyMap::actionKeys(std::string_view action) const {
    const auto found = actions_.find(action);
    return found != actions_.end() ? std::span<const KeyChord>(found->second) : std::span<const KeyChord>();
}

std::span<const AxisKey> KeyMap::axisKeys(std::string_view axis) const {
    const auto found = axes_.find(axis);
    return found != axes_.end() ? std::span<const AxisKey>(found->second) : std::span<const AxisKey>();
}

} // namespace tavro::platform
