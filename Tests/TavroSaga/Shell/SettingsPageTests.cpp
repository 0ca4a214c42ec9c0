/*
 * Drives the shell's settings and sound pages as a player would and checks what is painted, what
 * the settings hold and what is written to disk. The fixture hosts a shell over a controller with
 * a default campaign, and Click finds a caption in a fresh paint, then sends pointer events to
 * that spot. Each test follows a click through to the next paint, the static getters and the
 * settings file read back as text. Theme, travel, motion, narration and audio settings are shared
 * by the whole process, so the destructor puts them back for the tests that follow.
 */
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Audio/TavroAudioSettings.h"
#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Audio/TavroNarrationSettings.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/Sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using Page = ETavroShellPage;
using platform::TextShape;

// A file that cannot be opened reads as empty text, so a search for a setting in it simply finds
// nothing and the expectation fails without a crash.
std::string ReadFile(const std::string& Path) {
    std::ifstream In(Path);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// The whole shell with its front end, over a data folder of the test's own, clicked where its captions
// are painted.
class SettingsPageTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the folder and the controller already exist
    // here. Screen is filled last because it can only be made around a finished shell.
    SettingsPageTest() {
        // The loader hands back no image for any name, so the pages are painted without texture
        // files. It is set before the shell is made, so that building the shell already goes
        // through it.
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        // The narration file is pointed into the test's folder before any button can write it, and
        // the narration test reads it back from the same path.
        UseNarrationSettingsFile((Folders.root / "Config" / "TavroNarration.ini").string());
        testing::CreateDefaultCampaign(*Controller.GetCampaignSession());
        Shell = testing::MakeHostedShell(Controller, true);
        Screen.emplace(Shell, platform::UiVec2{1280, 720});
    }
    // None of what is undone here belongs to the fixture's members, so it would outlive them. A
    // dark theme or a 75% master volume left by one test would make the next one look for captions
    // and colours that are not there.
    ~SettingsPageTest() override {
        StopNarration();
        UseNarrationSettingsFile("");
        TavroUiTheme::SetDarkMode(false, false);
        TavroUiTheme::SaveAnimatedTravel(true, false);
        TavroUiTheme::SaveReducedIntroMotion(false, false);
        // Assigning through the returned reference resets the stored values, and applying them
        // afterwards carries the defaults to the channels.
        GetAudioSettings() = FTavroAudioSettings{};
        ApplyAudioChannelVolumes();
        SetInterfaceTextureLoader({});
    }

    // The campaign has to count as started before the shell is reset for it. The menu is then
    // hidden and opened again through the controller, so that the settings page is reached from
    // play and not from the title.
    void OpenSettingsFromPlay() {
        Controller.bCampaignStarted = true;
        Shell->ResetForCampaign();
        Shell->SetMenuVisible(false);
        Controller.OpenGameMenu();
        Shell->SetPage(Page::Settings);
    }
    // The line of that text as the screen paints it now; none when it is not shown.
    std::optional<TextShape> Shown(const std::string& Text) {
        // Paints anew on each call, so a result never shows an earlier state. The whole text must
        // match: "Sound" does not find "SOUND · ON". With equal lines the first one painted is
        // returned.
        for (const TextShape& Line : testing::shapesOf<TextShape>(Screen->paint())) {
            if (Line.text == Text) {
                return Line;
            }
        }
        return std::nullopt;
    }
    // Presses and releases the left button over a painted caption.
    void Click(const std::string& Caption) {
        // The assertion leaves only this helper, not the calling test, which goes on to its own
        // expectations after the failure is noted.
        const std::optional<TextShape> Line = Shown(Caption);
        ASSERT_TRUE(Line.has_value()) << Caption;
        // Three units right and down from the text's origin lies within the caption, and so within
        // the button that carries it. The pointer is moved there before the press, as a real one
        // would be.
        const platform::UiVec2 At{Line->origin.x + 3, Line->origin.y + 3};
        Screen->host.pointerMoved(testing::PointerAt(At.x, At.y));
        Screen->host.pointerPressed(testing::PointerAt(At.x, At.y, platform::Key::MouseLeft));
        Screen->host.pointerReleased(testing::PointerAt(At.x, At.y, platform::Key::MouseLeft));
    }
    std::string InterfaceFile() const { return ReadFile(TavroUiTheme::InterfaceSettingsPath()); }

    // Destroyed from the bottom up: the screen goes before the shell, the shell before its
    // controller, and the folder last.
    testing::UserFolderFixture Folders;
    ATavroPlayerController Controller;
    std::shared_ptr<STavroGameShell> Shell;
    std::optional<testing::PaintFixture> Screen;
};

// Both halves check the absent title as well as the present one, so a page that painted both would
// fail. The intro row belongs to the title's version of the page only.
TEST_F(SettingsPageTest, TheTitleAndTheIntroRowFollowWhereThePageWasOpened) {
    Shell->SetPage(Page::Settings);
    EXPECT_TRUE(Shown("Options").has_value());
    EXPECT_FALSE(Shown("Settings").has_value());
    EXPECT_TRUE(Shown("REDUCED INTRO MOTION [R] · OFF").has_value()) << "opened from the title";

    OpenSettingsFromPlay();
    EXPECT_TRUE(Shown("Settings").has_value());
    EXPECT_FALSE(Shown("Options").has_value());
    EXPECT_FALSE(Shown("REDUCED INTRO MOTION [R] · OFF").has_value()) << "opened from play";
}

TEST_F(SettingsPageTest, EitherThemeRebuildsTheShellInItsPaletteAndIsWritten) {
    struct FCase {
        const char* Button;
        bool bDark;
        const char* Written;
    };
    // The light theme chosen while light still rebuilds and writes.
    const std::vector<FCase> Cases{{"Parchment  [L]", false, "DarkMode=False"},
                                   {"Dark parchment  [D]", true, "DarkMode=True"},
                                   {"Parchment  [L]", false, "DarkMode=False"}};
    Shell->SetPage(Page::Settings);
    for (const FCase& Case : Cases) {
        // The root is taken before the click, because a different root afterwards is how the
        // rebuild shows. In the first case the theme does not change, so only the new root and the
        // written line show that the button acted.
        const auto OldTree = Shell->GetRootOverlay();
        Click(Case.Button);
        EXPECT_NE(Shell->GetRootOverlay(), OldTree) << Case.Button;
        EXPECT_EQ(TavroUiTheme::IsDarkMode(), Case.bDark) << Case.Button;
        EXPECT_NE(InterfaceFile().find(Case.Written), std::string::npos) << Case.Button;
        EXPECT_TRUE(Shell->IsMenuVisible()) << Case.Button;
        EXPECT_EQ(Shell->GetCurrentPage(), Page::Settings) << "the player stays on the page";

        const std::optional<TextShape> Title = Shown("Options");
        ASSERT_TRUE(Title.has_value()) << Case.Button;
        // Ink is read after the click, so it is compared in the palette just chosen.
        EXPECT_EQ(Title->colour, TavroUiTheme::Ink) << "the title in the new palette";
        // The theme in force at full tint, the other dimmed.
        const float Light = Shown("Parchment  [L]")->colour.r / TavroUiTheme::Cream.r;
        // Dividing the painted red by the cream's red leaves the tint alone: a caption drawn at
        // 0.65 of cream gives 0.65 whatever the cream's own value is.
        const float Dark = Shown("Dark parchment  [D]")->colour.r / TavroUiTheme::Cream.r;
        EXPECT_NEAR(Light, Case.bDark ? 0.65f : 1.0f, 0.01f) << Case.Button;
        EXPECT_NEAR(Dark, Case.bDark ? 1.0f : 0.65f, 0.01f) << Case.Button;
    }
}

TEST_F(SettingsPageTest, TravelAndIntroMotionShowAtTheNextPaintWithoutARebuild) {
    struct FCase {
        const char* Button;
        const char* ShownAfter;
        const char* Written;
    };
    // The order matters, since each case starts from what the one before left. Travel begins
    // animated, so snapping comes first and the second case has something to switch back.
    const std::vector<FCase> Cases{
        {"Snap to destination  [S]", "TRAVEL · SNAP", "AnimatedTravel=False"},
        {"Animated travel  [A]", "TRAVEL · ANIMATED", "AnimatedTravel=True"},
        {"REDUCED INTRO MOTION [R] · OFF", "REDUCED INTRO MOTION [R] · ON", "ReducedIntroMotion=True"},
    };
    Shell->SetPage(Page::Settings);
    ASSERT_TRUE(Shown("TRAVEL · ANIMATED").has_value());
    const auto Tree = Shell->GetRootOverlay();
    for (const FCase& Case : Cases) {
        Click(Case.Button);
        EXPECT_TRUE(Shown(Case.ShownAfter).has_value()) << Case.Button;
        EXPECT_NE(InterfaceFile().find(Case.Written), std::string::npos) << Case.Button;
    }
    // One comparison after all three clicks is enough to cover them, as the root was taken before
    // the first.
    EXPECT_EQ(Shell->GetRootOverlay(), Tree);
    // The second click undid the first, so travel ends animated, while reduced motion stays on.
    EXPECT_TRUE(TavroUiTheme::IsAnimatedTravel());
    EXPECT_TRUE(TavroUiTheme::IsReducedIntroMotion());
}

TEST_F(SettingsPageTest, TheNarrationButtonStopsAReadingAndWritesTheNarrationFile) {
    platform::Sound Speech;
    Speech.name = "settings_page_reading";
    // As many samples as the mixer uses in a second, none of them silent, so that there is a
    // reading under way to stop.
    Speech.samples.assign(platform::kMixRate, 0.2f);
    // Registered under the path narration derives from the name. This must come before the reading
    // is started, or there would be no recording to find.
    platform::assetRegistry().add(
        NarrationAssetPath(Speech.name),
        std::make_shared<const platform::SoundSource>(std::make_shared<const platform::Sound>(Speech)));
    Shell->SetPage(Page::Settings);
    // Asserted, because without a reading in progress the check that the button stops it would
    // pass for nothing.
    ASSERT_TRUE(StartNarration("settings_page_reading", "A reading."));

    Click("NARRATION [N] · ON");
    EXPECT_FALSE(IsNarrationSpeaking());
    EXPECT_FALSE(IsNarrationEnabled());
    EXPECT_NE(ReadFile(NarrationSettingsFile()).find("Enabled=False"), std::string::npos);
    EXPECT_TRUE(Shown("NARRATION [N] · OFF").has_value());

    Click("NARRATION [N] · OFF");
    EXPECT_TRUE(IsNarrationEnabled());
    EXPECT_FALSE(IsNarrationSpeaking()) << "switching on starts no reading";
    EXPECT_NE(ReadFile(NarrationSettingsFile()).find("Enabled=True"), std::string::npos);
}

TEST_F(SettingsPageTest, TheSoundPageStepsItsRowsAndLeadsBack) {
    Shell->SetPage(Page::Settings);
    Click("SOUND [U]");
    ASSERT_EQ(Shell->GetCurrentPage(), Page::Sound);
    // These are the default levels, which is why the destructor has to restore the audio settings
    // after this test.
    for (const char* Row : {"Sound", "SOUND · ON", "Master  ·  80%", "Music  ·  70%", "Ambience  ·  80%",
                            "Effects  ·  90%", "Interface  ·  70%"}) {
        EXPECT_TRUE(Shown(Row).has_value()) << Row;
    }
    // One click lowers the level by five points, from 80% to 75%, and the caption carries the new
    // number at the next paint.
    Click("Master  ·  80%");
    EXPECT_TRUE(Shown("Master  ·  75%").has_value());
    Click("SOUND · ON");
    EXPECT_TRUE(Shown("SOUND · OFF").has_value());

    // Both pages have a button with this caption. The page is checked between the clicks to show
    // that the first leads to the settings and only the second to the title.
    Click("Back  ·  Esc");
    EXPECT_EQ(Shell->GetCurrentPage(), Page::Settings);
    Click("Back  ·  Esc");
    EXPECT_EQ(Shell->GetCurrentPage(), Page::TitleMenu);
}

} // namespace
} // namespace tavro::saga
