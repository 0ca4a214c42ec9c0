#pragma once

#include "Rules/Arts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// The id of the research tree's root art; every civilization has it from the start.
inline constexpr std::string_view TheHearthArtId = findArtRow(kTheHearthArt)->key;

// Pending: the research screens' art catalog adds names, categories, columns and the preview eras.
struct FTavroArtContent {
    std::string Id;
    std::uint8_t Era = 0;
};

// The live arts in table order, built once.
const std::vector<FTavroArtContent>& ArtContentTable();

// 1 for the root, 2 to 37 for the live arts; 0 for any other id. Ids compare without regard to ASCII case.
std::uint8_t ArtIdToIndex(std::string_view ArtId);

} // namespace tavro::saga
