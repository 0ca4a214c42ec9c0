/*
 * Builds small layouts, sound and faulty, and checks what LayoutChecks reports for each. Short
 * helpers make captions, buttons, boxes of a set size and overlays with widgets at chosen places,
 * and a table pairs each layout with a piece of the message expected of it. For each case the loop
 * makes a new host, adds the layout as a layer, runs the checks on that root and joins the
 * messages into one text to search. Layouts are written in layout units, while the messages give
 * window pixels, 1.5 to the unit.
 */
#include "Support/LayoutChecks.h"
#include "UI/UiTestSupport.h"

#include "Platform/UI/Box.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavro::platform {
namespace {

std::shared_ptr<Widget> Caption(std::string text) {
    return makeWidget<TextBlock>(TextBlock::Arguments().text(std::move(text)));
}

std::shared_ptr<Widget> Pressable(std::string text) {
    return makeWidget<Button>(Button::Arguments().content(Caption(std::move(text))));
}

std::shared_ptr<Widget> Sized(std::shared_ptr<Widget> content, float width, float height) {
    return makeWidget<Box>(Box::Arguments().content(std::move(content)).width(width).height(height));
}

// The left and top padding act as a position, since each widget is aligned to the top-left at its
// own size. All slots share the whole area, which is what lets two widgets overlap.
std::shared_ptr<Widget> At(std::vector<std::pair<UiMargin, std::shared_ptr<Widget>>> placed) {
    Overlay::Arguments arguments;
    for (auto& [padding, widget] : placed) {
        arguments.slot(Overlay::Slot(std::move(widget))
                           .padding(padding)
                           .horizontalAlignment(HorizontalAlignment::Left)
                           .verticalAlignment(VerticalAlignment::Top));
    }
    return makeWidget<Overlay>(std::move(arguments));
}

std::shared_ptr<Widget> Column(int buttons) {
    VerticalBox::Arguments arguments;
    for (int index = 0; index < buttons; ++index) {
        arguments.slot(StackBox::Slot(Pressable("Row " + std::to_string(index))));
    }
    return makeWidget<ScrollBox>(ScrollBox::Arguments().slot(makeWidget<VerticalBox>(std::move(arguments))));
}

TEST(LayoutChecks, EachFaultIsFoundAndAWholeLayoutHasNone) {
    // A window of 400 x 300 pixels at scale 1.5: 266 x 200 layout units; a 12-point line is 20 units high.
    struct Case {
        const char* name;
        // A factory, so that each tree is built when its case runs, after that case's own host.
        std::function<std::shared_ptr<Widget>()> make;
        const char* fault; // empty: none
    };
    const Case cases[] = {
        {"a whole layout",
         [] {
             return At({{{10, 10, 0, 0}, Pressable("OK")}, {{10, 60, 0, 0}, Caption("Fits")}});
         },
         ""},
        {"a button below the window",
         [] {
             // The 190 units above the button put it at 190 x 1.5 = 285 pixels; its 20 units of
             // height add 30, so it ends at 315 in a window 300 high.
             return makeWidget<VerticalBox>(VerticalBox::Arguments()
                                                .slot(StackBox::Slot(Sized(Caption(""), 10, 190)))
                                                .slot(StackBox::Slot(Pressable("Back"))));
         },
         "\"Back\" (0,285 400x30) lies outside the window"},
        {"two buttons on one place",
         [] {
             // Three letters of 8 units make 24 x 1.5 = 36 pixels, so "One" spans x 15 to 51 and y
             // 15 to 45, and "Two" starts inside it at (30, 22.5).
             return At({{{10, 10, 0, 0}, Pressable("One")}, {{20, 15, 0, 0}, Pressable("Two")}});
         },
         "\"One\" (15,15 36x30) overlaps \"Two\""},
        {"a text wider than its box",
         [] {
             return At({{{10, 10, 0, 0}, Sized(Caption("A long caption"), 40, 20)}});
         },
         "\"A long caption\" (15,"},
        {"a text cut at the side of a scroll box",
         [] {
             // Fifteen characters need 120 units and the box is 40 wide; a column scrolls only up
             // and down, so the rest stays cut off.
             return At({{{10, 10, 0, 0},
                         Sized(makeWidget<ScrollBox>(ScrollBox::Arguments().slot(Caption("Wider than this"))),
                               40, 40)}});
         },
         "is clipped to"},
        {"two texts on one place",
         [] {
             return At({{{10, 10, 0, 0}, Caption("First")}, {{14, 12, 0, 0}, Caption("Second")}});
         },
         "are written over each other"},
        {"rows scrolled past the bottom of their box",
         [] {
             // Eight rows of 20 units make 160 in a box 60 high, so the fourth row and those after
             // it start at or below its bottom edge.
             return At({{{10, 10, 0, 0}, Sized(Column(8), 80, 60)}});
         },
         ""},
    };
    for (const Case& c : cases) {
        testing::HostFixture fixture({400, 300}, 1.5f);
        const std::shared_ptr<Widget> root = c.make();
        fixture.host.addLayer(root, 0);
        tavro::test::LayoutChecks checks(fixture.host, fixture.font, {root});
        const std::vector<std::string> faults = checks.run();
        std::string all;
        for (const std::string& fault : faults) {
            all += fault + "\n";
        }
        // An empty fault demands no messages at all. Any other text need only occur somewhere in
        // the joined messages, so further faults beside it do not fail the case.
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.name << ":\n" << all;
        } else {
            EXPECT_NE(all.find(c.fault), std::string::npos) << c.name << ":\n" << all;
        }
    }
}

} // namespace
} // namespace tavro::platform
