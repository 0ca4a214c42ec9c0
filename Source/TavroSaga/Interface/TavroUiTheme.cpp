/*
 * Keeps the interface's colours and settings for the whole process and stores the settings in an
 * ini file. Loading reads the file into one cached record, and the setters change that record
 * first and then write their key if asked to. Dark mode also copies one of two colour sets into
 * the global palette, so code that reads the palette afresh sees the switch, while copies taken
 * earlier keep the old colours. The scroll brush picks its texture by the same cached flag.
 */
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "TavroSaga/Interface/TavroInterfaceTexturePaths.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Storage/TavroSavedDataFolder.h"
#include "TavroSaga/Storage/TavroSettingsFile.h"

#include "Platform/Base/FileOperations.h"
#include "Platform/Base/FileSystem.h"
#include "Platform/Base/IniFile.h"
#include "Platform/Base/ProcessFlags.h"
#include "Platform/Base/UserFolders.h"
#include "Platform/Base/Utf8Text.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace tavro::saga {
namespace {

using platform::UiColour;

UiColour Srgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return UiColour::fromSrgb8(r, g, b);
}

// The seven colours that follow the dark mode, in one set per mode.
struct FSwitchedColours {
    UiColour PageBackground;
    UiColour PanelBackground;
    UiColour Ink;
    UiColour MutedInk;
    UiColour Positive;
    UiColour Danger;
    UiColour Accent;
};

// A local static, built at the first call, so it is ready when the palette variables below are
// initialised from it before main runs.
const FSwitchedColours& LightSet() {
    static const FSwitchedColours set{Srgb(242, 235, 220), Srgb(230, 220, 200), Srgb(34, 48, 56),
                                      Srgb(85, 97, 99),    Srgb(34, 106, 67),   Srgb(140, 50, 43),
                                      Srgb(24, 60, 120)};
    return set;
}

const FSwitchedColours& DarkSet() {
    static const FSwitchedColours set{Srgb(37, 35, 31),    Srgb(50, 46, 39),    Srgb(246, 237, 218),
                                      Srgb(201, 190, 170), Srgb(140, 220, 172), Srgb(242, 160, 143),
                                      Srgb(199, 161, 92)};
    return set;
}

constexpr std::string_view kSection = "TavroSaga.Interface";
constexpr std::string_view kDarkModeKey = "DarkMode";
constexpr std::string_view kYieldDisplayModeKey = "YieldDisplayMode";
constexpr std::string_view kReducedIntroMotionKey = "ReducedIntroMotion";
constexpr std::string_view kAnimatedTravelKey = "AnimatedTravel";

// The one record behind all getters and setters. There is no locking around it or the palette.
FTavroInterfaceSettings& Cached() {
    static FTavroInterfaceSettings settings;
    return settings;
}

// Text that is neither a yes nor a no gives nothing, which lets the caller choose its own default
// rather than have it read as false.
std::optional<bool> ParseBool(std::string_view text) {
    if (platform::equalsIgnoringAsciiCase(text, "True") || platform::equalsIgnoringAsciiCase(text, "Yes") ||
        platform::equalsIgnoringAsciiCase(text, "On") || text == "1")
        return true;
    if (platform::equalsIgnoringAsciiCase(text, "False") || platform::equalsIgnoringAsciiCase(text, "No") ||
        platform::equalsIgnoringAsciiCase(text, "Off") || text == "0")
        return false;
    return std::nullopt;
}

std::optional<long long> ParseInteger(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "2" passes, while "2x", " 2", "+2", an empty text and a
    // number too large for the type give nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

ETavroYieldDisplayMode YieldModeOrFull(long long value) {
    // Checked before the cast, so that a number such as 7 from an edited file becomes Full and no
    // unnamed value reaches the enum.
    return value >= 0 && value <= 2 ? static_cast<ETavroYieldDisplayMode>(value)
                                    : ETavroYieldDisplayMode::Full;
}

// Writes one key of the settings file, keeping every other line; failures are ignored on purpose (the
// cached value stands until the process ends).
void WriteSetting(bool bSave, std::string_view key, std::string_view value) {
    // Callers have already changed the cached value, so a setting still takes effect when it is
    // not to be saved or the run is unattended.
    if (!bSave || platform::ProcessFlags::isUnattended())
        return;
    const std::string path = TavroUiTheme::InterfaceSettingsPath();
    if (path.empty())
        return;
    platform::FileSystem& files = platform::fileSystem();
    // The folder has to exist before the file can be written; on a first run it may not.
    if (!platform::makeFolderTree(files, platform::parentFolder(path)))
        return;
    (void)platform::setIniValue(files, path, kSection, key, value);
}

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

struct FScrollSlot {
    std::shared_ptr<const platform::UiImage> Texture;
    platform::Brush Brush;
};

} // namespace

namespace TavroUiTheme {

// These seven are variables that SetDarkMode overwrites. They start out light, so the palette is
// usable before any settings are loaded.
UiColour PageBackground = LightSet().PageBackground;
UiColour PanelBackground = LightSet().PanelBackground;
UiColour Ink = LightSet().Ink;
UiColour MutedInk = LightSet().MutedInk;
UiColour Positive = LightSet().Positive;
UiColour Danger = LightSet().Danger;
UiColour Accent = LightSet().Accent;

// Fixed in both modes, for surfaces that look the same whatever the theme.
const UiColour Night = Srgb(24, 39, 53);
const UiColour Cream = Srgb(246, 237, 218);
const UiColour Bronze = Srgb(199, 161, 92);
const UiColour Sand = Srgb(164, 150, 125);
const UiColour Navy = Srgb(24, 60, 120);
const UiColour Azure = Srgb(36, 85, 155);
const UiColour Green = Srgb(34, 106, 67);
const UiColour Crimson = Srgb(140, 50, 43);
const UiColour Pewter = Srgb(86, 92, 91);
const UiColour Blush = Srgb(244, 231, 218);
const UiColour WarRed = Srgb(140, 31, 26);

// Second names bound by reference, not copies: those for switching colours change along with them,
// while names such as DeepBlue stay fixed with their targets.
const UiColour& Background = PageBackground;
const UiColour& Panel = PanelBackground;
const UiColour& ParchmentShade = PanelBackground;
const UiColour& InkMuted = MutedInk;
const UiColour& Success = Positive;
const UiColour& Warning = Danger;
const UiColour& DeepBlue = Navy;
const UiColour& Blue = Azure;
const UiColour& Red = Crimson;
const UiColour& Slate = Pewter;
const UiColour& Parchment = Cream;
const UiColour& Umber = Sand;

std::string InterfaceSettingsPath() {
    const std::string folder = TavroSavedDataFolder();
    // An empty path means there is nowhere to keep settings; loading then uses the defaults and
    // saving does nothing.
    return folder.empty() ? std::string() : platform::joinPath(folder, "Config/TavroInterface.ini");
}

void LoadInterfaceSettings() {
    // An unattended run reads nothing: every setting takes its default.
    const std::string path = platform::ProcessFlags::isUnattended() ? std::string() : InterfaceSettingsPath();
    std::optional<platform::IniDocument> document;
    if (!path.empty())
        document = ReadTavroSettingsFile(path);
    // Gives nothing both without a document and for a missing key, so the two cases share the same
    // defaults below.
    const auto text = [&](std::string_view key) -> std::optional<std::string> {
        return document ? document->value(kSection, key) : std::nullopt;
    };
    const auto flag = [&](std::string_view key, bool fallback) {
        const auto value = text(key);
        // An unreadable value counts as a missing one: "maybe" for animated travel gives true, and
        // for dark mode false.
        return value ? ParseBool(*value).value_or(fallback) : fallback;
    };

    // Goes through the setter so that the palette is switched too, and passes false so that
    // loading does not write the file back.
    SetDarkMode(flag(kDarkModeKey, false), false);
    const auto mode = text(kYieldDisplayModeKey);
    const auto number = mode ? ParseInteger(*mode) : std::nullopt;
    // A missing or unreadable mode is taken as 0, a number outside 0 to 2 as Full.
    Cached().YieldDisplayMode = YieldModeOrFull(number.value_or(0));
    Cached().AnimatedTravel = flag(kAnimatedTravelKey, true);
    Cached().ReducedIntroMotion = flag(kReducedIntroMotionKey, false);
}

bool IsDarkMode() {
    return Cached().DarkMode;
}
ETavroYieldDisplayMode GetYieldDisplayMode() {
    return Cached().YieldDisplayMode;
}
bool IsReducedIntroMotion() {
    return Cached().ReducedIntroMotion;
}
bool IsAnimatedTravel() {
    return Cached().AnimatedTravel;
}

void SetDarkMode(bool bDarkMode, bool bSave) {
    // The flag and the seven colours have to change together, because GetParchmentScrollBrush goes
    // by the flag while texts read the colours. The file is written last.
    Cached().DarkMode = bDarkMode;
    const FSwitchedColours& set = bDarkMode ? DarkSet() : LightSet();
    PageBackground = set.PageBackground;
    PanelBackground = set.PanelBackground;
    Ink = set.Ink;
    MutedInk = set.MutedInk;
    Positive = set.Positive;
    Danger = set.Danger;
    Accent = set.Accent;
    WriteSetting(bSave, kDarkModeKey, BoolText(bDarkMode));
}

void SaveYieldDisplayMode(std::uint8_t Mode, bool bSave) {
    // The mode is checked before it is cached, and the checked value is the one written, so a bad
    // argument does not reach the file.
    Cached().YieldDisplayMode = YieldModeOrFull(Mode);
    WriteSetting(bSave, kYieldDisplayModeKey, std::to_string(static_cast<int>(Cached().YieldDisplayMode)));
}

void SaveAnimatedTravel(bool bAnimatedTravel, bool bSave) {
    Cached().AnimatedTravel = bAnimatedTravel;
    WriteSetting(bSave, kAnimatedTravelKey, BoolText(bAnimatedTravel));
}

void SaveReducedIntroMotion(bool bReducedIntroMotion, bool bSave) {
    Cached().ReducedIntroMotion = bReducedIntroMotion;
    WriteSetting(bSave, kReducedIntroMotionKey, BoolText(bReducedIntroMotion));
}

} // namespace TavroUiTheme

const platform::Brush* GetParchmentScrollBrush() {
    // One slot for each mode, so switching back and forth reuses both brushes. The returned
    // pointer stays valid until the program ends, but it belongs to the mode at the call; after a
    // switch the function has to be asked again.
    static FScrollSlot light;
    static FScrollSlot dark;
    FScrollSlot& slot = TavroUiTheme::IsDarkMode() ? dark : light;
    // A loader that answered with nothing is asked again at the next call. Once a picture has
    // arrived it is kept, even if another texture loader is installed later.
    if (!slot.Texture) {
        slot.Texture = LoadInterfaceTexture(TavroUiTheme::IsDarkMode() ? kScrollDarkTexturePath
                                                                       : kScrollLightTexturePath);
        // Nine slices let the scroll stretch to any tooltip size while its corners keep theirs.
        slot.Brush = platform::Brush::nineSlice(slot.Texture, {256, 256}, platform::UiMargin::all(0.08f));
    }
    return &slot.Brush;
}

UiColour CivilizationColor(std::uint8_t Civilization) {
    // 0 and any number above 2 share the default bronze, so every value has a colour. These are
    // fixed and do not follow the dark mode.
    switch (Civilization) {
    case 1:
        return {0.08f, 0.42f, 0.82f, 1};
    case 2:
        return {0.72f, 0.07f, 0.08f, 1};
    default:
        return {0.66f, 0.39f, 0.11f, 1};
    }
}

} // namespace tavro::saga
