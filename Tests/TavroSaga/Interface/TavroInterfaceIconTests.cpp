/*
 * Checks the line-drawn interface icons by painting single kinds and reading the resulting shapes.
 * Geometry scales with the largest centred square in the slot, while stroke widths stay fixed.
 * Colour is multiplied by the tint inherited from the parents, and bound kinds and colours are
 * read again at each paint. The last test covers the separate mapping from art category to icon
 * kind.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroInterfaceIconKind.h"

#include "Platform/UI/Border.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using platform::BoxShape;
using platform::LineShape;
using platform::UiColour;
using testing::PaintFixture;
using testing::shapesOf;

// Kind and size are fixed values here. Colour stays an attribute, so it may also be bound.
std::shared_ptr<STavroInterfaceIcon> Icon(std::uint8_t kind, float size = 22,
                                          platform::Attribute<UiColour> colour = UiColour::white()) {
    return platform::makeWidget<STavroInterfaceIcon>(
        STavroInterfaceIcon::FArguments().Kind(kind).Size(size).Color(std::move(colour)));
}

TEST(InterfaceIcon, SizeIsAtLeastTwelve) {
    const std::pair<float, float> cases[] = {{8, 12}, {12, 12}, {13, 13}, {22, 22}, {40, 40}};
    platform::FixedMetricsFont font;
    for (const auto& [argument, expected] : cases) {
        EXPECT_EQ(Icon(0, argument)->desiredSize({font}), (platform::UiVec2{expected, expected})) << argument;
    }
    // Without arguments the icon asks for 22 x 22.
    EXPECT_EQ(platform::makeWidget<STavroInterfaceIcon>({})->desiredSize({font}), (platform::UiVec2{22, 22}));
}

TEST(InterfaceIcon, ItemCountsByKind) {
    struct Case {
        std::uint8_t kind;
        std::size_t lines;
        std::size_t boxes;
    };
    // The last two rows lie past the drawn kinds: an unknown kind paints nothing at all instead of
    // falling back to another icon.
    const Case cases[] = {{0, 2, 0},  {8, 1, 1},  {20, 4, 1}, {21, 5, 2}, {23, 2, 1},
                          {26, 6, 0}, {31, 6, 0}, {32, 4, 2}, {33, 0, 0}, {255, 0, 0}};
    for (const Case& c : cases) {
        PaintFixture fixture(Icon(c.kind), {22, 22});
        const auto& list = fixture.paint();
        EXPECT_EQ(shapesOf<LineShape>(list).size(), c.lines) << int(c.kind);
        EXPECT_EQ(shapesOf<BoxShape>(list).size(), c.boxes) << int(c.kind);
    }
}

TEST(InterfaceIcon, EveryKindDrawsOnItsOneLayer) {
    // The bound is the shared kind count, so a kind added to the enumeration without a drawing
    // fails here.
    for (std::uint8_t kind = 0; kind < kInterfaceIconKindCount; ++kind) {
        PaintFixture fixture(Icon(kind), {22, 22});
        const auto& list = fixture.paint();
        EXPECT_FALSE(list.elements().empty()) << int(kind);
        // Element 0 is read only inside this loop, so an empty list is reported by the check above
        // and never indexed.
        for (const auto& element : list.elements())
            EXPECT_EQ(element.layer, list.elements()[0].layer) << int(kind);
    }
}

TEST(InterfaceIcon, DrawingFillsTheLargestCentredSquare) {
    PaintFixture fixture(Icon(29), {40, 20}); // the cross: (0.24, 0.24) - (0.76, 0.76) first
    const auto lines = shapesOf<LineShape>(fixture.paint());
    ASSERT_EQ(lines.size(), 2u);
    // A slot of 40 x 20 gives a side of 20 and a left offset of (40 - 20) / 2 = 10, so the stroke
    // runs from x = 14.8 to x = 25.2.
    EXPECT_NEAR(lines[0].points[0].x, 10 + 0.24f * 20, 1e-4f);
    EXPECT_NEAR(lines[0].points[0].y, 0.24f * 20, 1e-4f);
    EXPECT_NEAR(lines[0].points[1].x, 10 + 0.76f * 20, 1e-4f);
}

TEST(InterfaceIcon, StrokeWidthsDoNotScaleWithTheIcon) {
    // The smallest allowed size and a large one must give the same two strokes, 2.2 and 1.8.
    // Scaling them with the side would make small icons too faint.
    for (float side : {12.0f, 40.0f}) {
        PaintFixture fixture(Icon(0, side), {side, side});
        const auto lines = shapesOf<LineShape>(fixture.paint());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FLOAT_EQ(lines[0].thickness, 2.2f);
        EXPECT_FLOAT_EQ(lines[1].thickness, 1.8f);
    }
}

TEST(InterfaceIcon, ColourTimesTheInheritedTintForStrokesAndBoxes) {
    const UiColour colour{0.5f, 1, 0.25f, 1};
    // The border has no background brush, so the one box counted below can only come from the
    // icon.
    auto border = platform::makeWidget<platform::Border>(
        platform::Border::Arguments().content(Icon(23, 22, colour)).background(platform::Brush::none()),
        platform::Widget::Options().tint(UiColour{1, 1, 1, 0.5f}));
    PaintFixture fixture(border, {22, 22});
    const auto& list = fixture.paint();
    // The product is taken per channel. The tint is white at half opacity, so only alpha changes:
    // 1 * 0.5 = 0.5.
    const UiColour expected{0.5f, 1, 0.25f, 0.5f};
    for (const auto& line : shapesOf<LineShape>(list))
        EXPECT_EQ(line.colour, expected);
    const auto boxes = shapesOf<BoxShape>(list);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].colour, expected);
    // The slot is already square, so there is no offset: 0.46 * 22 = 10.12 for the left edge and
    // 0.08 * 22 = 1.76 for the sides.
    EXPECT_EQ(boxes[0].rect, (platform::UiRect{0.46f * 22, 0.68f * 22, 0.08f * 22, 0.08f * 22}));
}

TEST(InterfaceIcon, BoundKindAndColourAreReadAtEveryPaint) {
    std::uint8_t kind = 4;
    UiColour colour = UiColour::white();
    PaintFixture fixture(platform::makeWidget<STavroInterfaceIcon>(
                             STavroInterfaceIcon::FArguments()
                                 .Kind(platform::Attribute<std::uint8_t>::bound([&] { return kind; }))
                                 .Color(platform::Attribute<UiColour>::bound([&] { return colour; }))),
                         {22, 22});
    EXPECT_EQ(shapesOf<LineShape>(fixture.paint()).size(), 1u);
    // Both captured variables change between paints of the same widget. The line count shows the
    // new kind, 1 line against 6, and the stroke shows the new colour.
    kind = 26;
    colour = {1, 0, 0, 1};
    const auto lines = shapesOf<LineShape>(fixture.paint());
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].colour, colour);
}

TEST(InterfaceIcon, ArtCategoriesMapToTheirKinds) {
    // Categories 0 to 4 map to 13 + category. The larger values tried, up to 255, share kind 18.
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {{0, 13}, {1, 14}, {2, 15}, {3, 16},
                                                           {4, 17}, {5, 18}, {6, 18}, {255, 18}};
    for (const auto& [category, kind] : cases)
        EXPECT_EQ(static_cast<std::uint8_t>(ArtCategoryIconKind(category)), kind) << int(category);
}

} // namespace
} // namespace tavro::saga
