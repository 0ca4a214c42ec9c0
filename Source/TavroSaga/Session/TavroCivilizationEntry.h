#pragma once

#include "Foundation/EntityId.h"

#include <cstdint>

namespace tavro::saga {

// One people of the campaign as the holder knows it.
struct FTavroCivilizationEntry {
    tavro::EntityId Polity = 0;
    std::uint8_t Civilization = 0; // 1 Greek, 2 Persian, 0 unknown
    std::uint8_t PlayerFlag = 0;

    friend bool operator==(const FTavroCivilizationEntry&, const FTavroCivilizationEntry&) = default;
};

// A roster's civilization as the holder keeps it: Greek or Persian, anything else unknown (0).
inline std::uint8_t CivilizationOfRoster(std::uint8_t Civilization) {
    return Civilization == 1 || Civilization == 2 ? Civilization : 0;
}

// The polity and civilization of one people, as the screens ask for them.
struct FTavroCivilizationIdentity {
    tavro::EntityId Polity = 0;
    std::uint8_t Civilization = 0;

    friend bool operator==(const FTavroCivilizationIdentity&, const FTavroCivilizationIdentity&) = default;
};

} // namespace tavro::saga
