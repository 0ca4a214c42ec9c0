/*
 * Lays out small widget trees in a host of a given window size and scale and compares the window
 * rectangles that come out with ones worked out by hand. The table cases share one parameterized
 * test: a case's build function makes the tree and records its probes, spacers of known size, and
 * the test then asks the fixture for each probe's rectangle. The separate tests at the end cover
 * what a single rectangle cannot show: visibility that changes between layouts, hit testing after
 * a paint, and the wrapping of text.
 */
#include "UiTestSupport.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/ScaleBox.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/WrapBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tavro::platform {
namespace {

using Probes = std::vector<std::shared_ptr<Widget>>;

// Records the spacer and also returns it for use in a slot. The order of calls is what ties a
// probe to its expected rectangle; in a chain of slot calls C++17 evaluates the earlier links
// first, so the probes are recorded in the order the slots are written.
std::shared_ptr<Widget> probe(Probes& probes, UiVec2 size, Visibility visibility = Visibility::Visible) {
    probes.push_back(
        makeWidget<Spacer>(Spacer::Arguments().size(size), Widget::Options().visibility(visibility)));
    return probes.back();
}

// The tree under test fills the window through an overlay slot aligned to the top-left, so that a
// widget's own desired size shows.
std::shared_ptr<Widget> atTopLeft(std::shared_ptr<Widget> content) {
    return makeWidget<Overlay>(Overlay::Arguments().slot(Overlay::Slot(std::move(content))
                                                             .horizontalAlignment(HorizontalAlignment::Left)
                                                             .verticalAlignment(VerticalAlignment::Top)));
}

struct LayoutCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    UiVec2 window;
    float scale;
    std::function<std::shared_ptr<Widget>(Probes&)> build;
    std::vector<UiRect> expected; // window rectangle of each probe, in the order made
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PlacesEachProbe) {
    const LayoutCase& layoutCase = GetParam();
    testing::HostFixture fixture(layoutCase.window, layoutCase.scale);
    Probes probes;
    fixture.host.addLayer(layoutCase.build(probes), 0);
    // Stops the test when a case lists too few or too many rectangles, since the loop indexes both
    // lists together.
    ASSERT_EQ(probes.size(), layoutCase.expected.size());
    for (std::size_t index = 0; index < probes.size(); ++index) {
        // The comparison is exact, so expected values should be ones a float holds exactly, such
        // as 42.5.
        EXPECT_EQ(fixture.windowRectOf(*probes[index]), layoutCase.expected[index]) << "probe " << index;
    }
}

const LayoutCase kLayoutCases[] = {
    {"AutoSlotsTakeTheirSizeAndFillSlotsShareTheRestByWeight",
     {200, 20},
     1,
     [](Probes& p) {
         // The auto slot takes 30 of the 200, and the other 170 is split 1 to 3 into 42.5 and
         // 127.5; the 5 x 5 of the fill probes plays no part. Across the row each probe is
         // stretched to the full 20.
         return makeWidget<HorizontalBox>(HorizontalBox::Arguments()
                                              .slot(StackBox::Slot(probe(p, {30, 10})).autoSize())
                                              .slot(StackBox::Slot(probe(p, {5, 5})).fill(1))
                                              .slot(StackBox::Slot(probe(p, {5, 5})).fill(3)));
     },
     {{0, 0, 30, 20}, {30, 0, 42.5f, 20}, {72.5f, 0, 127.5f, 20}}},
    {"SlotPaddingSurroundsTheContentAndPushesTheNextSlot",
     {100, 100},
     1,
     [](Probes& p) {
         // The width is 100 - 5 - 7 = 88. The next slot starts below the bottom padding, at 6 + 10
         // + 8 = 24, and its probe keeps its width of 20 because it is aligned right: 100 - 20 =
         // 80.
         return makeWidget<VerticalBox>(
             VerticalBox::Arguments()
                 .slot(StackBox::Slot(probe(p, {20, 10})).padding(UiMargin{5, 6, 7, 8}))
                 .slot(StackBox::Slot(probe(p, {20, 10})).horizontalAlignment(HorizontalAlignment::Right)));
     },
     {{5, 6, 88, 10}, {80, 24, 20, 10}}},
    {"ACollapsedChildTakesNoRoom",
     {100, 10},
     1,
     [](Probes& p) {
         // The collapsed probe reports an empty rectangle, and the next one starts at 0.
         return makeWidget<HorizontalBox>(HorizontalBox::Arguments()
                                              .slot(StackBox::Slot(probe(p, {10, 10}, Visibility::Collapsed)))
                                              .slot(StackBox::Slot(probe(p, {10, 10}))));
     },
     {{}, {0, 0, 10, 10}}},
    {"AHiddenChildKeepsItsRoom",
     {100, 10},
     1,
     [](Probes& p) {
         // The hidden probe's rectangle is empty as well; its room shows only in the next probe's
         // start at 10.
         return makeWidget<HorizontalBox>(HorizontalBox::Arguments()
                                              .slot(StackBox::Slot(probe(p, {10, 10}, Visibility::Hidden)))
                                              .slot(StackBox::Slot(probe(p, {10, 10}))));
     },
     {{}, {10, 0, 10, 10}}},
    {"OverlaySlotsAlignAndPadInTheWholeArea",
     {100, 50},
     1,
     [](Probes& p) {
         // An unaligned slot fills the area. The padding counts inward from the aligned edges: 100
         // - 4 - 10 = 86 and 50 - 2 - 10 = 38.
         return makeWidget<Overlay>(Overlay::Arguments()
                                        .slot(Overlay::Slot(probe(p, {10, 10})))
                                        .slot(Overlay::Slot(probe(p, {10, 10}))
                                                  .horizontalAlignment(HorizontalAlignment::Right)
                                                  .verticalAlignment(VerticalAlignment::Bottom)
                                                  .padding(UiMargin{0, 0, 4, 2}))
                                        .slot(Overlay::Slot(probe(p, {10, 10}))
                                                  .horizontalAlignment(HorizontalAlignment::Center)
                                                  .verticalAlignment(VerticalAlignment::Center)));
     },
     {{0, 0, 100, 50}, {86, 38, 10, 10}, {45, 20, 10, 10}}},
    {"AWrapBoxFlowsOntoANewRowAtItsWidth",
     {50, 100},
     1,
     [](Probes& p) {
         // Two probes and a gap take 20 + 2 + 20 = 42 of the 50; a third would need 64, so it
         // opens a row at 10 + 3 = 13.
         WrapBox::Arguments arguments;
         arguments.spacing({2, 3});
         for (int index = 0; index < 4; ++index) {
             arguments.slot(WrapBox::Slot(probe(p, {20, 10})));
         }
         return makeWidget<WrapBox>(std::move(arguments));
     },
     {{0, 0, 20, 10}, {22, 0, 20, 10}, {0, 13, 20, 10}, {22, 13, 20, 10}}},
    {"ABoxOverridesAndBoundsItsContentsSize",
     {300, 100},
     1,
     [](Probes& p) {
         // The slots are aligned to the top so that each box shows its own height and is not
         // stretched to 100. The fixed width 40 replaces 10, the maximum cuts 50 to 30, and the
         // minimum lifts the height from 5 to 20, so the boxes start at 0, 40 and 70.
         return makeWidget<HorizontalBox>(
             HorizontalBox::Arguments()
                 .slot(StackBox::Slot(
                           makeWidget<Box>(Box::Arguments().content(probe(p, {10, 10})).width(40).height(25)))
                           .verticalAlignment(VerticalAlignment::Top))
                 .slot(StackBox::Slot(
                           makeWidget<Box>(Box::Arguments().content(probe(p, {50, 10})).maxWidth(30)))
                           .verticalAlignment(VerticalAlignment::Top))
                 .slot(
                     StackBox::Slot(makeWidget<Box>(Box::Arguments().content(probe(p, {5, 5})).minHeight(20)))
                         .verticalAlignment(VerticalAlignment::Top)));
     },
     {{0, 0, 40, 25}, {40, 0, 30, 10}, {70, 0, 5, 20}}},
    {"AScaleBoxShrinksItsContentToFit",
     {50, 50},
     1,
     [](Probes& p) {
         // Width allows a factor of 0.5 and height 1; the smaller wins, giving 50 x 25, centered
         // at (50 - 25) / 2 = 12.5.
         return makeWidget<ScaleBox>(ScaleBox::Arguments().content(probe(p, {100, 50})));
     },
     {{0, 12.5f, 50, 25}}},
    {"AScaleBoxToFillCoversTheAreaPastItsEdges",
     {50, 50},
     1,
     [](Probes& p) {
         // Here the larger factor, 1, wins, and the 50 units of extra width hang over equally, 25
         // on each side.
         return makeWidget<ScaleBox>(
             ScaleBox::Arguments().content(probe(p, {100, 50})).rule(ScaleRule::ScaleToFill));
     },
     {{-25, 0, 100, 50}}},
    {"AScrollBoxShowsItsColumnFromTheScrollOffset",
     {100, 50},
     1,
     [](Probes& p) {
         auto scroll = makeWidget<ScrollBox>(ScrollBox::Arguments()
                                                 .slot(probe(p, {10, 30}))
                                                 .slot(probe(p, {10, 30}))
                                                 .slot(probe(p, {10, 30})));
         // The column is 90 high in a view of 50, so offsets up to 40 still show content. At 35
         // the tops 0, 30 and 60 move to -35, -5 and 25.
         scroll->setScrollOffset(35);
         return scroll;
     },
     {{0, -35, 100, 30}, {0, -5, 100, 30}, {0, 25, 100, 30}}},
    {"ACanvasPlacesItsChildrenPannedAndZoomed",
     {400, 400},
     1,
     [](Probes& p) {
         // The pan is taken off before the zoom: (100 - 50) x 2 = 100 and (50 - 25) x 2 = 50. The
         // slot's 20 x 10 replaces the probe's own size and doubles to 40 x 20.
         return makeWidget<Canvas>(
             Canvas::Arguments()
                 .slot(Canvas::Slot(probe(p, {5, 5})).position(UiVec2{100, 50}).size({20, 10}))
                 .zoom(2.0f)
                 .pan(UiVec2{50, 25}));
     },
     {{100, 50, 40, 20}}},
    {"TheApplicationScaleMultipliesEveryPlace",
     {400, 40},
     2,
     [](Probes& p) {
         // At scale 2 the window is 200 x 20 units. The first probe takes units 5 to 35, pixels 10
         // to 70, and the fill slot gets the other 165 units, or 330 pixels.
         return makeWidget<HorizontalBox>(
             HorizontalBox::Arguments()
                 .slot(StackBox::Slot(probe(p, {30, 10})).padding(UiMargin{5, 0, 0, 0}))
                 .slot(StackBox::Slot(probe(p, {10, 10})).fill()));
     },
     {{10, 0, 60, 40}, {70, 0, 330, 40}}},
};

// The prefix makes the suite "Layouts/LayoutTest", which keeps the table's tests apart from the
// plain TEST cases that use the name LayoutTest without its fixture class.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(LayoutTest, ABoundVisibilityIsReadAtEveryLayout) {
    testing::HostFixture fixture({100, 10});
    bool shown = false;
    Probes probes;
    auto first =
        makeWidget<Spacer>(Spacer::Arguments().size({10, 10}), Widget::Options().visibility([&shown] {
            return shown ? Visibility::Visible : Visibility::Collapsed;
        }));
    fixture.host.addLayer(makeWidget<HorizontalBox>(HorizontalBox::Arguments()
                                                        .slot(StackBox::Slot(first))
                                                        .slot(StackBox::Slot(probe(probes, {10, 10})))),
                          0);
    // The first spacer is not in probes, so index 0 is the second child. Only the captured flag
    // changes between the two reads, and nothing tells the host about it.
    EXPECT_EQ(fixture.windowRectOf(*probes[0]).left, 0);
    shown = true;
    EXPECT_EQ(fixture.windowRectOf(*probes[0]).left, 10);
}

TEST(LayoutTest, AHitTestAfterAPaintMeasuresAfresh) {
    testing::HostFixture fixture({100, 10});
    Visibility first = Visibility::Visible;
    auto second = makeWidget<Border>(Border::Arguments());
    auto row = makeWidget<HorizontalBox>(
        HorizontalBox::Arguments()
            .slot(
                StackBox::Slot(makeWidget<Spacer>(Spacer::Arguments().size({10, 10}),
                                                  Widget::Options().visibility([&first] { return first; }))))
            .slot(StackBox::Slot(makeWidget<Box>(Box::Arguments().content(second).width(10).height(10)))));
    fixture.host.addLayer(makeWidget<Overlay>(Overlay::Arguments().slot(
                              Overlay::Slot(row).horizontalAlignment(HorizontalAlignment::Right))),
                          0);
    DrawList list;
    fixture.host.paint(list);
    // The row shrinks from 20 to 10 and, aligned right, should now span x 90 to 100. With the
    // width measured for the paint it would still begin at 80, the border would land on 80 to 90,
    // and the point at x = 95 would miss it.
    first = Visibility::Collapsed;
    const auto path = fixture.host.hitTest({95, 5});
    // Calling back() on an empty path is undefined, so a miss has to end the test here.
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back().widget, second);
}

TEST(LayoutTest, WrappingTextInANarrowBoxGrowsTallerInsteadOfWider) {
    testing::HostFixture fixture({400, 200});
    // 12 points: 8 units a character, 20 a line; 80 units hold ten characters.
    auto text =
        makeWidget<TextBlock>(TextBlock::Arguments().text(std::string("the quick brown fox")).autoWrap(true));
    auto box = makeWidget<Box>(Box::Arguments().content(text).maxWidth(80));
    fixture.host.addLayer(atTopLeft(box), 0);
    // "the quick" is nine characters, 72 units, and "brown" no longer fits in the 80, so the text
    // breaks into two lines of 72 and stands 40 high. The width is that of the longest line and
    // not the box's limit.
    EXPECT_EQ(fixture.windowRectOf(*text), (UiRect{0, 0, 72, 40}));
}

} // namespace
} // namespace tavro::platform
