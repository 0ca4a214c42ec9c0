/*
 * Checks the civilization crest on two levels: the design built for a kind, as counts of ovals,
 * lines and dots, and the shapes the widget paints from it. Kinds 1 and 2 have designs, and the
 * other kinds tried here fall back to a question mark. Positions are fractions of the largest
 * square centred in the slot, so the expected coordinates are an offset plus a fraction times the
 * side.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroCivilizationCrest.h"
#include "TavroSaga/Interface/TavroCrestDesign.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using platform::BoxShape;
using platform::LineShape;
using platform::TextShape;
using testing::layersOf;
using testing::PaintFixture;
using testing::shapesOf;

// Takes an attribute rather than a plain number, so a test can pass either a fixed kind or a bound
// function that is read again later.
std::shared_ptr<STavroCivilizationCrest> Crest(platform::Attribute<std::uint8_t> kind, float size = 28) {
    return platform::makeWidget<STavroCivilizationCrest>(
        STavroCivilizationCrest::FArguments().Civilization(std::move(kind)).Size(size));
}

TEST(CrestDesign, ElementCountsByKind) {
    struct Case {
        std::uint8_t kind;
        std::size_t ovals;
        std::size_t lines;
        std::size_t dots;
        const char* glyph;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "?"}, {1, 16, 11, 2, ""}, {2, 6, 18, 3, ""}, {3, 0, 0, 0, "?"}, {255, 0, 0, 0, "?"}};
    for (const Case& c : cases) {
        const FTavroCrestDesign design = BuildCrestDesign(c.kind);
        // A case with no ovals stands for a kind without a design, whose stored civilization
        // becomes 0: kind 255 is expected back as 0, kind 2 as 2.
        EXPECT_EQ(design.Civilization, c.ovals ? c.kind : 0) << int(c.kind);
        EXPECT_EQ(design.Ovals.size(), c.ovals) << int(c.kind);
        EXPECT_EQ(design.Lines.size(), c.lines) << int(c.kind);
        EXPECT_EQ(design.Dots.size(), c.dots) << int(c.kind);
        EXPECT_EQ(design.FallbackGlyph, c.glyph) << int(c.kind);
    }
}

TEST(CrestDesign, PersianRingsAreConcentricLargestFirst) {
    const FTavroCrestDesign design = BuildCrestDesign(2);
    ASSERT_EQ(design.Dots.size(), 3u);
    // The radii must fall along the list, because a larger dot drawn later over the same centre
    // would hide the smaller ones.
    EXPECT_FLOAT_EQ(design.Dots[0].Radius, 0.122f);
    EXPECT_FLOAT_EQ(design.Dots[1].Radius, 0.076f);
    EXPECT_FLOAT_EQ(design.Dots[2].Radius, 0.03f);
    EXPECT_EQ(design.Dots[1].ColorIndex, 0);
    EXPECT_EQ(design.Dots[2].ColorIndex, 2);
}

TEST(CivilizationCrest, SizeIsAtLeastTwentyFour) {
    platform::FixedMetricsFont font;
    // The argument is raised to 24 and not capped at the top: 16 gives 24, while 44 stays 44.
    const std::pair<float, float> cases[] = {{16, 24}, {24, 24}, {28, 28}, {40, 40}, {44, 44}};
    for (const auto& [argument, expected] : cases)
        EXPECT_EQ(Crest(1, argument)->desiredSize({font}), (platform::UiVec2{expected, expected}))
            << argument;
}

TEST(CivilizationCrest, DesignedKindsPaintTheirShapesOnTheirLayers) {
    struct Case {
        std::uint8_t kind;
        std::size_t boxes; // rim, field, ovals and dots
        std::size_t lines;
    };
    // The sums keep the parts visible: 2 + 16 + 2 = 20 boxes for kind 1 and 2 + 6 + 3 = 11 for
    // kind 2.
    for (const Case& c : {Case{1, 2 + 16 + 2, 11}, Case{2, 2 + 6 + 3, 18}}) {
        PaintFixture fixture(Crest(c.kind), {28, 28});
        const auto& list = fixture.paint();
        EXPECT_EQ(shapesOf<BoxShape>(list).size(), c.boxes);
        EXPECT_EQ(shapesOf<LineShape>(list).size(), c.lines);
        EXPECT_TRUE(shapesOf<TextShape>(list).empty());
        // Layers from the one the crest is given: rim, field, ovals, lines, dots.
        const auto boxLayers = layersOf<BoxShape>(list);
        // The rim is the first box painted, so its layer serves as the base and the test does not
        // depend on the layer number the fixture hands out.
        const int base = boxLayers.front();
        for (int layer : layersOf<LineShape>(list))
            EXPECT_EQ(layer, base + 3);
        EXPECT_EQ(boxLayers[1], base + 1);
        EXPECT_EQ(boxLayers[2], base + 2);
        EXPECT_EQ(boxLayers.back(), base + 4);
    }
}

TEST(CivilizationCrest, TileIsCentredSquareWithItsInset) {
    PaintFixture fixture(Crest(1), {60, 30});
    const auto boxes = shapesOf<BoxShape>(fixture.paint());
    ASSERT_GE(boxes.size(), 2u);
    // A slot of 60 x 30 gives a side of 30 and a left offset of (60 - 30) / 2 = 15.
    EXPECT_EQ(boxes[0].rect, (platform::UiRect{15, 0, 30, 30}));
    EXPECT_EQ(boxes[0].colour, TavroUiTheme::Bronze);
    EXPECT_EQ(boxes[0].brush.cornerRadius, 4);
    // The field is inset by 1.05 on each side, 0.035 of the side: 15 + 1.05 = 16.05 and 30 - 2 *
    // 1.05 = 27.9.
    EXPECT_NEAR(boxes[1].rect.left, 16.05f, 1e-4f);
    EXPECT_NEAR(boxes[1].rect.width, 27.9f, 1e-4f);
    EXPECT_EQ(boxes[1].colour, TavroUiTheme::Navy);
    // The first Greek oval: centre (0.5, 0.36), half sizes 0.19 x 0.145, drawn round.
    EXPECT_TRUE(boxes[2].brush.roundToHalfHeight);
    EXPECT_NEAR(boxes[2].rect.left, 15 + (0.5f - 0.19f) * 30, 1e-4f);
    EXPECT_NEAR(boxes[2].rect.height, 2 * 0.145f * 30, 1e-4f);
    // A turned oval keeps its angle.
    EXPECT_FLOAT_EQ(boxes[2 + 4].rotationDegrees, 24);
}

TEST(CivilizationCrest, ThinLinesAndInsetKeepTheirFloor) {
    PaintFixture fixture(Crest(2, 24), {24, 24});
    const auto& list = fixture.paint();
    for (const auto& line : shapesOf<LineShape>(list))
        EXPECT_GE(line.thickness, 1.15f);
    // 0.02 x 24 = 0.48 is raised; 0.04 x 24 = 0.96 too.
    EXPECT_FLOAT_EQ(shapesOf<LineShape>(list)[0].thickness, 1.15f);
    // The same share of 24 would be 0.84, so the inset is held at 1.
    EXPECT_FLOAT_EQ(shapesOf<BoxShape>(list)[1].rect.left, 1);
}

TEST(CivilizationCrest, KindsWithoutDesignShowTheCreamQuestionMark) {
    for (std::uint8_t kind : {0, 3}) {
        PaintFixture fixture(Crest(kind), {28, 28});
        const auto& list = fixture.paint();
        // Only the rim and the field remain as boxes. The glyph goes on the layer two above the
        // rim, the one the ovals use in a designed crest.
        EXPECT_EQ(shapesOf<BoxShape>(list).size(), 2u);
        EXPECT_TRUE(shapesOf<LineShape>(list).empty());
        const auto texts = shapesOf<TextShape>(list);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "?");
        EXPECT_EQ(texts[0].colour, TavroUiTheme::Cream);
        EXPECT_EQ(texts[0].font.face, platform::FontFace::Bold);
        EXPECT_EQ(layersOf<TextShape>(list), std::vector<int>{layersOf<BoxShape>(list).front() + 2});
    }
}

TEST(CivilizationCrest, FallbackLabelStartsAtTheTopLeftOfItsSlot) {
    // m = 40 in a tall box (ox 0, oy 10) and m = 30 in a wide one (ox 15, oy 0).
    struct Case {
        platform::UiVec2 size;
        platform::UiVec2 origin;
    };
    // The label starts 0.33 of the side across and 0.17 down from the square's corner: for side 40
    // that is 13.2 and 10 + 6.8 = 16.8, for side 30 it is 15 + 9.9 = 24.9 and 5.1.
    for (const Case& c : {Case{{40, 60}, {13.2f, 16.8f}}, Case{{60, 30}, {24.9f, 5.1f}}}) {
        PaintFixture fixture(Crest(0), c.size);
        const auto texts = shapesOf<TextShape>(fixture.paint());
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(texts[0].origin.x, c.origin.x, 1e-4f) << c.size.x;
        EXPECT_NEAR(texts[0].origin.y, c.origin.y, 1e-4f) << c.size.x;
    }
}

TEST(CivilizationCrest, FallbackFontSizeBySide) {
    // The table fits 0.48 of the side, rounded and kept within 11 to 72: 28 gives 13.44 and so 13,
    // 20 gives 9.6 but is raised to 11, and 200 gives 96 but is cut to 72.
    const std::pair<float, int> cases[] = {{20, 11}, {24, 12}, {28, 13}, {44, 21}, {150, 72}, {200, 72}};
    for (const auto& [side, size] : cases)
        EXPECT_EQ(STavroCivilizationCrest::FallbackFontSize(side), size) << side;
    PaintFixture fixture(Crest(0, 24), {200, 200});
    // The font follows the side actually drawn, 200, and not the Size argument of 24.
    EXPECT_EQ(shapesOf<TextShape>(fixture.paint())[0].font.points, 72);
}

TEST(CivilizationCrest, BoundCivilizationChangesTheDesignAtTheNextPaint) {
    std::uint8_t kind = 0;
    PaintFixture fixture(Crest(platform::Attribute<std::uint8_t>::bound([&] { return kind; })), {28, 28});
    EXPECT_EQ(shapesOf<TextShape>(fixture.paint()).size(), 1u);
    // Only the captured variable changes. The widget is the same one, so the design must be
    // rebuilt from the bound value when it paints.
    kind = 2;
    EXPECT_EQ(shapesOf<LineShape>(fixture.paint()).size(), 18u);
}

} // namespace
} // namespace tavro::saga
