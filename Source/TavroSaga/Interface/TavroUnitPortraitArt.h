#pragma once

#include "Platform/UI/Brush.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace tavro::saga {

inline constexpr std::uint32_t kUnitPortraitWidth = 512;
inline constexpr std::uint32_t kUnitPortraitHeight = 640;

// The ten unit kinds present in this build have a painted portrait; no other code does.
inline constexpr std::array<std::string_view, 10> kUnitPortraitCodes = {
    "U001", "U002", "U003", "U004", "U005", "U007", "U009", "U010", "U015", "U021"};

// The table's own spelling of a code (compared ignoring ASCII case); empty for a code outside it.
std::string_view FindUnitPortraitCode(std::string_view Code);
// The texture path of a code of the table (callers match the code first).
std::string UnitPortraitTexturePath(std::string_view TableCode);

// The stand-in for a portrait path: the formation's silhouette and its code on parchment, 512 x 640;
// none for any other path.
std::shared_ptr<const platform::UiImage> MakeStandInUnitPortrait(std::string_view Path);

} // namespace tavro::saga
