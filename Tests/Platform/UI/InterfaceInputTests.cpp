/*
 * Feeds window events to a WidgetHost, first directly through deliverToInterface and then through
 * a World joined to the host by a WorldInterface, and checks which side takes them. The returned
 * bool carries the answer: true when the interface keeps the event, false when it is left to the
 * game. Small recording widgets and a PlayerController with key bindings note what reaches them,
 * and the assertions read those notes afterwards. In the tests with a World, events are fed first
 * and a tick follows before anything is checked, and the scope of the WorldInterface sets how long
 * the two stay joined.
 */
#include "UiTestSupport.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/InterfaceInput.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/WorldInterface.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::platform {
namespace {

TEST(InterfaceInputTest, WindowEventsReachTheWidgetsAndWhatTheyLeaveIsTheGames) {
    testing::HostFixture fixture({100, 100});
    int clicks = 0;
    auto button = makeWidget<Button>(Button::Arguments().onClicked([&clicks] { ++clicks; }));
    auto field = makeWidget<EditableText>(EditableText::Arguments());
    // Padding counts left, top, right, bottom, so in a window of 200 x 100 the button covers x 0
    // to 50 and y 0 to 50. In the fixture's first 100 x 100 the 150 on the right would leave it no
    // width, so the resize has to come before the presses.
    fixture.host.addLayer(
        makeWidget<Overlay>(Overlay::Arguments()
                                .slot(Overlay::Slot(button).padding(UiMargin{0, 0, 150, 50}))
                                .slot(Overlay::Slot(field)
                                          .horizontalAlignment(HorizontalAlignment::Left)
                                          .verticalAlignment(VerticalAlignment::Bottom))),
        0);
    WidgetHost& host = fixture.host;

    // The host takes the new size, yet the event comes back false and so is still left for the
    // game.
    EXPECT_FALSE(deliverToInterface(host, InputEvent::resize(200, 100), Modifiers::none()));
    EXPECT_EQ(host.viewportSize(), (UiVec2{200, 100}));
    EXPECT_TRUE(
        deliverToInterface(host, InputEvent::buttonDown(Key::MouseLeft, {10, 10}), Modifiers::none()));
    EXPECT_TRUE(deliverToInterface(host, InputEvent::buttonUp(Key::MouseLeft, {10, 10}), Modifiers::none()));
    EXPECT_EQ(clicks, 1);
    // No call has set the focus by now: the click on the button is what lets Enter reach it.
    EXPECT_TRUE(deliverToInterface(host, InputEvent::keyDown(Key::Enter), Modifiers::none()));
    EXPECT_EQ(clicks, 2);
    // The point is right of the button and off the field at the bottom left, so no widget takes
    // the press, and the Space after it finds no focused widget to take it either.
    EXPECT_FALSE(
        deliverToInterface(host, InputEvent::buttonDown(Key::MouseLeft, {150, 40}), Modifiers::none()));
    EXPECT_FALSE(deliverToInterface(host, InputEvent::keyDown(Key::Space), Modifiers::none()));

    host.setFocus(field);
    // The two escaped bytes are one character in UTF-8, so the field has to keep both, in order,
    // for the texts to match.
    EXPECT_TRUE(deliverToInterface(host, InputEvent::typed("Na\xC3\xAFve"), Modifiers::none()));
    EXPECT_EQ(field->text(), "Na\xC3\xAFve");
}

TEST(InterfaceInputTest, AWorldGivesItsEventsToTheInterfaceAndTicksItsWidgetsUntilDetached) {
    // Counts the keys and adds up the seconds it is given. It reports keyboard support so that it
    // can hold the focus.
    class Clock : public Widget {
    public:
        struct Arguments {};
        explicit Clock(Arguments) {}
        void tick(const WidgetGeometry&, float deltaSeconds) override { elapsed += deltaSeconds; }
        bool supportsKeyboardFocus() const override { return true; }
        Reply onKeyDown(const WidgetGeometry&, const KeyEvent&) override {
            ++keys;
            return Reply::handled();
        }
        float elapsed = 0;
        int keys = 0;

    protected:
        UiVec2 computeDesiredSize(const LayoutContext&, float) const override { return {}; }
    };
    testing::HostFixture fixture({100, 100});
    auto clock = makeWidget<Clock>({});
    fixture.host.addLayer(clock, 0);
    fixture.host.setFocus(clock);
    World world;
    world.beginPlay();
    {
        // Leaving the block destroys the WorldInterface while the world and the host live on. The
        // same key and tick are repeated after it and must leave both counters as they were.
        WorldInterface attached(world, fixture.host);
        world.feedInput(InputEvent::keyDown(Key::K));
        world.tick(0.5);
        EXPECT_EQ(clock->keys, 1);
        EXPECT_EQ(clock->elapsed, 0.5f);
    }
    world.feedInput(InputEvent::keyDown(Key::K));
    world.tick(0.5);
    EXPECT_EQ(clock->keys, 1);
    EXPECT_EQ(clock->elapsed, 0.5f);
}

} // namespace
} // namespace tavro::platform

namespace tavro::platform {
namespace {

// Records the gestures that reach it, as the wheel would.
class GestureSink : public Widget {
public:
    struct Arguments {};
    explicit GestureSink(Arguments) {}
    // Records before it answers, so a gesture it leaves unhandled is stored too.
    Reply onTouchGesture(const WidgetGeometry&, const PointerEvent& event) override {
        seen.push_back(event);
        return event.gesture == TouchGesture::Scroll ? Reply::handled() : Reply::unhandled();
    }
    std::vector<PointerEvent> seen;

protected:
    UiVec2 computeDesiredSize(const LayoutContext&, float) const override { return {}; }
};

TEST(InterfaceInputTest, TouchGesturesReachTheWidgetUnderThePointer) {
    testing::HostFixture fixture({100, 100});
    auto sink = makeWidget<GestureSink>(GestureSink::Arguments());
    // The right padding of 50 leaves the sink the left half of the window: x = 10 and x = 20 fall
    // on it, x = 80 does not.
    fixture.host.addLayer(
        makeWidget<Overlay>(Overlay::Arguments().slot(Overlay::Slot(sink).padding(UiMargin{0, 0, 50, 0}))),
        0);
    InputEvent scroll = InputEvent::touchScroll({3, -4});
    scroll.position = Vector2{10, 20};
    EXPECT_TRUE(deliverToInterface(fixture.host, scroll, Modifiers::none()));
    InputEvent magnify = InputEvent::touchMagnify(0.25);
    magnify.position = Vector2{20, 30};
    EXPECT_TRUE(deliverToInterface(fixture.host, magnify, Modifiers::none()))
        << "a widget that takes the pointer keeps an unhandled gesture from the map";
    InputEvent elsewhere = InputEvent::touchScroll({1, 1});
    elsewhere.position = Vector2{80, 20};
    EXPECT_FALSE(deliverToInterface(fixture.host, elsewhere, Modifiers::none())) << "no widget there";
    // Two and not three, as the scroll at x = 80 must not arrive. A wrong count ends the test
    // here, before seen is indexed.
    ASSERT_EQ(sink->seen.size(), 2u);
    EXPECT_EQ(sink->seen[0].gesture, TouchGesture::Scroll);
    EXPECT_EQ(sink->seen[0].delta, (UiVec2{3, -4}));
    EXPECT_EQ(sink->seen[0].position, (UiVec2{10, 20}));
    EXPECT_EQ(sink->seen[1].gesture, TouchGesture::Magnify);
    EXPECT_FLOAT_EQ(sink->seen[1].magnifyDelta, 0.25f);
}

// Presses that reach the window in one slow frame run one after the other, each in the scope the one
// before it left, whichever side takes them: the game's J opens a page and gives it the keyboard, and the
// Escape pressed next in the same frame closes that page; with the page open, a J the page does not use
// reaches the game before the Escape after it closes the page.
TEST(InterfaceInputTest, PressesOfOneFrameRunInTheirOrderEachInTheScopeTheOneBeforeLeft) {
    using Log = std::vector<std::string>;
    // The page and the game write to one log, which is what makes their order comparable. Both
    // hold only a pointer or reference to this state, so it must outlive their use of it.
    struct Shared {
        Log log;
        bool pageOpen = false;
        WidgetHost* host = nullptr;
        std::shared_ptr<Widget> page;
    };
    class Page : public Widget {
    public:
        struct Arguments {
            Shared* shared;
        };
        explicit Page(Arguments arguments) : shared_(arguments.shared) {}
        bool supportsKeyboardFocus() const override { return true; }
        Reply onKeyDown(const WidgetGeometry&, const KeyEvent& event) override {
            // Keys other than Escape are refused even while the page has the focus, which is how J
            // gets on to the game's binding.
            if (event.key != Key::Escape) {
                return Reply::unhandled();
            }
            shared_->log.push_back("the page closes");
            shared_->pageOpen = false;
            shared_->host->clearFocus();
            return Reply::handled();
        }

    protected:
        UiVec2 computeDesiredSize(const LayoutContext&, float) const override { return {}; }

    private:
        Shared* shared_;
    };
    class Game : public PlayerController {
    public:
        explicit Game(Shared& shared) : shared_(shared) {}

    protected:
        void setupInputBindings(InputBindings& bindings) override {
            bindings.bindChord({Key::J, Modifiers::none()}, KeyEventType::Pressed, [this] {
                if (shared_.pageOpen) {
                    shared_.log.push_back("the game's J over the open page");
                    return;
                }
                shared_.log.push_back("the game's J opens the page");
                // The flag goes up before the focus moves, so the page's bound visibility already
                // reads Visible when it is given the keyboard.
                shared_.pageOpen = true;
                shared_.host->setFocus(shared_.page);
            });
            // Neither expected log holds this entry, so an Escape that gets past the page to the
            // game fails the test.
            bindings.bindChord({Key::Escape, Modifiers::none()}, KeyEventType::Pressed,
                               [this] { shared_.log.push_back("the game's Escape"); });
        }

    private:
        Shared& shared_;
    };
    testing::HostFixture fixture({100, 100});
    Shared shared;
    shared.host = &fixture.host;
    shared.page = makeWidget<Page>({&shared}, Widget::Options().visibility([&shared] {
        return shared.pageOpen ? Visibility::Visible : Visibility::Collapsed;
    }));
    fixture.host.addLayer(shared.page, 0);
    World world;
    world.spawnActor<Game>(Transform::identity(), shared);
    world.beginPlay();
    // Declared after the world and the fixture, and so destroyed before either of them.
    WorldInterface attached(world, fixture.host);
    // Feeds the down and up of every key before a single tick, which puts J and Escape in the same
    // frame.
    const auto slowFrame = [&world](std::initializer_list<Key> keys) {
        for (const Key key : keys) {
            world.feedInput(InputEvent::keyDown(key));
            world.feedInput(InputEvent::keyUp(key));
        }
        world.tick(0.25);
    };

    slowFrame({Key::J, Key::Escape});
    EXPECT_EQ(shared.log, (Log{"the game's J opens the page", "the page closes"}));
    EXPECT_FALSE(shared.pageOpen);

    shared.log.clear();
    // Opens the page by hand, flag and focus both, so that this time J is offered to the page
    // first.
    shared.pageOpen = true;
    fixture.host.setFocus(shared.page);
    slowFrame({Key::J, Key::Escape});
    EXPECT_EQ(shared.log, (Log{"the game's J over the open page", "the page closes"}));
}

} // namespace
} // namespace tavro::platform
