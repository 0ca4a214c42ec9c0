#pragma once

#include "Rules/Arts.h"
#include "World/KnownTileSet.h"

#include <cstdint>

namespace tavro {

// One polity's research; the list holds one per polity, in polity order.
struct ResearchState {
    EntityId polity = 0;
    std::uint8_t currentArt = 0; // 0 none
    std::uint32_t progress = 0;
    std::uint64_t masteredArts = 0; // bit n - 1 set when art n is mastered

    // False for arts outside 1..37.
    constexpr bool hasMastered(std::uint32_t art) const {
        return art >= kFirstArt && art <= kLastArt && ((masteredArts >> (art - 1)) & 1) != 0;
    }
    constexpr bool isArtSelectable(std::uint8_t art) const {
        return tavro::isArtSelectable(masteredArts, art);
    }

    friend bool operator==(const ResearchState&, const ResearchState&) = default;
};

} // namespace tavro
