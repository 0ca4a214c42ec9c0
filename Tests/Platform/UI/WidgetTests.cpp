/*
 * Drives widgets through a WidgetHost with pointer, wheel, key, character and tick calls, and
 * checks what comes back: callbacks, texts, offsets and recorded shapes. Callbacks write into
 * locals or fixture members, and attributes given as functions are read again later, so a test can
 * change a variable between two calls without rebuilding the tree. Input needs no paint before it;
 * several tests send it straight after addLayer. A widget added as a layer fills the window, which
 * makes the points and widths easy to predict.
 */
#include "UiTestSupport.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CheckBox.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/InterfaceSounds.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/ProgressBar.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/TextBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tavro::platform {
namespace {

PointerEvent pointerAt(UiVec2 position, Key button = Key::MouseLeft) {
    PointerEvent event;
    event.position = position;
    event.button = button;
    return event;
}

void click(WidgetHost& host, UiVec2 at) {
    host.pointerPressed(pointerAt(at));
    host.pointerReleased(pointerAt(at));
}

struct HitCase {
    const char* name;
    Visibility parent;
    const char* hit; // tag of the deepest widget under the point, "" for none
    // Counts the widgets from the outermost to the deepest. A parent that does not take the
    // pointer itself is left out, so its child alone gives 1.
    std::size_t pathLength;
};

class HitTestTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTest, FollowsTheParentsVisibility) {
    testing::HostFixture fixture({100, 100});
    auto child = makeWidget<Button>(Button::Arguments(), Widget::Options().tag("child"));
    fixture.host.addLayer(makeWidget<Border>(Border::Arguments().content(child).padding(UiMargin::all(10)),
                                             Widget::Options().visibility(GetParam().parent).tag("parent")),
                          0);
    // The padding of 10 leaves the button the area from 10 to 90. The centre is over the child,
    // while (5, 5) is over the parent alone and shows whether the parent itself takes the pointer.
    const auto path = fixture.host.hitTest({50, 50});
    EXPECT_EQ(path.empty() ? "" : path.back().widget->tag(), GetParam().hit);
    EXPECT_EQ(path.size(), GetParam().pathLength);
    const auto edge = fixture.host.hitTest({5, 5});
    EXPECT_EQ(edge.empty() ? "" : edge.back().widget->tag(),
              GetParam().parent == Visibility::Visible ? "parent" : "");
}

const HitCase kHitCases[] = {
    {"VisibleTakesThePointerWithItsChildren", Visibility::Visible, "child", 2},
    {"SelfHitTestInvisibleLetsOnlyItsChildrenTakeIt", Visibility::SelfHitTestInvisible, "child", 1},
    {"HitTestInvisibleLetsNothingInsideTakeIt", Visibility::HitTestInvisible, "", 0},
    {"HiddenTakesNothing", Visibility::Hidden, "", 0},
    {"CollapsedTakesNothing", Visibility::Collapsed, "", 0},
};

INSTANTIATE_TEST_SUITE_P(Visibilities, HitTestTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST(ButtonTest, ADisabledParentDisablesTheButtonAndItPaintsItsDisabledLook) {
    testing::HostFixture fixture({100, 100});
    int clicks = 0;
    ButtonStyle style;
    style.normal = Brush::solid({0, 0, 1, 1});
    style.disabled = Brush::solid({0.5f, 0.5f, 0.5f, 1});
    style.disabledForeground = {0.9f, 0.9f, 0.8f, 1};
    auto caption = makeWidget<TextBlock>(TextBlock::Arguments().text("GO"));
    // The border reads this through its function, so setting it to true further down enables the
    // button for the next click.
    bool enabled = false;
    fixture.host.addLayer(makeWidget<Border>(Border::Arguments().content(makeWidget<Button>(
                                                 Button::Arguments().style(style).content(caption).onClicked(
                                                     [&clicks] { ++clicks; }))),
                                             Widget::Options().enabled([&enabled] { return enabled; })),
                          0);
    click(fixture.host, {50, 50});
    EXPECT_EQ(clicks, 0);
    DrawList list;
    fixture.host.paint(list);
    // These are the button's box and its caption; the border was given no background and adds no
    // element.
    ASSERT_EQ(list.elements().size(), 2u);
    EXPECT_EQ(std::get<BoxShape>(list.elements()[0].shape).brush.tint, style.disabled.tint);
    // The caption follows the button's foreground.
    EXPECT_EQ(std::get<TextShape>(list.elements()[1].shape).colour, style.disabledForeground);
    enabled = true;
    click(fixture.host, {50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonTest, HoveringAndPressingPlayTheStylesCues) {
    testing::HostFixture fixture({100, 100});
    std::vector<std::string> played;
    setInterfaceSoundPlayer([&played](const std::string& cue) { played.push_back(cue); });
    ButtonStyle style;
    style.hoveredSound = "ui_hover";
    style.pressedSound = "ui_click";
    fixture.host.addLayer(makeWidget<Button>(Button::Arguments().style(style)), 0);
    PointerEvent move = pointerAt({10, 10}, Key::None);
    fixture.host.pointerMoved(move);
    // The pointer is already over the button, so this second move must not play the hover cue
    // again.
    fixture.host.pointerMoved(move);
    fixture.host.pointerPressed(pointerAt({10, 10}));
    // The player is set outside the fixture and refers to the local list, so it has to be removed
    // before that list goes out of scope.
    setInterfaceSoundPlayer(nullptr);
    EXPECT_EQ(played, (std::vector<std::string>{"ui_hover", "ui_click"}));
}

TEST(CheckBoxTest, AsksToToggleOnReleaseAndOnSpace) {
    testing::HostFixture fixture({100, 100});
    bool checked = false;
    // The variable alone holds the state: the check box reads it and passes the wanted value to
    // the callback, which stores it. Without that store the box would never appear to toggle.
    fixture.host.addLayer(makeWidget<CheckBox>(CheckBox::Arguments()
                                                   .checked([&checked] { return checked; })
                                                   .onCheckChanged([&checked](bool now) { checked = now; })),
                          0);
    fixture.host.pointerPressed(pointerAt({5, 50}));
    EXPECT_FALSE(checked);
    fixture.host.pointerReleased(pointerAt({5, 50}));
    EXPECT_TRUE(checked);
    // There is no setFocus call: after the click above, the key already reaches the check box.
    EXPECT_TRUE(fixture.host.keyPressed({Key::Space, {}, false}));
    EXPECT_FALSE(checked);
    EXPECT_TRUE(fixture.host.keyPressed({Key::Space, {}, true})); // a repeat toggles nothing
    EXPECT_FALSE(checked);
}

class EditableTextTest : public ::testing::Test {
protected:
    EditableTextTest() : fixture({200, 40}) {
        // The invalid last byte becomes one replacement character, so the tests start with four of
        // the six characters used and the caret behind them.
        field = makeWidget<EditableText>(
            EditableText::Arguments().text("Ath\xFF").maxCharacters(6).onTextCommitted(
                [this](const std::string& text, TextCommit how) {
                    // Joining text and cause in one string lets a single comparison check content,
                    // cause and order.
                    commits.push_back(text + (how == TextCommit::Enter ? "/enter" : "/lost"));
                }));
        fixture.host.addLayer(field, 0);
        fixture.host.setFocus(field);
    }
    void type(const char32_t* characters) {
        // Sends one event for each code point, up to the terminating zero.
        for (; *characters != 0; ++characters) {
            fixture.host.characterTyped({*characters, {}});
        }
    }
    void press(Key key) { fixture.host.keyPressed({key, {}, false}); }

    testing::HostFixture fixture;
    std::shared_ptr<EditableText> field;
    std::vector<std::string> commits;
};

TEST_F(EditableTextTest, KeepsMalformedTextReplacedAndEditsAtTheCaret) {
    EXPECT_EQ(field->text(), "Ath\xEF\xBF\xBD");
    // Removes the whole replacement character, three bytes in UTF-8, and leaves "Ath".
    press(Key::Backspace);
    type(U"en");
    EXPECT_EQ(field->text(), "Athen");
    press(Key::Home);
    press(Key::Delete);
    type(U"\u00C1");
    EXPECT_EQ(field->text(), "\xC3\x81then");
    // The caret counts characters, not bytes: the letter before it takes two bytes in UTF-8.
    EXPECT_EQ(field->caret(), 1u);
    type(U"\u0007");
    EXPECT_EQ(field->text(), "\xC3\x81then"); // control characters are no text
}

// A result of true means that the field has taken the key, so the game does not get it. W, shifted
// Space and Period type characters and are held back even though their text arrives separately
// through characterTyped; Escape, Ctrl+S and F2 type none and are let through.
TEST_F(EditableTextTest, KeepsTheKeysThatTypeFromTheGameButNotEscapeOrShortcuts) {
    EXPECT_TRUE(fixture.host.keyPressed({Key::W, {}, false}));
    EXPECT_TRUE(fixture.host.keyPressed({Key::Space, Modifiers::shift(), false}));
    EXPECT_TRUE(fixture.host.keyPressed({Key::Period, {}, false}));
    EXPECT_FALSE(fixture.host.keyPressed({Key::Escape, {}, false}));
    EXPECT_FALSE(fixture.host.keyPressed({Key::S, Modifiers::ctrl(), false}));
    EXPECT_FALSE(fixture.host.keyPressed({Key::F2, {}, false}));
}

TEST_F(EditableTextTest, StopsAtItsMostCharacters) {
    press(Key::End);
    type(U"xyz");
    // Four characters leave room for two, so the z is dropped. In bytes the text was already six
    // long, so a limit counted in bytes would have refused the x as well.
    EXPECT_EQ(field->text(), "Ath\xEF\xBF\xBDxy");
}

TEST_F(EditableTextTest, CommitsOnEnterAndWhenItLosesTheFocus) {
    press(Key::Enter);
    fixture.host.clearFocus();
    // The text does not change between the two calls, yet losing the focus commits it again.
    EXPECT_EQ(commits, (std::vector<std::string>{"Ath\xEF\xBF\xBD/enter", "Ath\xEF\xBF\xBD/lost"}));
}

TEST(ProgressBarTest, KeepsItsFillWithinTheBar) {
    // Fractions outside 0 to 1 are held at the ends, so 3 fills 100 units and not 300. NaN is
    // neither below 0 nor above 1 and would slip through a plain range check; it has to count as
    // empty.
    const float cases[][2] = {
        {-0.5f, 0}, {0.25f, 25}, {3, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [fraction, fillWidth] : cases) {
        testing::HostFixture fixture({100, 10});
        ProgressBarStyle style;
        style.background = Brush::solid({0, 0, 0, 1});
        style.fill = Brush::solid({1, 1, 1, 1});
        fixture.host.addLayer(
            makeWidget<ProgressBar>(ProgressBar::Arguments().fraction(fraction).style(style)), 0);
        DrawList list;
        fixture.host.paint(list);
        // An empty fill may be left out of the list or recorded with no width; both count as 0.
        const float drawn =
            list.elements().size() == 2 ? std::get<BoxShape>(list.elements()[1].shape).rect.width : 0;
        EXPECT_EQ(drawn, fillWidth) << fraction;
    }
}

TEST(ScrollBoxTest, TheWheelScrollsWithinTheContentAndClipsIt) {
    testing::HostFixture fixture({100, 50});
    ScrollBox::Arguments arguments;
    for (int index = 0; index < 3; ++index) {
        arguments.slot(makeWidget<Spacer>(Spacer::Arguments().size({10, 30})));
    }
    auto scroll = makeWidget<ScrollBox>(std::move(arguments));
    fixture.host.addLayer(scroll, 0);
    DrawList list;
    fixture.host.paint(list);
    PointerEvent wheel = pointerAt({10, 10}, Key::None);
    wheel.wheelDelta = -1; // towards the player: further down
    EXPECT_TRUE(fixture.host.wheelTurned(wheel));
    // A single notch has to move at least 40 units for this to hold; with a smaller step the
    // offset would stop short of the end.
    EXPECT_EQ(scroll->scrollOffset(), 40); // 90 of content in 50 of room
    EXPECT_EQ(scroll->endOffset(), 40);
    EXPECT_EQ(scroll->visibleHeight(), 50);
    wheel.wheelDelta = 5;
    fixture.host.wheelTurned(wheel);
    // Five notches back would pass the top, so the offset stops at 0.
    EXPECT_EQ(scroll->scrollOffset(), 0);
}

TEST(WidgetHostTest, TextIsDrawnAtTheApplicationScaleAndMeasuredInLayoutUnits) {
    testing::HostFixture fixture({400, 100}, 1.5f);
    fixture.host.addLayer(makeWidget<Overlay>(Overlay::Arguments().slot(
                              Overlay::Slot(makeWidget<TextBlock>(TextBlock::Arguments().text("AB")))
                                  .horizontalAlignment(HorizontalAlignment::Right)
                                  .verticalAlignment(VerticalAlignment::Top))),
                          0);
    DrawList list;
    fixture.host.paint(list);
    ASSERT_EQ(list.elements().size(), 1u);
    const TextShape& text = std::get<TextShape>(list.elements()[0].shape);
    // The default text is 16 units high, times the scale of 1.5. In layout units it starts at
    // about 266.67 - 16 = 250.67, which is pixel 376, the same as 400 - 24.
    EXPECT_EQ(text.pixelSize(), 24);
    // 16 units wide, right-aligned in 400 / 1.5 units, drawn in pixels.
    EXPECT_FLOAT_EQ(text.origin.x, 400 - 16 * 1.5f);
}

TEST(WidgetHostTest, TicksReachOnlyWidgetsThatArePainted) {
    class Clock : public Widget {
    public:
        struct Arguments {};
        explicit Clock(Arguments) {}
        void tick(const WidgetGeometry&, float deltaSeconds) override { elapsed += deltaSeconds; }
        float elapsed = 0;

    protected:
        // A desired size of zero does not keep the ticks away from the visible clock; the
        // collapsed one is the one that goes without.
        UiVec2 computeDesiredSize(const LayoutContext&, float) const override { return {}; }
    };
    testing::HostFixture fixture({10, 10});
    auto shown = makeWidget<Clock>({});
    auto hidden = makeWidget<Clock>({}, Widget::Options().visibility(Visibility::Collapsed));
    fixture.host.addLayer(
        makeWidget<Overlay>(Overlay::Arguments().slot(Overlay::Slot(shown)).slot(Overlay::Slot(hidden))), 0);
    fixture.host.tick(0.25f);
    fixture.host.tick(0.5f);
    // 0.25 and 0.5 have exact binary forms, so the sum can be compared without a tolerance.
    EXPECT_EQ(shown->elapsed, 0.75f);
    EXPECT_EQ(hidden->elapsed, 0);
}

} // namespace
} // namespace tavro::platform
