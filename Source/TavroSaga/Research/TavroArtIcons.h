#pragma once

#include "TavroSaga/Research/TavroArtIds.h"

#include "Platform/UI/Brush.h"

#include <string>
#include <string_view>

namespace tavro::saga {

inline constexpr std::string_view kArtIconFolder = "/Game/TavroSaga/Textures/TechTree/Icons/";
inline constexpr float kArtIconBrushSize = 256;

// The tree icons by art id, a light and a dark brush; the tech tree screen owns them.
struct FTavroArtIconBrushes {
    FTavroArtKeyMap<platform::Brush> Light;
    FTavroArtKeyMap<platform::Brush> Dark;
};

// "T_TavroTreeIcon_" and the id's hyphen-separated words, each with its first letter raised.
std::string ArtIconName(std::string_view ArtId);

// Adds both brushes of one art, or neither when either texture is missing; true when both were added.
bool LoadArtIconPair(FTavroArtIconBrushes& Brushes, std::string_view ArtId, std::string_view LightPackage,
                     std::string_view LightName, std::string_view DarkPackage, std::string_view DarkName);
// The root's and every catalog art's pair, wherever both packages exist.
void LoadArtIcons(FTavroArtIconBrushes& Brushes);

} // namespace tavro::saga
