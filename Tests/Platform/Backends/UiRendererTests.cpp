/*
 * Paints small lists of interface elements into an offscreen 320 x 200 target and checks the
 * pixels read back. The fixture makes the context, renderer, fonts and target before each test; a
 * test then fills a DrawList, hands it to paint and looks up colours in the returned texture.
 * Painting and probing share one coordinate system, with the origin at the top left and y growing
 * downwards. Solid colours are compared exactly, while gradients and glyphs are checked only by
 * how bright they come out.
 */
#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/Screenshot.h"
#include "Platform/Backends/UiRenderer.h"
#include "Support/TestOutputFolder.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace tavro::platform {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// The clip for elements that should not be cut: it covers the whole target.
const UiRect kWhole{0, 0, kWidth, kHeight};

using Rgb = std::array<int, 3>;

class UiDrawing : public ::testing::Test {
protected:
    // The context comes first because the renderer and the target work through OpenGL, and nothing
    // here makes it current later. A failed ASSERT leaves SetUp at once, and GoogleTest then skips
    // the test body, so no test meets a null member.
    void SetUp() override {
        Outcome<std::unique_ptr<OffscreenGlContext>> context = OffscreenGlContext::create();
        ASSERT_TRUE(context) << context.failure().message;
        context_ = std::move(context).value();
        Outcome<std::unique_ptr<UiRenderer>> renderer = UiRenderer::create();
        ASSERT_TRUE(renderer) << renderer.failure().message;
        renderer_ = std::move(renderer).value();
        Outcome<std::unique_ptr<FontLibrary>> fonts = FontLibrary::open();
        ASSERT_TRUE(fonts) << fonts.failure().message;
        fonts_ = std::move(fonts).value();
        Outcome<std::unique_ptr<RenderTarget>> target = RenderTarget::create(kWidth, kHeight);
        ASSERT_TRUE(target) << target.failure().message;
        target_ = std::move(target).value();
    }

    // The target must be bound before the clear and the draw, or both would go to another
    // framebuffer. Clearing to black is what lets the tests read {0, 0, 0} as "nothing painted
    // here", whatever an earlier paint left behind.
    std::shared_ptr<const Texture> paint(const DrawList& list) {
        target_->bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer_->draw(list, *fonts_, kWidth, kHeight);
        return target_->readPixels("interface");
    }

    // Drops the alpha byte, so the tests compare colour only.
    static Rgb at(const Texture& picture, std::uint32_t x, std::uint32_t y) {
        std::span<const std::uint8_t, 4> p = picture.pixel(x, y);
        return {p[0], p[1], p[2]};
    }

    // Members are destroyed in reverse order, so the context declared first outlives the renderer
    // and target that were made under it.
    std::unique_ptr<OffscreenGlContext> context_;
    std::unique_ptr<UiRenderer> renderer_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<RenderTarget> target_;
};

TEST_F(UiDrawing, EveryKindOfElementShowsWhereItWasPaintedAndNowhereElse) {
    const UiColour red{1, 0, 0, 1};
    const UiColour green{0, 1, 0, 1};
    const UiColour blue{0, 0, 1, 1};
    const UiColour white{1, 1, 1, 1};
    DrawList list;
    list.addBox(0, kWhole, {{10, 10, 60, 40}, Brush::solid(red), UiColour::white()});
    // A radius of 40 on an 80 x 80 box gives a circle about (140, 50). The probe at (102, 12) is
    // inside the box but about 54 pixels from that centre, so it must stay black.
    list.addBox(0, kWhole, {{100, 10, 80, 80}, Brush::roundedBox(green, 40), UiColour::white()});
    // Clipped to its left half.
    list.addBox(0, {200, 10, 50, 50}, {{200, 10, 100, 50}, Brush::solid(blue), UiColour::white()});
    list.addGradient(
        0, kWhole,
        {{10, 100, 60, 80}, GradientShape::Direction::TopToBottom, {{0, white}, {1, {0, 0, 0, 1}}}});
    // At y = 120, a quarter of the way down, the triangle still spans about x = 257 to 302, so the
    // probe at x = 280 is well inside.
    list.addVertices(
        0, kWhole,
        {{{{250, 100}, {}, {1, 1, 0, 1}}, {{310, 100}, {}, {1, 1, 0, 1}}, {{280, 180}, {}, {1, 1, 0, 1}}},
         {0, 1, 2},
         nullptr});
    list.addLine(0, kWhole, {{{10, 192}, {300, 192}}, 4, white, false});
    // Painted later but on a lower layer: the red box covers it.
    list.addBox(-1, kWhole, {{20, 20, 20, 20}, Brush::solid(blue), UiColour::white()});
    std::shared_ptr<const Texture> picture = paint(list);
    LocalFileSystem files;
    // Written before the probes, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(writeScreenshot(files, test::testOutputPath("TavroInterfaceElements.png"), *picture));

    const struct {
        const char* what;
        std::uint32_t x;
        std::uint32_t y;
        Rgb expected;
    } probes[] = {
        {"solid box", 60, 45, {255, 0, 0}},
        {"higher layer over lower", 30, 30, {255, 0, 0}},
        {"rounded box centre", 140, 50, {0, 255, 0}},
        {"outside the rounded corner", 102, 12, {0, 0, 0}},
        {"clipped box inside its clip", 225, 30, {0, 0, 255}},
        {"clipped box outside its clip", 275, 30, {0, 0, 0}},
        {"painted triangle", 280, 120, {255, 255, 0}},
        {"line", 150, 192, {255, 255, 255}},
        {"nothing painted", 200, 150, {0, 0, 0}},
    };
    for (const auto& probe : probes) {
        EXPECT_EQ(at(*picture, probe.x, probe.y), probe.expected) << probe.what;
    }
    // The gradient runs from y = 100 to 180, so these rows are near its white and black ends.
    // Asking only for a gap above 100 leaves the exact ramp open.
    EXPECT_GT(at(*picture, 40, 103)[0], at(*picture, 40, 176)[0] + 100) << "gradient runs light to dark";
}

TEST_F(UiDrawing, TextShowsItsGlyphsAndATextOfNothingShowsNothing) {
    // Counts the pixels of a rectangle that are more than half lit, leaving out its right and
    // bottom edges. Red alone is enough because the text is white on black; faint glyph edges do
    // not count.
    const auto inkIn = [](const Texture& picture, UiRect rect) {
        int lit = 0;
        for (auto y = static_cast<std::uint32_t>(rect.top); y < rect.bottom(); ++y) {
            for (auto x = static_cast<std::uint32_t>(rect.left); x < rect.right(); ++x) {
                lit += picture.pixel(x, y)[0] > 128 ? 1 : 0;
            }
        }
        return lit;
    };
    TextShape text;
    text.origin = {20, 60};
    text.text = "TAVRO SAGA";
    text.font = FontSetting{FontFace::Bold, 24};
    text.colour = UiColour::white();
    DrawList list;
    list.addText(0, kWhole, text);
    std::shared_ptr<const Texture> picture = paint(list);
    EXPECT_GT(inkIn(*picture, {20, 60, 250, 40}), 300);
    // The band from y = 110 to the bottom lies below the text, so any ink there is misplaced.
    EXPECT_EQ(inkIn(*picture, {0, 110, kWidth, 90}), 0);

    // Only the string changes; font, colour and origin stay, so the black picture below is due to
    // the empty text.
    text.text.clear();
    DrawList empty;
    empty.addText(0, kWhole, text);
    EXPECT_EQ(inkIn(*paint(empty), {0, 0, kWidth, kHeight}), 0);
}

TEST_F(UiDrawing, RotatedBoxesTurnAboutTheirCentreAndNineSlicesKeepTheirMargins) {
    // A 30 x 30 image in thirds: red corners, green edges, a blue centre.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Counts the axes on which the texel is outside the middle third: (5, 5) gives 2 and
            // red, (15, 5) gives 1 and green, (15, 15) gives 0 and blue.
            const int border = (x / 10 != 1) + (y / 10 != 1);
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(border == 2 ? 255 : 0),
                                         static_cast<std::uint8_t>(border == 1 ? 255 : 0),
                                         static_cast<std::uint8_t>(border == 0 ? 255 : 0), 255});
        }
    }
    std::shared_ptr<const UiImage> image = makeUiImage("frame", 30, 30, std::move(pixels));
    DrawList list;
    // 100 x 20 turned a quarter: 20 wide and 100 tall about (60, 100).
    list.addBox(0, kWhole, {{10, 90, 100, 20}, Brush::solid({1, 1, 1, 1}), UiColour::white(), 90});
    // Margins of a third of a 30-unit image: 10-pixel corners whatever the box's size.
    list.addBox(0, kWhole,
                {{150, 20, 150, 160},
                 Brush::nineSlice(image, {30, 30}, {1.0f / 3, 1.0f / 3, 1.0f / 3, 1.0f / 3}),
                 UiColour::white()});
    std::shared_ptr<const Texture> picture = paint(list);
    // Row 60 is above the unturned box, which covers y = 90 to 110, but inside the turned one,
    // which covers 50 to 150.
    EXPECT_EQ(at(*picture, 60, 60), (Rgb{255, 255, 255})) << "the turned box reaches up";
    // Column 20 is inside the unturned box but left of the turned one, which covers x = 50 to 70.
    EXPECT_EQ(at(*picture, 20, 100), (Rgb{0, 0, 0})) << "and no longer across";
    // Image texels pass through the screen's gamma and back: a step or two off at most.
    const auto near = [](Rgb actual, Rgb expected) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(actual[c] - expected[c]) > 4) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(near(at(*picture, 152, 22), {255, 0, 0})) << "corner";
    EXPECT_TRUE(near(at(*picture, 225, 22), {0, 255, 0})) << "top edge";
    EXPECT_TRUE(near(at(*picture, 225, 100), {0, 0, 255})) << "centre";
    // This is 25 pixels below the box's top. Had the margin grown with the 160-pixel height it
    // would be about 53 deep, and this pixel would be green.
    EXPECT_TRUE(near(at(*picture, 225, 45), {0, 0, 255})) << "the edge stays 10 pixels deep";
    EXPECT_TRUE(near(at(*picture, 297, 177), {255, 0, 0})) << "far corner";
}

TEST_F(UiDrawing, ImagesStretchAndBrokenShapesAreLeftOut) {
    // A 2 x 1 image: red then blue.
    std::shared_ptr<const UiImage> image = makeUiImage("two", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    // Claims 4 x 4 texels but brings the four bytes of a single one.
    std::shared_ptr<const UiImage> short_ = makeUiImage("short", 4, 4, {255, 255, 255, 255});
    DrawList list;
    // Each texel covers 100 pixels. The probes at x = 20 and 180 keep clear of the middle, where
    // filtering could mix red and blue.
    list.addBox(0, kWhole, {{0, 0, 200, 100}, Brush::picture(image, {2, 1}), UiColour::white()});
    list.addBox(0, kWhole, {{220, 0, 100, 100}, Brush::picture(short_, {4, 4}), UiColour::white()});
    // One vertex, but indices 5 and 9 point past it. The probe at (2, 151) is right beside that
    // vertex.
    list.addVertices(0, kWhole, {{{{0, 150}, {}, {1, 1, 1, 1}}}, {0, 5, 9}, nullptr});
    std::shared_ptr<const Texture> picture = paint(list);
    EXPECT_EQ(at(*picture, 20, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(*picture, 180, 50), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(*picture, 270, 50), (Rgb{0, 0, 0})) << "an image with too few pixels is not drawn";
    EXPECT_EQ(at(*picture, 2, 151), (Rgb{0, 0, 0})) << "indices past the vertices draw nothing";
}

} // namespace
} // namespace tavro::platform
