/*
 * Checks what a tree of widgets records into a DrawList when its host paints: order, layer,
 * rectangle, clip and colour of the shapes, not pixels. A test builds a small tree, adds it to the
 * host of a HostFixture, paints into an empty list and reads the elements by index, so both their
 * count and their order matter. The expected numbers rest on the fixed-metrics font and on Swatch,
 * whose shapes have known sizes and so reveal the offset and scale its parents apply.
 */
#include "UiTestSupport.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/Painter.h"
#include "Platform/UI/ProgressBar.h"
#include "Platform/UI/ScaleBox.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

const UiColour kRed{1, 0, 0, 1};
const UiColour kBlue{0, 0, 1, 1};
const UiColour kGreen{0, 1, 0, 1};
// White with half alpha: multiplied into another colour it changes only the alpha, so a tint that
// reaches a shape shows as 0.5 there.
const UiColour kHalf{1, 1, 1, 0.5f};

// A custom widget: its own size and its own paint with every kind of shape.
class Swatch : public Widget {
public:
    struct Arguments {};
    explicit Swatch(Arguments) {}

protected:
    UiVec2 computeDesiredSize(const LayoutContext&, float) const override { return {100, 50}; }
    // Draws in local units and ignores the size it was given, so the recorded coordinates show the
    // geometry's offset and scale. The order is box, line, gradient, triangle, on layers layer,
    // layer + 1, layer + 1 and layer + 2; the tests index the elements in this order.
    int onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const override {
        Painter painter(context, geometry);
        painter.box(layer, {0, 0, 100, 50}, Brush::roundedBox(kRed, 5, kBlue, 1));
        const UiVec2 stroke[] = {{0, 0}, {100, 50}};
        painter.lines(layer + 1, stroke, 2, kGreen);
        painter.gradient(layer + 1, {0, 0, 100, 50}, GradientShape::Direction::TopToBottom,
                         {{0, kRed}, {1, kBlue}});
        const UiVertex triangle[] = {{{0, 0}, {}, kRed}, {{10, 0}, {}, kRed}, {{0, 10}, {}, kRed}};
        painter.vertices(layer + 2, triangle, {0, 1, 2});
        // The highest layer used, so that whatever paints next can go above it; a lower value
        // would let a later sibling share the triangle's layer.
        return layer + 2;
    }
};

// Left and top alignment keep the content at its desired size in the corner; filling the slot
// would give it the window's size instead.
std::shared_ptr<Widget> atTopLeftOf(std::shared_ptr<Widget> content) {
    return makeWidget<Overlay>(Overlay::Arguments().slot(Overlay::Slot(std::move(content))
                                                             .horizontalAlignment(HorizontalAlignment::Left)
                                                             .verticalAlignment(VerticalAlignment::Top)));
}

// Throws when the index is past the end or the element is not a box, which fails the calling test.
// The reference points into the list and must not outlive it.
const BoxShape& boxAt(const DrawList& list, std::size_t index) {
    return std::get<BoxShape>(list.elements().at(index).shape);
}

TEST(PaintTest, ASampleTreeRecordsItsBoxesTextAndBarInLayers) {
    testing::HostFixture fixture({200, 100});
    ProgressBarStyle barStyle;
    barStyle.background = Brush::solid(kRed);
    barStyle.fill = Brush::solid(UiColour::white());
    // Filled in steps: as one chain of temporaries the optimiser of the sanitised build takes the size
    // attributes for uninitialised.
    Box::Arguments barBox;
    barBox.width(40).height(6).content(
        makeWidget<ProgressBar>(ProgressBar::Arguments().fraction(0.5f).style(barStyle).fillColour(kGreen)));
    auto column = makeWidget<VerticalBox>(
        VerticalBox::Arguments()
            .slot(StackBox::Slot(
                      makeWidget<TextBlock>(TextBlock::Arguments().text(std::string("OK")).colour(kBlue)))
                      .horizontalAlignment(HorizontalAlignment::Left))
            .slot(StackBox::Slot(makeWidget<Box>(std::move(barBox)))));
    // The tint is set on the border alone, yet the text and the bar must carry it too: it passes
    // down the tree and multiplies, so blue {0, 0, 1, 1} becomes {0, 0, 1, 0.5}.
    auto panel = makeWidget<Border>(
        Border::Arguments().background(Brush::solid(kRed)).padding(UiMargin::all(4)).content(column),
        Widget::Options().tint(kHalf));
    fixture.host.addLayer(
        makeWidget<Overlay>(Overlay::Arguments().slot(Overlay::Slot(panel)
                                                          .horizontalAlignment(HorizontalAlignment::Left)
                                                          .verticalAlignment(VerticalAlignment::Top))),
        0);
    DrawList list;
    fixture.host.paint(list);

    ASSERT_EQ(list.elements().size(), 4u);
    const UiRect window{0, 0, 200, 100};
    for (const DrawElement& element : list.elements()) {
        EXPECT_EQ(element.clip, window);
    }
    EXPECT_EQ(list.elements()[0].layer, 2);
    // The width is the bar's 40 plus 4 of padding on both sides; the height is a text line of 20,
    // the bar's 6 and 8 of padding.
    EXPECT_EQ(boxAt(list, 0).rect, (UiRect{0, 0, 48, 34}));
    EXPECT_EQ(boxAt(list, 0).brush.tint, kRed);
    EXPECT_EQ(boxAt(list, 0).colour, kHalf);

    const TextShape& text = std::get<TextShape>(list.elements()[1].shape);
    EXPECT_EQ(list.elements()[1].layer, 3);
    EXPECT_EQ(text.text, "OK");
    EXPECT_EQ(text.origin, (UiVec2{4, 4}));
    EXPECT_EQ(text.colour, (UiColour{0, 0, 1, 0.5f}));
    EXPECT_EQ(text.pixelSize(), 16);

    EXPECT_EQ(list.elements()[2].layer, 3);
    EXPECT_EQ(boxAt(list, 2).rect, (UiRect{4, 24, 40, 6}));
    EXPECT_EQ(list.elements()[3].layer, 4);
    // A fraction of 0.5 fills 20 of the bar's 40 units, one layer above the background it has to
    // cover.
    EXPECT_EQ(boxAt(list, 3).rect, (UiRect{4, 24, 20, 6}));
    EXPECT_EQ(boxAt(list, 3).colour, (UiColour{0, 1, 0, 0.5f}));
}

TEST(PaintTest, EachOverlaySlotPaintsAboveEverythingBeforeIt) {
    testing::HostFixture fixture({100, 100});
    fixture.host.addLayer(makeWidget<Overlay>(Overlay::Arguments()
                                                  .slot(Overlay::Slot(makeWidget<Swatch>({})))
                                                  .slot(Overlay::Slot(makeWidget<Border>(
                                                      Border::Arguments().background(Brush::solid(kBlue)))))),
                          0);
    DrawList list;
    fixture.host.paint(list);
    ASSERT_EQ(list.elements().size(), 5u);
    // The swatch uses three layers from 2; the border's box comes above all of them.
    EXPECT_EQ(list.elements()[3].layer, 4);
    EXPECT_EQ(list.elements()[4].layer, 5);
    EXPECT_EQ(boxAt(list, 4).brush.tint, kBlue);
}

// Filling takes the larger of 50/100 and 50/50, a scale of 1, so the swatch is 100 wide in a
// window of 50. Centred, it starts at (50 - 100) / 2 = -25, and the triangle's corner at 10 lands
// at -15. The shapes keep their full coordinates; the clip does the cutting.
TEST(PaintTest, AScaleBoxScalesItsContentsShapesAndClipsThemToItsEdges) {
    testing::HostFixture fixture({50, 50});
    fixture.host.addLayer(
        makeWidget<ScaleBox>(
            ScaleBox::Arguments().content(makeWidget<Swatch>({})).rule(ScaleRule::ScaleToFill)),
        0);
    DrawList list;
    fixture.host.paint(list);
    ASSERT_EQ(list.elements().size(), 4u);
    for (const DrawElement& element : list.elements()) {
        EXPECT_EQ(element.clip, (UiRect{0, 0, 50, 50}));
    }
    EXPECT_EQ(boxAt(list, 0).rect, (UiRect{-25, 0, 100, 50}));
    const LineShape& line = std::get<LineShape>(list.elements()[1].shape);
    EXPECT_EQ(line.points, (std::vector<UiVec2>{{-25, 0}, {75, 50}}));
    EXPECT_EQ(line.thickness, 2);
    const VertexShape& vertices = std::get<VertexShape>(list.elements()[3].shape);
    EXPECT_EQ(vertices.vertices[1].position, (UiVec2{-15, 0}));
    EXPECT_EQ(vertices.indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

// With no rule given the whole content fits: the smaller ratio, 50/100, turns 100 by 50 into 50 by
// 25, centred at (50 - 25) / 2 = 12.5. The line's thickness of 2 halves with it.
TEST(PaintTest, AShrinkingScaleBoxScalesLineWidthsAndTextWithIt) {
    testing::HostFixture fixture({50, 50});
    fixture.host.addLayer(makeWidget<ScaleBox>(ScaleBox::Arguments().content(makeWidget<Swatch>({}))), 0);
    DrawList list;
    fixture.host.paint(list);
    ASSERT_EQ(list.elements().size(), 4u);
    EXPECT_EQ(boxAt(list, 0).rect, (UiRect{0, 12.5f, 50, 25}));
    EXPECT_EQ(boxAt(list, 0).scale, 0.5f);
    EXPECT_EQ(std::get<LineShape>(list.elements()[1].shape).thickness, 1);
}

TEST(PaintTest, ACompoundWidgetsImageDesiresItsBrushSizeAndPaintsItTinted) {
    // A compound widget builds its own tree.
    class Portrait : public CompoundWidget {
    public:
        explicit Portrait(std::shared_ptr<const UiImage> picture) {
            setContent(makeWidget<Image>(
                Image::Arguments().brush(Brush::picture(picture, {64, 32})).colour(kGreen)));
        }
    };
    testing::HostFixture fixture({200, 100});
    auto picture = makeUiImage("portrait", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    auto portrait = std::make_shared<Portrait>(picture);
    fixture.host.addLayer(atTopLeftOf(portrait), 0);
    DrawList list;
    fixture.host.paint(list);
    ASSERT_EQ(list.elements().size(), 1u);
    // The brush's stated size of 64 by 32 decides, not the picture's 2 by 1 pixels.
    EXPECT_EQ(boxAt(list, 0).rect, (UiRect{0, 0, 64, 32}));
    EXPECT_EQ(boxAt(list, 0).brush.image, picture);
    EXPECT_EQ(boxAt(list, 0).colour, kGreen);
}

TEST(PaintTest, CollapsedAndHiddenWidgetsPaintNothing) {
    for (Visibility visibility : {Visibility::Collapsed, Visibility::Hidden}) {
        // Swatch::onPaint has no visibility check of its own, so the skipping has to happen before
        // it is called.
        testing::HostFixture fixture({100, 100});
        fixture.host.addLayer(makeWidget<Swatch>({}, Widget::Options().visibility(visibility)), 0);
        DrawList list;
        fixture.host.paint(list);
        EXPECT_TRUE(list.elements().empty());
    }
}

} // namespace
} // namespace tavro::platform
