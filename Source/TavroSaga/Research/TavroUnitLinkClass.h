#pragma once

#include <cstdint>

namespace tavro::saga {

// The linking class of a unit kind: 1 frontline, 2 support, plus 4 for a ship; 0 for a byte that is not a
// kind. Land and naval units of one role are different classes, so they never share a group or a count.
std::uint8_t UnitLinkClass(std::uint8_t UnitKind);

// Whether the kind moves on water.
bool IsNavalUnitType(std::uint8_t UnitKind);

// How many of the player's units of one class may share a tile, and so a linked group.
inline constexpr std::uint32_t kFrontlineTileLimit = 3;
inline constexpr std::uint32_t kSupportTileLimit = 2;
inline constexpr std::uint8_t kFrontlineLinkClass = 1;
inline constexpr std::uint8_t kSupportLinkClass = 2;
inline constexpr std::uint8_t kNavalLinkClassFlag = 4;

// The tile limit of a linking class; none for class 0.
std::uint32_t LinkClassTileLimit(std::uint8_t LinkClass);

} // namespace tavro::saga
