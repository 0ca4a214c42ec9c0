#pragma once

#include "TavroSaga/Text/TavroCivilizationNames.h"

#include "Platform/UI/Brush.h"
#include "Platform/UI/UiColour.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// How the map shows its tile-yield icons and number badges.
enum class ETavroYieldDisplayMode : std::uint8_t { Full = 0, Subtle = 1, Hidden = 2 };

// The four interface settings as the settings file stores them.
struct FTavroInterfaceSettings {
    bool DarkMode = false;
    ETavroYieldDisplayMode YieldDisplayMode = ETavroYieldDisplayMode::Full;
    bool ReducedIntroMotion = false;
    bool AnimatedTravel = true;
};

// The interface's one source of colour and of the interface settings, process-wide. Colours are linear;
// the seven switched ones follow the dark mode, the others never change.
namespace TavroUiTheme {

// Switched with the dark mode (light values at process start).
extern platform::UiColour PageBackground;
extern platform::UiColour PanelBackground;
extern platform::UiColour Ink;
extern platform::UiColour MutedInk;
extern platform::UiColour Positive;
extern platform::UiColour Danger;
extern platform::UiColour Accent;

// Fixed.
extern const platform::UiColour Night;
extern const platform::UiColour Cream;
extern const platform::UiColour Bronze;
extern const platform::UiColour Sand;
extern const platform::UiColour Navy;
extern const platform::UiColour Azure;
extern const platform::UiColour Green;
extern const platform::UiColour Crimson;
extern const platform::UiColour Pewter;
extern const platform::UiColour Blush;
extern const platform::UiColour WarRed;

// Other names some screens use for the same colours.
extern const platform::UiColour& Background;
extern const platform::UiColour& Panel;
extern const platform::UiColour& ParchmentShade;
extern const platform::UiColour& InkMuted;
extern const platform::UiColour& Success;
extern const platform::UiColour& Warning;
extern const platform::UiColour& DeepBlue;
extern const platform::UiColour& Blue;
extern const platform::UiColour& Red;
extern const platform::UiColour& Slate;
extern const platform::UiColour& Parchment;
extern const platform::UiColour& Umber;

// Reads the settings file (nothing in an unattended run), caches the settings and applies the palette.
void LoadInterfaceSettings();

bool IsDarkMode();
ETavroYieldDisplayMode GetYieldDisplayMode();
bool IsReducedIntroMotion();
bool IsAnimatedTravel();

// Each stores the value at once and, with bSave outside an unattended run, writes that one key.
void SetDarkMode(bool bDarkMode, bool bSave);
void SaveYieldDisplayMode(std::uint8_t Mode, bool bSave);
void SaveAnimatedTravel(bool bAnimatedTravel, bool bSave);
void SaveReducedIntroMotion(bool bReducedIntroMotion, bool bSave);

// The settings file's path; empty when there is no saved-data folder.
std::string InterfaceSettingsPath();

} // namespace TavroUiTheme

// The parchment scroll brush of the current mode; the pointer stays valid for the process.
const platform::Brush* GetParchmentScrollBrush();

platform::UiColour CivilizationColor(std::uint8_t Civilization);

} // namespace tavro::saga
