/*
 * Checks the interface theme: the palette of each mode, the settings kept in a sectioned key=value
 * file, and a few lookups by number. The theme is global state, changed through setters whose last
 * argument says whether to write the value to the file as well. ThemeTest gives a test its own
 * user folder and afterwards returns the globals to their defaults. Tests either write file text,
 * load it and compare the cached values, or call setters and read the file back.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroAudioChannelName.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tavro::saga {
namespace {

using platform::UiColour;

// The table holds four decimals, hence the tolerance; alpha is compared exactly because these
// colours are opaque.
void ExpectColour(const UiColour& actual, float r, float g, float b) {
    EXPECT_NEAR(actual.r, r, 1e-4f);
    EXPECT_NEAR(actual.g, g, 1e-4f);
    EXPECT_NEAR(actual.b, b, 1e-4f);
    EXPECT_EQ(actual.a, 1.0f);
}

// Holds a pointer and not a copy, so that reading it after a mode switch gives the value now in
// force.
struct PaletteCase {
    const char* name;
    const UiColour* colour;
    float light[3];
    float dark[3];
};

// Values are linear, not sRGB: Ink's light sRGB bytes 34, 48, 56 become 0.0160, 0.0296, 0.0395.
// Entries with equal light and dark values are fixed colours that a switch must leave alone.
const PaletteCase kPalette[] = {
    {"PageBackground",
     &TavroUiTheme::PageBackground,
     {0.8879f, 0.8308f, 0.7157f},
     {0.0185f, 0.0168f, 0.0137f}},
    {"PanelBackground",
     &TavroUiTheme::PanelBackground,
     {0.7913f, 0.7157f, 0.5776f},
     {0.0319f, 0.0273f, 0.0203f}},
    {"Ink", &TavroUiTheme::Ink, {0.0160f, 0.0296f, 0.0395f}, {0.9216f, 0.8469f, 0.7011f}},
    {"MutedInk", &TavroUiTheme::MutedInk, {0.0908f, 0.1195f, 0.1248f}, {0.5841f, 0.5149f, 0.4020f}},
    {"Positive", &TavroUiTheme::Positive, {0.0160f, 0.1441f, 0.0561f}, {0.2623f, 0.7157f, 0.4125f}},
    {"Danger", &TavroUiTheme::Danger, {0.2623f, 0.0319f, 0.0242f}, {0.8879f, 0.3515f, 0.2747f}},
    {"Accent", &TavroUiTheme::Accent, {0.0091f, 0.0452f, 0.1878f}, {0.5711f, 0.3564f, 0.1070f}},
    {"Night", &TavroUiTheme::Night, {0.0091f, 0.0203f, 0.0356f}, {0.0091f, 0.0203f, 0.0356f}},
    {"Cream", &TavroUiTheme::Cream, {0.9216f, 0.8469f, 0.7011f}, {0.9216f, 0.8469f, 0.7011f}},
    {"Bronze", &TavroUiTheme::Bronze, {0.5711f, 0.3564f, 0.1070f}, {0.5711f, 0.3564f, 0.1070f}},
    {"Sand", &TavroUiTheme::Sand, {0.3712f, 0.3050f, 0.2051f}, {0.3712f, 0.3050f, 0.2051f}},
    {"Navy", &TavroUiTheme::Navy, {0.0091f, 0.0452f, 0.1878f}, {0.0091f, 0.0452f, 0.1878f}},
    {"Azure", &TavroUiTheme::Azure, {0.0176f, 0.0908f, 0.3278f}, {0.0176f, 0.0908f, 0.3278f}},
    {"Green", &TavroUiTheme::Green, {0.0160f, 0.1441f, 0.0561f}, {0.0160f, 0.1441f, 0.0561f}},
    {"Crimson", &TavroUiTheme::Crimson, {0.2623f, 0.0319f, 0.0242f}, {0.2623f, 0.0319f, 0.0242f}},
    {"Pewter", &TavroUiTheme::Pewter, {0.0931f, 0.1070f, 0.1046f}, {0.0931f, 0.1070f, 0.1046f}},
    {"Blush", &TavroUiTheme::Blush, {0.9047f, 0.7991f, 0.7011f}, {0.9047f, 0.7991f, 0.7011f}},
    {"WarRed", &TavroUiTheme::WarRed, {0.2623f, 0.0137f, 0.0103f}, {0.2623f, 0.0137f, 0.0103f}},
    // Other names of the same colours follow them.
    {"Background", &TavroUiTheme::Background, {0.8879f, 0.8308f, 0.7157f}, {0.0185f, 0.0168f, 0.0137f}},
    {"Panel", &TavroUiTheme::Panel, {0.7913f, 0.7157f, 0.5776f}, {0.0319f, 0.0273f, 0.0203f}},
    {"ParchmentShade",
     &TavroUiTheme::ParchmentShade,
     {0.7913f, 0.7157f, 0.5776f},
     {0.0319f, 0.0273f, 0.0203f}},
    {"InkMuted", &TavroUiTheme::InkMuted, {0.0908f, 0.1195f, 0.1248f}, {0.5841f, 0.5149f, 0.4020f}},
    {"Success", &TavroUiTheme::Success, {0.0160f, 0.1441f, 0.0561f}, {0.2623f, 0.7157f, 0.4125f}},
    {"Warning", &TavroUiTheme::Warning, {0.2623f, 0.0319f, 0.0242f}, {0.8879f, 0.3515f, 0.2747f}},
    {"DeepBlue", &TavroUiTheme::DeepBlue, {0.0091f, 0.0452f, 0.1878f}, {0.0091f, 0.0452f, 0.1878f}},
    {"Blue", &TavroUiTheme::Blue, {0.0176f, 0.0908f, 0.3278f}, {0.0176f, 0.0908f, 0.3278f}},
    {"Red", &TavroUiTheme::Red, {0.2623f, 0.0319f, 0.0242f}, {0.2623f, 0.0319f, 0.0242f}},
    {"Slate", &TavroUiTheme::Slate, {0.0931f, 0.1070f, 0.1046f}, {0.0931f, 0.1070f, 0.1046f}},
    {"Parchment", &TavroUiTheme::Parchment, {0.9216f, 0.8469f, 0.7011f}, {0.9216f, 0.8469f, 0.7011f}},
    {"Umber", &TavroUiTheme::Umber, {0.3712f, 0.3050f, 0.2051f}, {0.3712f, 0.3050f, 0.2051f}},
};

class ThemeTest : public ::testing::Test {
protected:
    // These are the same values that an empty settings file loads. Passing false throughout means
    // the reset itself writes no file.
    void TearDown() override {
        platform::ProcessFlags::setUnattendedForTesting(false);
        TavroUiTheme::SetDarkMode(false, false);
        TavroUiTheme::SaveYieldDisplayMode(0, false);
        TavroUiTheme::SaveAnimatedTravel(true, false);
        TavroUiTheme::SaveReducedIntroMotion(false, false);
    }
    std::string SettingsPath() const { return TavroUiTheme::InterfaceSettingsPath(); }
    void WriteSettings(const std::string& text) const {
        // A file stream does not create folders, so the chain has to exist first. The temporary
        // stream closes at the end of its statement, which puts the text on disk before a test
        // loads it, and it replaces any earlier content.
        std::filesystem::create_directories(std::filesystem::path(SettingsPath()).parent_path());
        std::ofstream(SettingsPath()) << text;
    }
    std::string ReadSettings() const {
        // A missing file gives an empty string here, not an error.
        std::ifstream in(SettingsPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // As a member it is set up before the test body runs and lasts until after TearDown, so the
    // settings path stays inside the test's folder the whole time.
    testing::UserFolderFixture folders;
};

TEST_F(ThemeTest, EachModeWritesItsPaletteAndTheFixedColoursStay) {
    // Dark comes first so that the light pass also proves that the switch back undoes the dark
    // values.
    for (bool dark : {true, false}) {
        TavroUiTheme::SetDarkMode(dark, false);
        for (const PaletteCase& entry : kPalette) {
            SCOPED_TRACE(entry.name);
            const float* expected = dark ? entry.dark : entry.light;
            ExpectColour(*entry.colour, expected[0], expected[1], expected[2]);
        }
    }
}

TEST_F(ThemeTest, AccentIsBronzeInTheDarkAndNavyAgainInTheLight) {
    TavroUiTheme::SetDarkMode(true, false);
    EXPECT_EQ(TavroUiTheme::Accent, TavroUiTheme::Bronze);
    TavroUiTheme::SetDarkMode(false, false);
    EXPECT_EQ(TavroUiTheme::Accent, TavroUiTheme::Navy);
    // Positive and Danger match Green and Crimson only in light mode; in the dark they take
    // brighter values while the fixed colours stay.
    EXPECT_EQ(TavroUiTheme::Positive, TavroUiTheme::Green);
    EXPECT_EQ(TavroUiTheme::Danger, TavroUiTheme::Crimson);
}

TEST_F(ThemeTest, SettingsFileValuesLoad) {
    struct Case {
        const char* text;
        bool dark;
        ETavroYieldDisplayMode yield;
        bool reduced;
        bool travel;
    };
    // Keys that are absent, out of range, not a number or in another section give the default. The
    // order matters: the second case sets each value away from its default, so the third, which
    // names only the yield mode, shows that loading resets missing keys and does not keep what was
    // cached.
    const Case cases[] = {
        {"", false, ETavroYieldDisplayMode::Full, false, true},
        {"[TavroSaga.Interface]\nDarkMode=True\nYieldDisplayMode=2\nReducedIntroMotion=True\nAnimatedTravel="
         "False\n",
         true, ETavroYieldDisplayMode::Hidden, true, false},
        {"[TavroSaga.Interface]\nYieldDisplayMode=1\n", false, ETavroYieldDisplayMode::Subtle, false, true},
        {"[TavroSaga.Interface]\nYieldDisplayMode=7\n", false, ETavroYieldDisplayMode::Full, false, true},
        {"[TavroSaga.Interface]\nYieldDisplayMode=-1\n", false, ETavroYieldDisplayMode::Full, false, true},
        {"[TavroSaga.Interface]\nYieldDisplayMode=two\n", false, ETavroYieldDisplayMode::Full, false, true},
        {"[Elsewhere]\nDarkMode=True\nAnimatedTravel=False\n", false, ETavroYieldDisplayMode::Full, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteSettings(c.text);
        // Starting from the opposite mode means the load has to change it; a load that left the
        // mode alone would fail.
        TavroUiTheme::SetDarkMode(!c.dark, false);
        TavroUiTheme::LoadInterfaceSettings();
        EXPECT_EQ(TavroUiTheme::IsDarkMode(), c.dark);
        // The ink shows that loading also rewrites the palette and does not merely set the flag.
        EXPECT_EQ(TavroUiTheme::Ink,
                  c.dark ? TavroUiTheme::Cream : platform::UiColour::fromSrgb8(34, 48, 56));
        EXPECT_EQ(TavroUiTheme::GetYieldDisplayMode(), c.yield);
        EXPECT_EQ(TavroUiTheme::IsReducedIntroMotion(), c.reduced);
        EXPECT_EQ(TavroUiTheme::IsAnimatedTravel(), c.travel);
    }
}

TEST_F(ThemeTest, AMissingFileLoadsTheDefaultsAndWritesNothing) {
    // Both values are moved off their defaults first, so that the load can be seen to restore
    // them.
    TavroUiTheme::SaveAnimatedTravel(false, false);
    TavroUiTheme::SetDarkMode(true, false);
    TavroUiTheme::LoadInterfaceSettings();
    EXPECT_FALSE(TavroUiTheme::IsDarkMode());
    EXPECT_TRUE(TavroUiTheme::IsAnimatedTravel());
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(ThemeTest, SavingOneKeyKeepsTheOtherLinesAndSections) {
    WriteSettings("[Other]\nKeep=1\n[TavroSaga.Interface]\nDarkMode=True\n");
    TavroUiTheme::SaveAnimatedTravel(false, true);
    TavroUiTheme::SaveYieldDisplayMode(1, true);
    // A new key goes into its own section after the keys already there, and the rest of the text
    // stays as it was.
    EXPECT_EQ(ReadSettings(), "[Other]\nKeep=1\n[TavroSaga.Interface]\nDarkMode=True\nAnimatedTravel=False\n"
                              "YieldDisplayMode=1\n");
}

TEST_F(ThemeTest, SavingCreatesTheFolderChainAndAnOutOfRangeModeIsFull) {
    // No file or folder exists yet, so this save has to create them. The 9 becomes Full before it
    // is stored, which is why the file below says 0.
    TavroUiTheme::SaveYieldDisplayMode(9, true);
    EXPECT_EQ(TavroUiTheme::GetYieldDisplayMode(), ETavroYieldDisplayMode::Full);
    TavroUiTheme::SetDarkMode(true, true);
    TavroUiTheme::SaveReducedIntroMotion(true, true);
    EXPECT_EQ(ReadSettings(),
              "[TavroSaga.Interface]\nYieldDisplayMode=0\nDarkMode=True\nReducedIntroMotion=True\n");
}

TEST_F(ThemeTest, WithoutTheSaveFlagOnlyTheCacheChanges) {
    TavroUiTheme::SetDarkMode(true, false);
    TavroUiTheme::SaveAnimatedTravel(false, false);
    EXPECT_TRUE(TavroUiTheme::IsDarkMode());
    EXPECT_FALSE(TavroUiTheme::IsAnimatedTravel());
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(ThemeTest, AnUnattendedRunReadsNothingAndWritesNothing) {
    WriteSettings("[TavroSaga.Interface]\nDarkMode=True\nAnimatedTravel=False\n");
    // The file asks for dark mode and no travel animation, so finding the defaults after the load
    // shows that it was not read.
    platform::ProcessFlags::setUnattendedForTesting(true);
    TavroUiTheme::LoadInterfaceSettings();
    EXPECT_FALSE(TavroUiTheme::IsDarkMode());
    EXPECT_TRUE(TavroUiTheme::IsAnimatedTravel());

    // With the old file gone, one that exists at the end could only come from the saves below. The
    // setters still change the cached values and the palette.
    std::filesystem::remove(SettingsPath());
    TavroUiTheme::SetDarkMode(true, true);
    TavroUiTheme::SaveYieldDisplayMode(2, true);
    EXPECT_EQ(TavroUiTheme::Accent, TavroUiTheme::Bronze);
    EXPECT_EQ(TavroUiTheme::GetYieldDisplayMode(), ETavroYieldDisplayMode::Hidden);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(ThemeTest, AnUnwritableFolderKeepsTheNewValue) {
    // A file where the settings folder should be makes the write fail.
    std::ofstream(folders.root / "TavroSaga") << "not a folder";
    TavroUiTheme::SaveAnimatedTravel(false, true);
    // The failed write neither throws nor rolls back: the new value holds for the running program.
    EXPECT_FALSE(TavroUiTheme::IsAnimatedTravel());
}

TEST_F(ThemeTest, ALineThatIsNoSettingIsKeptAndTheKeysAroundItHold) {
    WriteSettings("[TavroSaga.Interface]\nDarkMode=True\nthis line is no setting\n");
    TavroUiTheme::LoadInterfaceSettings();
    EXPECT_TRUE(TavroUiTheme::IsDarkMode());
    TavroUiTheme::SaveAnimatedTravel(false, true);
    EXPECT_FALSE(TavroUiTheme::IsAnimatedTravel());
    // The new key is placed after the last real key, ahead of the line that could not be parsed,
    // and that line survives unchanged.
    EXPECT_EQ(ReadSettings(),
              "[TavroSaga.Interface]\nDarkMode=True\nAnimatedTravel=False\nthis line is no setting\n");
}

TEST_F(ThemeTest, EachModeHasItsOwnLastingScrollBrush) {
    const platform::Brush* light = GetParchmentScrollBrush();
    TavroUiTheme::SetDarkMode(true, false);
    const platform::Brush* dark = GetParchmentScrollBrush();
    EXPECT_NE(light, dark);
    TavroUiTheme::SetDarkMode(false, false);
    // Callers get a bare pointer, so switching modes must neither rebuild nor move a brush: coming
    // back to light yields the very same address.
    EXPECT_EQ(GetParchmentScrollBrush(), light);
    EXPECT_EQ(light->kind, platform::Brush::Kind::NineSlice);
    EXPECT_EQ(light->imageSize, (platform::UiVec2{256, 256}));
    EXPECT_EQ(light->sliceMargins, platform::UiMargin::all(0.08f));
}

TEST(CivilizationLooks, ColoursAndNamesByKind) {
    struct Case {
        std::uint8_t kind;
        platform::UiColour colour;
        const char* name;
    };
    // Only kinds 1 and 2 have looks of their own. Kind 3, the first beyond them, shares the colour
    // and name of 0.
    const Case cases[] = {
        {0, {0.66f, 0.39f, 0.11f, 1}, "Unassigned civilization"},
        {1, {0.08f, 0.42f, 0.82f, 1}, "Greece"},
        {2, {0.72f, 0.07f, 0.08f, 1}, "Persia"},
        {3, {0.66f, 0.39f, 0.11f, 1}, "Unassigned civilization"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CivilizationColor(c.kind), c.colour);
        EXPECT_EQ(CivilizationDisplayName(c.kind), c.name);
    }
}

TEST(AudioChannelNames, ByChannel) {
    // Interface is the name of channel 3 and also the fallback, so a number far out of range such
    // as 200 gets it too.
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0, "Music"}, {1, "Ambience"}, {2, "Effects"}, {3, "Interface"}, {200, "Interface"}};
    for (const auto& [channel, name] : cases)
        EXPECT_EQ(AudioChannelName(channel), name);
}

} // namespace
} // namespace tavro::saga
