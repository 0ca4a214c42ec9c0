/*
 * Drives a widget host with made-up pointer, key and character events and checks where each one
 * ends up. A pointer event goes to the topmost layer under it, runs as a preview from the root
 * down and then bubbles from the innermost widget up until one handles it; what nobody handles
 * goes to the handler for the map. Keys and characters go to the focused widget, and a captured
 * pointer stays with its button. Visibility and text are often bound to variables, so a test
 * changes the variable and then asks the host again. Recorders and callbacks write into a log,
 * whose order is compared.
 */
#include "UiTestSupport.h"

#include "Platform/UI/Box.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/ToolTip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::platform {
namespace {

using Log = std::vector<std::string>;

// A custom widget that writes down what reaches it; it handles presses only when it is told to, and
// previews only with Shift held.
class Recorder : public Widget {
public:
    // A plain aggregate, so tests can fill it in braces in the order of the fields. The log is
    // borrowed and has to be there whenever an event reaches the widget.
    struct Arguments {
        Log* log = nullptr;
        std::string name;
        bool handlesPress = false;
        std::shared_ptr<Widget> child;
    };
    explicit Recorder(Arguments arguments) : arguments_(std::move(arguments)) {}

    void arrangeChildren(const LayoutContext&, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override {
        if (arguments_.child) {
            // The child takes the middle of the 100 x 100 recorder. A point in its outer 25 units
            // hits the parent alone, a point further in hits both.
            out.push_back({arguments_.child, geometry.child({25, 25}, {50, 50})});
        }
    }
    // The call is noted even when it is not handled, so the log shows how far the preview got.
    Reply onPreviewMouseButtonDown(const WidgetGeometry&, const PointerEvent& event) override {
        note("preview");
        return event.modifiers.hasShift() ? Reply::handled() : Reply::unhandled();
    }
    Reply onMouseButtonDown(const WidgetGeometry&, const PointerEvent&) override {
        note("down");
        // An unhandled press goes on to the parent, which is how one press can be noted by both
        // recorders.
        return arguments_.handlesPress ? Reply::handled() : Reply::unhandled();
    }
    void onMouseEnter(const WidgetGeometry&, const PointerEvent&) override { note("enter"); }
    void onMouseLeave(const PointerEvent&) override { note("leave"); }

protected:
    // A slot aligned to the left and top gives the widget this size; a recorder used as a whole
    // layer is given the area of the host.
    UiVec2 computeDesiredSize(const LayoutContext&, float) const override { return {100, 100}; }

private:
    void note(const char* what) const {
        arguments_.log->push_back(std::string(what) + ":" + arguments_.name);
    }
    Arguments arguments_;
};

// The tag is also the text, so a tooltip can be recognised by its tag or by what is drawn.
std::shared_ptr<ToolTip> tipTagged(const char* tag) {
    return makeWidget<ToolTip>(
        ToolTip::Arguments().content(makeWidget<TextBlock>(TextBlock::Arguments().text(tag))),
        Widget::Options().tag(tag));
}

// The window of the table below: a button "ok" at (0, 0), a disabled button at (0, 50) with a tooltip, the
// recorders at (200, 0) with the inner one at (225, 25), a text field at (0, 100) and a button "second"
// at (0, 150), all 100 x 40 but the recorders; everything else is the map's.
struct InputFixture : testing::HostFixture {
    InputFixture() : HostFixture({400, 300}) {
        // The box fixes the size at 100 x 40, and the left and top padding of the slot serve as
        // its position.
        auto place = [](std::shared_ptr<Widget> widget, float left, float top) {
            return Overlay::Slot(
                       makeWidget<Box>(Box::Arguments().content(std::move(widget)).width(100).height(40)))
                .horizontalAlignment(HorizontalAlignment::Left)
                .verticalAlignment(VerticalAlignment::Top)
                .padding(UiMargin{left, top, 0, 0});
        };
        // The callback keeps the name as a bare pointer, so it must be a string literal or
        // something else that outlives the button.
        auto button = [this](const char* name, Widget::Options options) {
            return makeWidget<Button>(
                Button::Arguments().onClicked([this, name] { log.push_back(std::string("click:") + name); }),
                std::move(options.tag(name)));
        };
        // The inner recorder leaves presses alone and the outer one handles them, so a press on
        // the inner one has to bubble to be handled.
        auto inner = makeWidget<Recorder>({&log, "inner", false, nullptr});
        auto outer = makeWidget<Recorder>({&log, "outer", true, inner});
        auto field =
            makeWidget<EditableText>(EditableText::Arguments().onTextChanged(
                                         [this](const std::string& text) { log.push_back("text:" + text); }),
                                     Widget::Options().tag("field"));
        // The root covers the whole window but is not hit itself. Otherwise it would lie under
        // every point, and presses beside the widgets would not reach the map.
        auto root = makeWidget<Overlay>(
            Overlay::Arguments()
                .slot(
                    place(button("ok", Widget::Options().visibility([this] { return okVisibility; })), 0, 0))
                .slot(place(button("disabled", Widget::Options().enabled(false).toolTip(tipTagged("why"))), 0,
                            50))
                .slot(Overlay::Slot(outer)
                          .horizontalAlignment(HorizontalAlignment::Left)
                          .verticalAlignment(VerticalAlignment::Top)
                          .padding(UiMargin{200, 0, 0, 0}))
                .slot(place(field, 0, 100))
                .slot(place(button("second", {}), 0, 150)),
            Widget::Options().visibility(Visibility::SelfHitTestInvisible));
        host.addLayer(root, 0);
        host.setUnhandledPointerHandler([this](PointerPhase phase, const PointerEvent&) {
            // The phase is used as an index, so the names have to stand in the order of the
            // PointerPhase values.
            const char* names[] = {"map:pressed", "map:released", "map:moved", "map:wheel"};
            log.push_back(names[static_cast<int>(phase)]);
        });
    }
    // The ok button reads this through its getter, so assigning it is enough to collapse the
    // button; the host is not told.
    Visibility okVisibility = Visibility::Visible;
    Log log;
};

// Deactivate is a call to the host that returns no answer, and CollapseOk is no call to the host
// at all, just a change of the bound visibility.
enum class Act { Move, Press, Release, Key, Repeat, Type, Deactivate, CollapseOk };

// One shape serves for every act; the makers below fill the fields an act does not use with
// neutral values.
struct Event {
    Act act;
    UiVec2 at;
    Key key;
    Modifiers modifiers;
    char32_t character;
};

// These stand above the table because objects at namespace scope in one file are initialised from
// top to bottom, and the table's entries use them.
const Modifiers kNone = Modifiers::none();
const Modifiers kShift = Modifiers::shift();

Event moveTo(float x, float y) {
    return {Act::Move, {x, y}, Key::None, kNone, 0};
}
Event pressAt(float x, float y, Modifiers modifiers = kNone) {
    return {Act::Press, {x, y}, Key::None, modifiers, 0};
}
Event releaseAt(float x, float y) {
    return {Act::Release, {x, y}, Key::None, kNone, 0};
}
Event keyDown(Key key, Modifiers modifiers = kNone) {
    return {Act::Key, {}, key, modifiers, 0};
}
Event keyRepeat(Key key) {
    return {Act::Repeat, {}, key, kNone, 0};
}
Event type(char32_t character) {
    return {Act::Type, {}, Key::None, kNone, character};
}
Event simply(Act act) {
    return {act, {}, Key::None, kNone, 0};
}

// What holds after a step: whether the interface handled it, what reached the widgets and the map, and
// the tags of the focused widget, the captured widget and the shown tooltip ("" for none).
struct After {
    bool handled;
    Log log;
    const char* focused;
    const char* captured;
    const char* toolTip;
};

struct Step {
    const char* what;
    Event event;
    After after;
};

// All steps run on one fixture and each starts from the focus, capture and hover the one before
// left, so a step put in or taken out can change what later ones expect. The point (250, 50) is
// inside the inner recorder, which spans 225 to 275 across and 25 to 75 down, and (380, 280) is on
// no widget. The Tab order is ok, field, second.
const Step kSteps[] = {
    {"hovering the ok button", moveTo(50, 20), {true, {}, "", "", ""}},
    {"a press captures the pointer and focuses the button", pressAt(50, 20), {true, {}, "ok", "ok", ""}},
    {"the click comes on release over the button", releaseAt(50, 20), {true, {"click:ok"}, "ok", "", ""}},
    {"a press again", pressAt(50, 20), {true, {}, "ok", "ok", ""}},
    {"moves while captured go to the button, not the map", moveTo(380, 280), {true, {}, "ok", "ok", ""}},
    {"a release off the button does not click", releaseAt(380, 280), {true, {}, "ok", "", ""}},
    {"a press once more", pressAt(50, 20), {true, {}, "ok", "ok", ""}},
    {"the window losing focus ends the capture", simply(Act::Deactivate), {true, {}, "ok", "", ""}},
    {"the release then clicks nothing", releaseAt(50, 20), {true, {}, "ok", "", ""}},
    {"Enter clicks the focused button", keyDown(Key::Enter), {true, {"click:ok"}, "ok", "", ""}},
    {"Space clicks it too", keyDown(Key::Space), {true, {"click:ok"}, "ok", "", ""}},
    {"a repeat of a held Space clicks nothing and stays with the button",
     keyRepeat(Key::Space),
     {true, {}, "ok", "", ""}},
    {"a key the button does not use is not handled", keyDown(Key::Q), {false, {}, "ok", "", ""}},
    {"Tab skips the disabled button to the field", keyDown(Key::Tab), {true, {}, "field", "", ""}},
    {"a typed character goes to the focused field", type(U'a'), {true, {"text:a"}, "field", "", ""}},
    {"Down moves the focus to the button below", keyDown(Key::Down), {true, {}, "second", "", ""}},
    {"Shift Tab goes back", keyDown(Key::Tab, kShift), {true, {}, "field", "", ""}},
    {"Tab again", keyDown(Key::Tab), {true, {}, "second", "", ""}},
    {"Tab from the last comes round to the first", keyDown(Key::Tab), {true, {}, "ok", "", ""}},
    {"entering the recorders enters parent then child",
     moveTo(250, 50),
     {true, {"enter:outer", "enter:inner"}, "ok", "", ""}},
    {"preview runs from the root to the child, then bubbling from the child up",
     pressAt(250, 50),
     {true, {"preview:outer", "preview:inner", "down:inner", "down:outer"}, "", "", ""}},
    {"a handled preview stops the event", pressAt(250, 50, kShift), {true, {"preview:outer"}, "", "", ""}},
    {"keys without a focused widget are the game's", keyDown(Key::Enter), {false, {}, "", "", ""}},
    {"hovering a disabled button shows its tooltip",
     moveTo(50, 70),
     {true, {"leave:outer", "leave:inner"}, "", "", "why"}},
    {"a press on a disabled button does nothing and keeps it from the map",
     pressAt(50, 70),
     {true, {}, "", "", "why"}},
    {"moving away hides the tooltip", moveTo(380, 280), {false, {"map:moved"}, "", "", ""}},
    {"a press on nothing is the map's", pressAt(380, 280), {false, {"map:pressed"}, "", "", ""}},
    {"a press captures for the last time", pressAt(50, 20), {true, {}, "ok", "ok", ""}},
    {"collapsing the captured button", simply(Act::CollapseOk), {true, {}, "ok", "ok", ""}},
    {"loses the capture at the next event, which the map then gets",
     moveTo(50, 20),
     {false, {"map:moved"}, "ok", "", ""}},
};

TEST(InputRoutingTest, FollowsTheTableOfSyntheticEvents) {
    InputFixture fixture;
    DrawList list;
    fixture.host.paint(list);
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.what);
        // Cleared so that the log holds what this step alone caused.
        fixture.log.clear();
        const Event& event = step.event;
        bool handled = true;
        PointerEvent pointer;
        // The pointer event is filled for every act, though only the move, press and release cases
        // pass it on.
        pointer.position = event.at;
        pointer.button = Key::MouseLeft;
        pointer.modifiers = event.modifiers;
        switch (event.act) {
        case Act::Move:
            // A move is not about a button, so the left button set above is taken out again.
            pointer.button = Key::None;
            handled = fixture.host.pointerMoved(pointer);
            break;
        case Act::Press:
            handled = fixture.host.pointerPressed(pointer);
            break;
        case Act::Release:
            handled = fixture.host.pointerReleased(pointer);
            break;
        case Act::Key:
            handled = fixture.host.keyPressed({event.key, event.modifiers, false});
            break;
        case Act::Repeat:
            // The last field marks a key that repeats while held: a button clicks on the first
            // Space but not on the repeats.
            handled = fixture.host.keyPressed({event.key, event.modifiers, true});
            break;
        case Act::Type:
            handled = fixture.host.characterTyped({event.character, {}});
            break;
        case Act::Deactivate:
            fixture.host.windowDeactivated();
            break;
        case Act::CollapseOk:
            // No event is sent here, so the capture still stands when this step is checked. It
            // goes with the move of the next step, while the focus stays on the collapsed button.
            fixture.okVisibility = Visibility::Collapsed;
            break;
        }
        EXPECT_EQ(handled, step.after.handled);
        EXPECT_EQ(fixture.log, step.after.log);
        const auto focused = fixture.host.focusedWidget();
        // No widget is compared as an empty tag, the way the table writes it.
        EXPECT_EQ(focused ? focused->tag() : "", step.after.focused);
        const auto captured = fixture.host.capturedWidget();
        EXPECT_EQ(captured ? captured->tag() : "", step.after.captured);
        const auto toolTip = fixture.host.shownToolTip();
        EXPECT_EQ(toolTip ? toolTip->tag() : "", step.after.toolTip);
    }
}

// A key that opens a field and focuses it is used once: the character the same press types does not land
// in the new field. Typing in the field afterwards, and a press the focus move alone took, still type.
TEST(InputRoutingTest, ThePressThatFocusesAFieldDoesNotTypeIntoIt) {
    testing::HostFixture fixture({400, 300});
    Log log;
    auto field = makeWidget<EditableText>(
        EditableText::Arguments().onTextChanged([&](const std::string& text) { log.push_back(text); }));
    std::shared_ptr<Button> opener;
    // The callback holds the host and the field by reference; both are locals that are still there
    // when the key is pressed.
    opener = makeWidget<Button>(Button::Arguments().onClicked([&] { fixture.host.setFocus(field); }));
    auto root = makeWidget<Overlay>(
        Overlay::Arguments()
            .slot(Overlay::Slot(makeWidget<Box>(Box::Arguments().content(opener).width(100).height(40)))
                      .horizontalAlignment(HorizontalAlignment::Left)
                      .verticalAlignment(VerticalAlignment::Top))
            .slot(Overlay::Slot(makeWidget<Box>(Box::Arguments().content(field).width(100).height(40)))
                      .horizontalAlignment(HorizontalAlignment::Left)
                      .verticalAlignment(VerticalAlignment::Top)
                      .padding(UiMargin{0, 100, 0, 0})),
        Widget::Options().visibility(Visibility::SelfHitTestInvisible));
    fixture.host.addLayer(root, 0);
    DrawList list;
    fixture.host.paint(list);
    fixture.host.setFocus(opener);
    // The click happens within the key press itself, so the focus is already on the field before
    // the character of that press arrives.
    ASSERT_TRUE(fixture.host.keyPressed({Key::Space, {}, false}));
    ASSERT_EQ(fixture.host.focusedWidget(), field);
    // The character is reported as not handled, and the empty log shows that the field did not
    // change.
    EXPECT_FALSE(fixture.host.characterTyped({U' ', {}}));
    EXPECT_TRUE(log.empty());
    // The press goes before its character, as it does with a keyboard. It is this new press that
    // lets the character through.
    fixture.host.keyPressed({Key::A, {}, false});
    EXPECT_TRUE(fixture.host.characterTyped({U'a', {}}));
    EXPECT_EQ(log, Log{"a"});
}

// A selected text goes whole: replaced by the next character or removed by Backspace; a caret move lets the
// selection go.
TEST(InputRoutingTest, ASelectedFieldTextIsReplacedOrRemovedWhole) {
    testing::HostFixture fixture({400, 300});
    Log log;
    auto field = makeWidget<EditableText>(EditableText::Arguments().text("galley").onTextChanged(
        [&](const std::string& text) { log.push_back(text); }));
    fixture.host.addLayer(field, 0);
    DrawList list;
    fixture.host.paint(list);
    fixture.host.setFocus(field);
    // Paints again and counts the boxes. The list is cleared first, or the elements of the last
    // painting would be counted too; each comparison adds 1 or 0.
    const auto boxes = [&] {
        list.clear();
        fixture.host.paint(list);
        std::size_t count = 0;
        for (const DrawElement& element : list.elements()) {
            count += std::holds_alternative<BoxShape>(element.shape);
        }
        return count;
    };
    const std::size_t unselected = boxes();
    field->selectAll();
    EXPECT_TRUE(field->hasSelection());
    // One box more than before is the highlight, so a second box for a one-line selection would
    // fail as well.
    EXPECT_EQ(boxes(), unselected + 1) << "the selection shows behind the text";
    fixture.host.keyPressed({Key::W, {}, false});
    EXPECT_TRUE(fixture.host.characterTyped({U'w', {}}));
    EXPECT_EQ(field->text(), "w");
    EXPECT_FALSE(field->hasSelection());
    field->selectAll();
    fixture.host.keyPressed({Key::Backspace, {}, false});
    EXPECT_EQ(field->text(), "");
    field->setText("war");
    field->selectAll();
    // Selecting all leaves the caret at the end. Left moves it from 3 to 2, between "a" and "r",
    // so Backspace then removes the "a" and "wr" is left.
    fixture.host.keyPressed({Key::Left, {}, false});
    EXPECT_FALSE(field->hasSelection());
    fixture.host.keyPressed({Key::Backspace, {}, false});
    EXPECT_EQ(field->text(), "wr");
    // The text given to setText is missing here: only changes made by typing and deleting reach
    // the callback.
    EXPECT_EQ(log, (Log{"w", "", "wr"}));
    field->setText("");
    field->selectAll();
    EXPECT_FALSE(field->hasSelection()) << "nothing to select";
}

TEST(InputRoutingTest, TheTopmostLayerTakesThePointerFirst) {
    testing::HostFixture fixture({100, 100});
    Log log;
    // The topmost layer is added second of three, so neither the first nor the last one added
    // could pass for it by chance.
    fixture.host.addLayer(makeWidget<Recorder>({&log, "low", true, nullptr}), 1);
    fixture.host.addLayer(makeWidget<Recorder>({&log, "high", true, nullptr}), 5);
    fixture.host.addLayer(makeWidget<Recorder>({&log, "middle", true, nullptr}), 3);
    PointerEvent press;
    press.position = {10, 10};
    press.button = Key::MouseLeft;
    EXPECT_TRUE(fixture.host.pointerPressed(press));
    // The preview is not handled but the press is, and the two lower layers hear of neither.
    EXPECT_EQ(log, (Log{"preview:high", "down:high"}));
}

TEST(InputRoutingTest, ATooltipOfAFractionalWidthKeepsItsTextOnOneLine) {
    // 13 points in the fixed-metrics font give 52.000004 units for six characters; the padding added
    // and taken off again leaves the content 52.
    testing::HostFixture fixture({400, 300});
    // The padding is 26 + 26 = 52 across. Near 104 neighbouring floats are about 0.0000076 apart,
    // so the extra 0.000004 is lost in the sum. Wrapping is on, so a text taken as too wide would
    // break at its space.
    auto tip = makeWidget<ToolTip>(ToolTip::Arguments()
                                       .content(makeWidget<TextBlock>(TextBlock::Arguments()
                                                                          .text(std::string("ab cde"))
                                                                          .font({FontFace::Regular, 13})
                                                                          .autoWrap(true)))
                                       .padding({26, 22, 26, 22}));
    Log log;
    fixture.host.addLayer(
        makeWidget<Recorder>({&log, "target", false, nullptr}, Widget::Options().toolTip(tip)), 0);
    PointerEvent move;
    move.position = {10, 10};
    fixture.host.pointerMoved(move);
    ASSERT_EQ(fixture.host.shownToolTip(), tip);
    DrawList list;
    fixture.host.paint(list);
    std::vector<std::string> lines;
    // The drawn texts are gathered in drawing-list order. The recorder draws none, so the
    // tooltip's text is all there should be.
    for (const DrawElement& element : list.elements()) {
        if (const auto* text = std::get_if<TextShape>(&element.shape)) {
            lines.push_back(text->text);
        }
    }
    EXPECT_EQ(lines, std::vector<std::string>{"ab cde"});
}

TEST(InputRoutingTest, ATooltipWhoseContentIsEmptyIsNotShownUntilItHasSome) {
    // A tooltip that is empty while its bound text is.
    class TextToolTip : public ToolTip {
    public:
        // The getter takes the parameter and not text_, because the base class is built before the
        // members. Content and isEmpty read the same string, so they agree at each moment; the
        // string has to outlive the tooltip.
        explicit TextToolTip(const std::string* text)
            : ToolTip(ToolTip::Arguments().content(
                  makeWidget<TextBlock>(TextBlock::Arguments().text([text] { return *text; })))),
              text_(text) {}
        bool isEmpty() const override { return text_->empty(); }

    private:
        const std::string* text_;
    };
    testing::HostFixture fixture({100, 100});
    std::string text;
    auto tip = std::make_shared<TextToolTip>(&text);
    Log log;
    fixture.host.addLayer(
        makeWidget<Recorder>({&log, "target", false, nullptr}, Widget::Options().toolTip(tip)), 0);
    PointerEvent move;
    move.position = {10, 10};
    fixture.host.pointerMoved(move);
    // The pointer is over the widget already, so it is the empty content alone that holds the
    // tooltip back.
    EXPECT_EQ(fixture.host.shownToolTip(), nullptr);
    // No further pointer event is sent: the host has to ask isEmpty again when it is asked for the
    // tooltip.
    text = "Now it says something.";
    EXPECT_EQ(fixture.host.shownToolTip(), tip);
    DrawList list;
    fixture.host.paint(list);
    ASSERT_FALSE(list.elements().empty());
    // The tooltip is drawn over the layers, so its text is the last element. std::get throws if
    // that element is of another shape.
    EXPECT_EQ(std::get<TextShape>(list.elements().back().shape).text, "Now it says something.");
}

// A page closed by a key, with the pointer still where it was over one of its buttons: the tooltip goes
// with the page, whether the page is collapsed, its button alone is, or its layer is taken away.
TEST(InputRoutingTest, ATooltipGoesWithItsWidgetWhenThePageClosesUnderAStillPointer) {
    enum class Closing { PageCollapsed, ButtonHidden, LayerRemoved };
    // Each way of closing gets its own host and widgets, so nothing hovered or hidden in one case
    // is carried into the next.
    for (const Closing closing : {Closing::PageCollapsed, Closing::ButtonHidden, Closing::LayerRemoved}) {
        SCOPED_TRACE(static_cast<int>(closing));
        testing::HostFixture fixture({400, 300});
        // Both variables are read by the getters of the widgets, so the first two cases need no
        // more than an assignment.
        Visibility pageVisibility = Visibility::SelfHitTestInvisible;
        Visibility buttonVisibility = Visibility::Visible;
        auto tip = tipTagged("Cycle the Music volume.");
        auto button = makeWidget<Button>(
            Button::Arguments(),
            Widget::Options().toolTip(tip).visibility([&buttonVisibility] { return buttonVisibility; }));
        auto page = makeWidget<Overlay>(
            Overlay::Arguments().slot(
                Overlay::Slot(makeWidget<Box>(Box::Arguments().content(button).width(100).height(40)))
                    .horizontalAlignment(HorizontalAlignment::Left)
                    .verticalAlignment(VerticalAlignment::Top)),
            Widget::Options().visibility([&pageVisibility] { return pageVisibility; }));
        fixture.host.addLayer(page, 0);
        PointerEvent move;
        // The middle of the 100 x 40 button. This is the only pointer event of the case; the
        // tooltip has to go without another one.
        move.position = {50, 20};
        fixture.host.pointerMoved(move);
        ASSERT_EQ(fixture.host.shownToolTip(), tip);
        switch (closing) {
        case Closing::PageCollapsed:
            pageVisibility = Visibility::Collapsed;
            break;
        case Closing::ButtonHidden:
            buttonVisibility = Visibility::Hidden;
            break;
        case Closing::LayerRemoved:
            fixture.host.removeLayer(page);
            break;
        }
        // Asked before anything is painted again, so the host cannot rely on a painting to notice
        // that the widget is gone.
        EXPECT_EQ(fixture.host.shownToolTip(), nullptr);
        DrawList list;
        fixture.host.paint(list);
        for (const DrawElement& element : list.elements()) {
            const auto* text = std::get_if<TextShape>(&element.shape);
            // The painting is checked as well, because a tooltip no longer reported could still be
            // drawn. It is told from other texts by its words, and elements that are not text
            // pass.
            EXPECT_TRUE(text == nullptr || text->text != "Cycle the Music volume.");
        }
    }
}

} // namespace
} // namespace tavro::platform
