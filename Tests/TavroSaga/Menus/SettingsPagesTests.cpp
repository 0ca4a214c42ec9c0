/*
 * Checks the wording of the settings, the settings and sound pages, and the keys that make the
 * same choices as their buttons. Pages are painted over a fake host and clicked by caption, while
 * key presses go straight to the handler. Effects come out in three places: requests on the host,
 * theme choices in a list, and process-wide settings for travel, intro motion and narration.
 * Because those last ones outlive a test, the fixture redirects the narration file and puts the
 * theme settings back afterwards.
 */
#include "FrontEndHostFake.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Audio/TavroNarrationSettings.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroSettingsPage.h"
#include "TavroSaga/Menus/TavroSettingsTexts.h"
#include "TavroSaga/Menus/TavroSoundPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

using platform::Key;
using platform::TextShape;

TEST(SettingsTexts, EachChoiceIsWordedAndTintedByWhatIsInForce) {
    EXPECT_EQ(SettingsPageTitle(true), "Settings");
    EXPECT_EQ(SettingsPageTitle(false), "Options");
    EXPECT_EQ(TravelModeText(true), "TRAVEL · ANIMATED");
    EXPECT_EQ(TravelModeText(false), "TRAVEL · SNAP");
    EXPECT_EQ(ReducedIntroMotionCaption(true), "REDUCED INTRO MOTION [R] · ON");
    EXPECT_EQ(ReducedIntroMotionCaption(false), "REDUCED INTRO MOTION [R] · OFF");
    EXPECT_EQ(NarrationToggleCaption(true), "NARRATION [N] · ON");
    EXPECT_EQ(NarrationToggleCaption(false), "NARRATION [N] · OFF");
    EXPECT_EQ(ChoiceTint(true), (platform::UiColour{1, 1, 1, 1}));
    EXPECT_EQ(ChoiceTint(false), (platform::UiColour{0.65f, 0.65f, 0.65f, 1}));
}

// The settings and sound pages alone over a fake host, in a data folder of the test's own.
class SettingsPagesAlone : public ::testing::Test {
protected:
    // Folders is a member, so it already exists when this body runs and can supply the path.
    SettingsPagesAlone() { UseNarrationSettingsFile((Folders.root / "TavroNarration.ini").string()); }
    // Palette, travel and intro motion belong to the process rather than the fixture. They go back
    // to light, animated and off, or the next test would start with this one's choices.
    ~SettingsPagesAlone() override {
        UseNarrationSettingsFile("");
        TavroUiTheme::SetDarkMode(false, false);
        TavroUiTheme::SaveAnimatedTravel(true, false);
        TavroUiTheme::SaveReducedIntroMotion(false, false);
    }
    // The theme callback only writes the choice down; no palette is switched, so a test can tell
    // the page's own work from its owner's.
    void ShowSettings() {
        Show(platform::makeWidget<STavroSettingsPage>(
            STavroSettingsPage::FArguments()
                .Host(&Host)
                .Look(Styles.Look())
                .OnThemeChosen([this](bool bDark) { Themes.push_back(bDark); })));
    }
    void Show(std::shared_ptr<platform::Widget> Page) {
        Fixture = std::make_unique<testing::PaintFixture>(std::move(Page), platform::UiVec2{1280, 720});
    }
    // Paints anew on each call and returns a copy of the shape, which stays valid after the
    // painted list is gone. Empty when no text matches exactly.
    std::optional<TextShape> Shown(const std::string& Text) {
        for (const TextShape& Line : testing::shapesOf<TextShape>(Fixture->paint())) {
            if (Line.text == Text) {
                return Line;
            }
        }
        return std::nullopt;
    }
    // As the caption is looked up at click time, a button whose caption changes must be named by
    // its current text. If it is missing, only this helper stops.
    void Click(const std::string& Caption) {
        const std::optional<TextShape> Line = Shown(Caption);
        ASSERT_TRUE(Line.has_value()) << Caption;
        const auto At = testing::PointerAt(Line->origin.x + 3, Line->origin.y + 3, Key::MouseLeft);
        Fixture->host.pointerMoved(At);
        Fixture->host.pointerPressed(At);
        Fixture->host.pointerReleased(At);
    }
    // The key handler's counterpart to the page's theme callback, feeding the same list.
    FTavroSettingsChoices Choices() {
        return {[this](bool bDark) { Themes.push_back(bDark); }};
    }

    testing::UserFolderFixture Folders;
    FFakeFrontEndHost Host;
    FFakeMenuStyles Styles;
    std::vector<bool> Themes;
    std::unique_ptr<testing::PaintFixture> Fixture;
};

TEST_F(SettingsPagesAlone, TheTitleAndTheIntroRowFollowWhereTheMenuWasOpened) {
    Host.Page = ETavroShellPage::Settings;
    ShowSettings();
    EXPECT_TRUE(Shown("Options").has_value());
    EXPECT_TRUE(Shown("REDUCED INTRO MOTION [R] · OFF").has_value());
    // Changed under a page that is already built: the title must switch on the next paint and the
    // intro row must vanish.
    Host.bFromPlay = true;
    EXPECT_TRUE(Shown("Settings").has_value());
    EXPECT_FALSE(Shown("Options").has_value());
    EXPECT_FALSE(Shown("REDUCED INTRO MOTION [R] · OFF").has_value()) << "opened from play";
}

TEST_F(SettingsPagesAlone, TheThemeButtonsHandTheChoiceToTheHostAndTintTheOneInForce) {
    ShowSettings();
    Click("Dark parchment  [D]");
    Click("Parchment  [L]");
    EXPECT_EQ(Themes, (std::vector<bool>{true, false}));
    // The clicks reached the list, but light is still in force, which is also why the tints below
    // favour Parchment although it is not a matter of the last click.
    EXPECT_FALSE(TavroUiTheme::IsDarkMode()) << "the page itself switches no palette";
    // Dividing by the cream text colour leaves just the tint: 1 for the choice in force and 0.65
    // for the other.
    const float Light = Shown("Parchment  [L]")->colour.r / TavroUiTheme::Cream.r;
    const float Dark = Shown("Dark parchment  [D]")->colour.r / TavroUiTheme::Cream.r;
    EXPECT_NEAR(Light, 1.0f, 0.01f);
    EXPECT_NEAR(Dark, 0.65f, 0.01f);
}

TEST_F(SettingsPagesAlone, TravelAndTheWaysOutTakeEffectAtOnce) {
    ShowSettings();
    Click("Snap to destination  [S]");
    EXPECT_TRUE(Shown("TRAVEL · SNAP").has_value());
    EXPECT_FALSE(TavroUiTheme::IsAnimatedTravel());
    Click("SOUND [U]");
    Click("Back  ·  Esc");
    EXPECT_EQ(Host.Requests,
              (std::vector<std::string>{"page " + std::to_string(static_cast<int>(ETavroShellPage::Sound)),
                                        "back"}));
}

TEST_F(SettingsPagesAlone, ThePageKeysMakeTheSameChoices) {
    const FTavroSettingsChoices Chosen = Choices();
    struct FCase {
        Key Pressed;
        bool bFromPlay;
        bool bUsed;
    };
    // The cases run in order on shared state. D and L give the two themes, S snaps travel and A
    // animates it again. R is refused when opened from play and used from the title, and X belongs
    // to no setting.
    for (const FCase& Each :
         {FCase{Key::D, false, true}, FCase{Key::L, true, true}, FCase{Key::S, false, true},
          FCase{Key::A, false, true}, FCase{Key::R, true, false}, FCase{Key::R, false, true},
          FCase{Key::N, false, true}, FCase{Key::U, false, true}, FCase{Key::X, false, false}}) {
        Host.bFromPlay = Each.bFromPlay;
        EXPECT_EQ(HandleSettingsPageKey(Each.Pressed, Host, Chosen), Each.bUsed)
            << static_cast<int>(Each.Pressed);
    }
    EXPECT_EQ(Themes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(TavroUiTheme::IsAnimatedTravel()) << "snap, then animated again";
    EXPECT_TRUE(TavroUiTheme::IsReducedIntroMotion()) << "only the press from the title counts";
    EXPECT_FALSE(IsNarrationEnabled());
    EXPECT_EQ(Host.Requests,
              std::vector<std::string>{"page " + std::to_string(static_cast<int>(ETavroShellPage::Sound))});
    // N switched narration off above. It is put back on while the settings file is still the one
    // in the test's folder.
    SetNarrationEnabled(true);
}

TEST_F(SettingsPagesAlone, TheSoundPageListsItsRowsAndLeadsBack) {
    Show(
        platform::makeWidget<STavroSoundPage>(STavroSoundPage::FArguments().Host(&Host).Look(Styles.Look())));
    for (const char* Row : {"Sound", "SOUND · ON", "Back  ·  Esc"}) {
        EXPECT_TRUE(Shown(Row).has_value()) << Row;
    }
    Click("Back  ·  Esc");
    EXPECT_EQ(Host.Requests, std::vector<std::string>{"back"});
}

// Each settings row, pressed from the title, reaches its own setting and nothing else; travel starts snapped
// so that its animated row shows.
TEST_F(SettingsPagesAlone, EverySettingsRowReachesItsOneSetting) {
    int Walked = 0;
    for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
        // Escape steps back in the shell's page door before the page hears a key; the shell's walk has it.
        if (Row.Scope != ETavroKeyScope::Settings || Row.Action == ETavroKeyAction::GoBackPage) {
            continue;
        }
        // Counted so that the loop cannot pass by finding no rows at all.
        ++Walked;
        SCOPED_TRACE(std::string(Row.Hint));
        // Travel starts opposite to the row's value, so either travel row causes a visible change:
        // value 1 starts snapped, value 0 starts animated.
        TavroUiTheme::SaveAnimatedTravel(Row.Value == 0, false);
        Themes.clear();
        Host.Requests.clear();
        // Taken anew for each row, since the toggles are not undone between rows and only a
        // difference shows that this press did something.
        const bool bReduced = TavroUiTheme::IsReducedIntroMotion();
        const bool bNarration = IsNarrationEnabled();
        const bool bTravel = TavroUiTheme::IsAnimatedTravel();
        EXPECT_TRUE(HandleSettingsPageKey(Row.Chord.key, Host, Choices()));
        // Gathers every effect of the press as words, whether a request, a changed setting or a
        // theme. A row that also touched a second setting would add an extra entry and fail the
        // comparison.
        std::vector<std::string> Ran = Host.Requests;
        if (TavroUiTheme::IsReducedIntroMotion() != bReduced) {
            Ran.push_back("intro motion");
        }
        if (IsNarrationEnabled() != bNarration) {
            Ran.push_back("narration");
        }
        if (TavroUiTheme::IsAnimatedTravel() != bTravel) {
            Ran.push_back(TavroUiTheme::IsAnimatedTravel() ? "animated" : "snap");
        }
        for (const bool bDark : Themes) {
            Ran.push_back(bDark ? "dark" : "light");
        }
        const std::map<ETavroKeyAction, std::string> Expected = {
            {ETavroKeyAction::ToggleIntroMotion, "intro motion"},
            {ETavroKeyAction::ToggleNarration, "narration"},
            {ETavroKeyAction::ShowSoundPage,
             "page " + std::to_string(static_cast<int>(ETavroShellPage::Sound))},
        };
        // An action that is neither in the map nor handled below leaves this empty, which matches
        // none of the gathered words, so a new settings action fails until its effect is listed
        // here.
        std::string Wanted = Expected.contains(Row.Action) ? Expected.at(Row.Action) : "";
        if (Row.Action == ETavroKeyAction::ChooseTheme) {
            Wanted = Row.Value != 0 ? "dark" : "light";
        } else if (Row.Action == ETavroKeyAction::ChooseTravel) {
            Wanted = Row.Value != 0 ? "animated" : "snap";
        }
        EXPECT_EQ(Ran, std::vector<std::string>{Wanted});
    }
    // Two themes, two travel modes, intro motion, narration and the sound page. A row added to or
    // dropped from the key table has to be reflected here.
    EXPECT_EQ(Walked, 7);
}

} // namespace
} // namespace tavro::saga::test
