/*
 * Checks the shell's start-up arguments, the studio intro that can cover it, the styles it
 * rebuilds for the theme and the icon buttons it makes. The main fixture swaps the texture loader
 * for one that notes each path and returns null, so an intro shows only when a test hands in a
 * logo. While it shows, the intro takes keys and clicks ahead of the shell and the map; a skip
 * key, a click or enough ticks end it. The theme, the reduced motion setting and the loader are
 * shared beyond one test, so the fixture puts them back when it goes.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroStudioIntro.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/UI/StackBox.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavro::saga {
namespace {

using platform::Key;
using platform::UiColour;
using testing::PaintFixture;
using testing::PointerAt;

class GameShellTest : public ::testing::Test {
protected:
    // The loader keeps a pointer to this fixture and answers null for each path, which is how a
    // missing texture looks to the shell.
    GameShellTest() {
        SetInterfaceTextureLoader([this](std::string_view path) -> std::shared_ptr<const platform::UiImage> {
            loaded.emplace_back(path);
            return nullptr;
        });
    }
    // The loader must be taken out here because it writes into loaded, which is about to go. The
    // theme and motion settings are static, so values left by one test would otherwise carry into
    // the next.
    ~GameShellTest() override {
        SetInterfaceTextureLoader({});
        TavroUiTheme::SetDarkMode(false, false);
        TavroUiTheme::SaveReducedIntroMotion(false, false);
    }
    // The logo is handed in because the fixture's loader has none to give, and an intro without a
    // logo stays collapsed.
    static std::shared_ptr<STavroGameShell> ShellWithIntro() {
        return STavroGameShell::Create(
            STavroGameShell::FArguments().bShowMenu(false).bPlayStudioIntro(true).StudioLogo(
                testing::SolidImage(4, 255)));
    }
    // Set repeat for the events a held key goes on sending; the shell treats those differently
    // from a fresh press.
    static platform::KeyEvent Press(Key key, bool repeat = false) {
        platform::KeyEvent event;
        event.key = key;
        event.repeat = repeat;
        return event;
    }
    static platform::KeyInput KeyInput(Key key) {
        platform::KeyInput input;
        input.key = key;
        return input;
    }
    testing::UserFolderFixture folders;
    // Paths asked of the loader, in order of asking. Tests count the logo's path here to see
    // whether the shell went looking for one.
    std::vector<std::string> loaded;
};

TEST_F(GameShellTest, DefaultArgumentsShowTheMenuAndNoIntro) {
    auto shell = STavroGameShell::Create(STavroGameShell::FArguments());
    EXPECT_TRUE(shell->IsMenuVisible());
    EXPECT_EQ(shell->GetStudioIntro(), nullptr);
    EXPECT_FALSE(shell->IsStudioIntroShowing());
    EXPECT_EQ(shell->visibility(), platform::Visibility::SelfHitTestInvisible);
    EXPECT_TRUE(shell->supportsKeyboardFocus());
}

TEST_F(GameShellTest, UnattendedArgumentsHideTheMenu) {
    FTavroGameShellArguments arguments;
    arguments.bShowMenu = false;
    auto shell = STavroGameShell::Create(arguments);
    EXPECT_FALSE(shell->IsMenuVisible());
    EXPECT_EQ(shell->GetStudioIntro(), nullptr);
}

TEST_F(GameShellTest, GivenLogoIntroPlaysOnTopWithoutLoadingOne) {
    auto shell = ShellWithIntro();
    ASSERT_NE(shell->GetStudioIntro(), nullptr);
    EXPECT_TRUE(shell->IsStudioIntroShowing());
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), STavroGameShell::kStudioLogoPath), 0);
    // A click anywhere reaches the intro, not the map (here one below the HUD's panels).
    PaintFixture fixture(shell, {800, 600});
    fixture.paint();
    // The host calls this handler for pointer events that no widget took, so it stands in for the
    // map.
    bool reachedMap = false;
    fixture.host.setUnhandledPointerHandler(
        [&](platform::PointerPhase, const platform::PointerEvent&) { reachedMap = true; });
    // Both presses in this test use the same point, so the intro being there or gone is what
    // changes the answer.
    EXPECT_TRUE(fixture.host.pointerPressed(PointerAt(600, 560, Key::MouseLeft)));
    EXPECT_FALSE(reachedMap);
    EXPECT_FALSE(shell->IsStudioIntroShowing());
    // Once it is gone the map takes the clicks.
    fixture.host.pointerReleased(PointerAt(600, 560, Key::MouseLeft));
    EXPECT_FALSE(fixture.host.pointerPressed(PointerAt(600, 560, Key::MouseLeft)));
    EXPECT_TRUE(reachedMap);
}

TEST_F(GameShellTest, WithoutALogoTheShellLoadsItsOwnAndAMissingOneSkipsTheIntro) {
    auto shell = STavroGameShell::Create(STavroGameShell::FArguments().bPlayStudioIntro(true));
    // Asked for an intro but given no logo, the shell loads once and gets null. The intro widget
    // still exists and is collapsed, unlike a shell that was never asked for one, where
    // GetStudioIntro returns null.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), STavroGameShell::kStudioLogoPath), 1);
    ASSERT_NE(shell->GetStudioIntro(), nullptr);
    EXPECT_FALSE(shell->IsStudioIntroShowing());
    EXPECT_EQ(shell->GetStudioIntro()->visibility(), platform::Visibility::Collapsed);
}

TEST_F(GameShellTest, SavedReducedMotionMakesTheIntroShort) {
    const std::string path = TavroUiTheme::InterfaceSettingsPath();
    // An ofstream creates no folders, so the parent has to be there first. The stream below is a
    // temporary that closes at the end of its statement, so the setting is in the file before the
    // shell is built.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "[TavroSaga.Interface]\nReducedIntroMotion=True\n";
    auto shell = ShellWithIntro();
    PaintFixture fixture(shell, {800, 600});
    fixture.paint();
    // The two ticks bracket the short intro's length: at 0.79 seconds it still shows, and at 0.79
    // + 0.02 = 0.81 it has ended.
    fixture.host.tick(0.79f);
    EXPECT_TRUE(shell->IsStudioIntroShowing());
    fixture.host.tick(0.02f);
    EXPECT_FALSE(shell->IsStudioIntroShowing());
}

TEST_F(GameShellTest, KeysWhileTheIntroShows) {
    auto shell = ShellWithIntro();
    struct Step {
        platform::KeyEvent event;
        bool handled;
        bool showingAfter;
    };
    // The steps run in order on one shell, since each answer depends on the keys before it. Escape
    // ends the intro, yet its next repeat is still handled, so a key held a little too long does
    // not go on to act on the game. W is not handled and lifts that hold, after which the same
    // Escape repeat is let through.
    const Step steps[] = {
        {Press(Key::A), true, true},              // used, ends nothing
        {Press(Key::Escape), true, false},        // ends it
        {Press(Key::Escape, true), true, false},  // its held repeats are swallowed
        {Press(Key::W), false, false},            // a new key clears that
        {Press(Key::Escape, true), false, false}, // and repeats pass again
    };
    for (const Step& step : steps) {
        EXPECT_EQ(shell->OnPreviewKeyDown(step.event).isHandled(), step.handled) << int(step.event.key);
        EXPECT_EQ(shell->IsStudioIntroShowing(), step.showingAfter) << int(step.event.key);
    }
}

TEST_F(GameShellTest, TheIntrosSkipRowsEndItAndItHoldsEveryOtherKey) {
    const std::pair<Key, bool> cases[] = {{Key::Escape, true}, {Key::Enter, true}, {Key::Space, true},
                                          {Key::A, false},     {Key::F1, false},   {Key::Tab, false}};
    // Each key gets a fresh shell because a skip key ends the intro for good. Handled is expected
    // in both kinds of case; only whether the intro still shows tells a skip key from one that is
    // merely held back.
    for (const auto& [key, ends] : cases) {
        auto shell = ShellWithIntro();
        EXPECT_TRUE(shell->OnPreviewKeyDown(Press(key)).isHandled()) << int(key);
        EXPECT_EQ(shell->IsStudioIntroShowing(), !ends) << int(key);
    }
    // Every row of the intro's scope is a skip key.
    for (const FTavroKeyBinding& row : TavroKeyBindings()) {
        if (row.Scope == ETavroKeyScope::StudioIntro) {
            auto shell = ShellWithIntro();
            EXPECT_TRUE(shell->OnPreviewKeyDown(platform::KeyEvent{row.Chord.key, row.Chord.modifiers, false})
                            .isHandled())
                << row.Hint;
            EXPECT_EQ(row.Action, ETavroKeyAction::SkipStudioIntro) << row.Hint;
            EXPECT_FALSE(shell->IsStudioIntroShowing()) << row.Hint;
        }
    }
}

TEST_F(GameShellTest, ShortcutKeysGoToTheIntroWhileItShows) {
    auto shell = ShellWithIntro();
    EXPECT_TRUE(shell->HandleShortcutKey(KeyInput(Key::F1)));
    // F1 ends nothing but is remembered as the last key the intro was given.
    EXPECT_EQ(shell->GetLastIntroKey(), Key::F1);
    EXPECT_TRUE(shell->HandleShortcutKey(KeyInput(Key::Space)));
    EXPECT_FALSE(shell->IsStudioIntroShowing());
    // The second Space finds no intro, so the shell does not take it, and the remembered key has
    // gone back to None.
    EXPECT_FALSE(shell->HandleShortcutKey(KeyInput(Key::Space)));
    EXPECT_EQ(shell->GetLastIntroKey(), Key::None);
}

TEST_F(GameShellTest, StylesFollowTheThemeAtTheRebuild) {
    auto shell = STavroGameShell::Create(STavroGameShell::FArguments());
    // These are copies, not references, so they keep the light theme's values while BuildLayout
    // refills the shell's own styles.
    const platform::ButtonStyle parchment = shell->ParchmentButtonStyle;
    const platform::ButtonStyle confirm = shell->ConfirmButtonStyle;
    EXPECT_EQ(shell->PageButtonStyle.normal.tint, TavroUiTheme::PanelBackground);
    // The mode has to change before BuildLayout runs, since the rebuild is where the styles pick
    // up the theme's colours.
    TavroUiTheme::SetDarkMode(true, false);
    shell->BuildLayout();
    EXPECT_EQ(shell->ParchmentScrollBrush.image, GetParchmentScrollBrush()->image);
    EXPECT_EQ(shell->PageButtonStyle.normal.tint, UiColour::fromSrgb8(50, 46, 39));
    EXPECT_EQ(shell->PageButtonStyle.normalForeground, TavroUiTheme::Cream);
    // The parchment tint and the confirm outline must match the copies taken in light mode, while
    // the page button above has moved to a dark fill with cream text.
    EXPECT_EQ(shell->ParchmentButtonStyle.normal.tint, parchment.normal.tint);
    EXPECT_EQ(shell->ConfirmButtonStyle.hovered.outlineWidth, confirm.hovered.outlineWidth);
    EXPECT_EQ(shell->ConfirmButtonStyle.normal.tint, TavroUiTheme::Green);
    EXPECT_EQ(shell->DarkFramedPanelBrush.outlineColour, TavroUiTheme::Bronze);
    EXPECT_EQ(shell->DimmingBrush.tint, (UiColour{0.015f, 0.01f, 0.005f, 0.68f}));
    EXPECT_EQ(shell->MainMenuBackdropBrush.imageSize, (platform::UiVec2{1920, 1080}));
    EXPECT_EQ(shell->VictoryBackdropBrush.imageSize, (platform::UiVec2{540, 360}));
}

TEST(ParchmentButtonStyle, StatesAndSounds) {
    const platform::ButtonStyle style = MakeParchmentButtonStyle();
    struct Case {
        // Refers into style, which must outlive the table; both last until the end of the test.
        const platform::Brush& brush;
        UiColour fill;
        UiColour outline;
        UiColour foreground;
    };
    const Case cases[] = {
        {style.normal, TavroUiTheme::Navy, TavroUiTheme::Navy, style.normalForeground},
        {style.hovered, TavroUiTheme::Azure, TavroUiTheme::Bronze, style.hoveredForeground},
        {style.pressed, TavroUiTheme::Night, TavroUiTheme::Bronze, style.pressedForeground},
        {style.disabled, TavroUiTheme::Pewter, TavroUiTheme::Pewter, style.disabledForeground},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.brush.kind, platform::Brush::Kind::RoundedBox);
        EXPECT_EQ(c.brush.tint, c.fill);
        EXPECT_EQ(c.brush.cornerRadius, 5);
        EXPECT_EQ(c.brush.outlineColour, c.outline);
        EXPECT_EQ(c.brush.outlineWidth, 1);
    }
    EXPECT_EQ(style.normalForeground, TavroUiTheme::Cream);
    EXPECT_EQ(style.disabledForeground, TavroUiTheme::Cream);
    EXPECT_EQ(style.hoveredForeground, UiColour::white());
    EXPECT_EQ(style.pressedForeground, UiColour::white());
    EXPECT_EQ(style.normalPadding, platform::UiMargin{});
    EXPECT_EQ(style.hoveredSound, "ui_hover");
    EXPECT_EQ(style.pressedSound, "ui_click");
}

// Adds a shell and one icon button to the shell fixture. The base constructor runs before these
// members are built, so the shell already gets the null texture loader.
class IconButtonTest : public GameShellTest {
protected:
    // Both attributes are handed to the shell along with a callback that counts clicks. The shell
    // returns the outer widget and writes the inner button through the last argument, so each call
    // replaces the one held in button.
    std::shared_ptr<platform::Widget> Make(platform::Attribute<bool> enabled,
                                           platform::Attribute<platform::Visibility> visibility) {
        return shell->MakeIconButton(
            ETavroInterfaceIconKind::LetterZ, std::string("REST  [R]"), std::string("Heal."),
            std::move(enabled), [this] { ++clicks; }, std::move(visibility), &button);
    }
    std::shared_ptr<STavroGameShell> shell = STavroGameShell::Create(STavroGameShell::FArguments());
    // Null until Make has run.
    std::shared_ptr<platform::Button> button;
    int clicks = 0;
};

TEST_F(IconButtonTest, ASquareButtonWithACreamIconThatClicks) {
    auto box = Make(true, platform::Visibility::Visible);
    ASSERT_NE(button, nullptr);
    platform::FixedMetricsFont font;
    EXPECT_EQ(box->desiredSize({font}), (platform::UiVec2{50, 50}));
    EXPECT_NE(button->toolTip(), nullptr);
    EXPECT_EQ(button->style().normal.tint, TavroUiTheme::Navy);
    // The row gives the box a parent that lays it out at its own width of 50 instead of stretching
    // it over the 200 wide host.
    auto row = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments().slot(platform::StackBox::Slot(box)));
    PaintFixture fixture(row, {200, 100});
    const auto lines = testing::shapesOf<platform::LineShape>(fixture.paint());
    ASSERT_EQ(lines.size(), 1u); // the letter Z
    EXPECT_EQ(lines[0].colour, TavroUiTheme::Cream);
    // A click is a press and a release over the button: x 25 is the middle of its 50 width, and y
    // 50 the middle of the 100 high host.
    fixture.host.pointerPressed(PointerAt(25, 50, Key::MouseLeft));
    fixture.host.pointerReleased(PointerAt(25, 50, Key::MouseLeft));
    EXPECT_EQ(clicks, 1);
}

TEST_F(IconButtonTest, CollapsedTakesNoSpace) {
    platform::FixedMetricsFont font;
    // The size is zero, not the usual 50 by 50, so neighbours in a row close the gap.
    EXPECT_EQ(Make(true, platform::Visibility::Collapsed)->desiredSize({font}), (platform::UiVec2{0, 0}));
}

TEST_F(IconButtonTest, DisabledShowsTheDisabledFillAndKeepsItsToolTip) {
    auto row = platform::makeWidget<platform::HorizontalBox>(platform::StackBox::Arguments().slot(
        platform::StackBox::Slot(Make(false, platform::Visibility::Visible))));
    PaintFixture fixture(row, {400, 300});
    // The pointer rests on the button before painting so that its tool tip is up and gets drawn.
    // The icon is drawn with lines, so the two texts found below are the tip's title and body.
    fixture.host.pointerMoved(PointerAt(25, 25));
    const auto& list = fixture.paint();
    const auto boxes = testing::shapesOf<platform::BoxShape>(list);
    // The fill may be carried by the shape's colour or by its brush, so either one counts.
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const platform::BoxShape& box) {
        return box.colour == TavroUiTheme::Pewter || box.brush.tint == TavroUiTheme::Pewter;
    }));
    EXPECT_EQ(fixture.host.shownToolTip(), button->toolTip());
    const auto texts = testing::shapesOf<platform::TextShape>(list);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "REST  [R]");
    EXPECT_EQ(texts[1].text, "Heal.");
    // The same press and release that would click an enabled button must leave the count at 0.
    fixture.host.pointerPressed(PointerAt(25, 25, Key::MouseLeft));
    fixture.host.pointerReleased(PointerAt(25, 25, Key::MouseLeft));
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace tavro::saga
