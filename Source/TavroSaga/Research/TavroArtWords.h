#pragma once

#include "TavroSaga/Research/TavroArtContent.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tavro::saga {

// What the catalog adds to the core's art table for a live art: its id, era and number come from there.
struct FTavroLiveArtWords {
    std::uint8_t Art = 0;
    std::string_view DisplayName;
    ETavroArtCategory Category = ETavroArtCategory::Sustenance;
    std::uint8_t Column = 0;
    std::string_view Prerequisite;
    std::string_view EffectText;
    std::string_view Lore;
};

// A preview art of eras 4 to 13, which no campaign of this build can research.
struct FTavroPreviewArtWords {
    std::string_view Id;
    std::string_view DisplayName;
    std::int32_t Era = 0;
    ETavroArtCategory Category = ETavroArtCategory::Sustenance;
    std::uint8_t Column = 0;
    std::string_view Prerequisite;
    std::string_view EffectText;
};

// The 36 live arts in art number order, and the 112 previews in table order.
std::span<const FTavroLiveArtWords> LiveArtWords();
std::span<const FTavroPreviewArtWords> PreviewArtWords();

} // namespace tavro::saga
