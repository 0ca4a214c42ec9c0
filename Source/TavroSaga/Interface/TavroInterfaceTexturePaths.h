/*
 * Holds the asset paths by which the interface's pictures are found: fixed ones as compile-time
 * constants, and the leader portraits' built at run time from a name. Each path gives the
 * texture's name twice, after the folder and again after the dot, so a renamed texture has to be
 * changed in both places.
 */
#pragma once

#include <string>
#include <string_view>

namespace tavro::saga {

// The interface's textures by asset path.
inline constexpr std::string_view kScrollLightTexturePath =
    "/Game/TavroSaga/Textures/T_TavroScrollLight.T_TavroScrollLight";
inline constexpr std::string_view kScrollDarkTexturePath =
    "/Game/TavroSaga/Textures/T_TavroScrollDark.T_TavroScrollDark";
inline constexpr std::string_view kStudioLogoTexturePath =
    "/Game/TavroSaga/Textures/T_VendralGamesLogo.T_VendralGamesLogo";
inline constexpr std::string_view kVictoryBackdropTexturePath =
    "/Game/TavroSaga/Textures/T_TavroVictory.T_TavroVictory";
inline constexpr std::string_view kDefeatBackdropTexturePath =
    "/Game/TavroSaga/Textures/T_TavroDefeat.T_TavroDefeat";
inline constexpr std::string_view kSkirmishStartBackdropTexturePath =
    "/Game/TavroSaga/Textures/T_TavroSkirmishStart.T_TavroSkirmishStart";
inline constexpr std::string_view kMainMenuBackdropTexturePath =
    "/Game/TavroSaga/Textures/T_TavroMainMenuClean.T_TavroMainMenuClean";

// A rival leader's portrait: T_TavroLeader followed by the leader's name.
inline std::string LeaderPortraitTexturePath(std::string_view LeaderName) {
    // The name Mira gives T_TavroLeaderMira.T_TavroLeaderMira in the textures folder; the name
    // goes in exactly as passed.
    const std::string Name = "T_TavroLeader" + std::string(LeaderName);
    return "/Game/TavroSaga/Textures/" + Name + "." + Name;
}

} // namespace tavro::saga
