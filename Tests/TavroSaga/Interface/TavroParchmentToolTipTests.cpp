/*
 * Checks the parchment tooltips by painting a small window and reading back the shapes it draws.
 * HoverAndPaint hangs a tooltip on a button, moves the pointer onto it and returns the draw list;
 * size checks instead measure a tooltip directly with a fixed-metrics font. The window is kept in
 * the test class so that a test can move the pointer and paint again. Theme colours and the
 * texture loader are global, so whatever a test changes there has to be put back.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/Box.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Overlay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro::saga {
namespace {

using platform::BoxShape;
using platform::TextShape;
using testing::shapesOf;

class ToolTipTest : public ::testing::Test {
protected:
    // Dark mode would otherwise carry over into the next test. The second argument is the save
    // flag, and false keeps this reset out of the settings file.
    void TearDown() override { TavroUiTheme::SetDarkMode(false, false); }

    // Hovers a button that carries the tooltip and paints the window.
    const platform::DrawList& HoverAndPaint(std::shared_ptr<platform::ToolTip> toolTip) {
        auto button = platform::makeWidget<platform::Button>(
            platform::Button::Arguments(), platform::Widget::Options().toolTip(std::move(toolTip)));
        // The box pins the button to the 40 by 20 units at the window's top left, so the points
        // (10, 10) and (12, 10) used here both land on it.
        auto root = platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments().slot(
            platform::Overlay::Slot(
                platform::makeWidget<platform::Box>(
                    platform::Box::Arguments().content(button).width(40.0f).height(20.0f)))
                .horizontalAlignment(platform::HorizontalAlignment::Left)
                .verticalAlignment(platform::VerticalAlignment::Top)));
        // Held in a member, not a local, so that the window still exists when the caller reads the
        // returned list or hovers again.
        fixture = std::make_unique<testing::PaintFixture>(root, platform::UiVec2{800, 600});
        fixture->host.pointerMoved(testing::PointerAt(10, 10));
        return fixture->paint();
    }
    std::unique_ptr<testing::PaintFixture> fixture;
};

TEST_F(ToolTipTest, ParchmentToolTipWithEmptyTextIsNotShownUntilItHasText) {
    std::string text;
    // The text is bound by reference, so assigning to it later changes what this same tooltip
    // shows without building a new one.
    auto toolTip = MakeParchmentToolTip(platform::Attribute<std::string>::bound([&] { return text; }));
    EXPECT_EQ(toolTip->tag(), kParchmentToolTipTag);
    EXPECT_TRUE(toolTip->isEmpty());
    EXPECT_TRUE(shapesOf<TextShape>(HoverAndPaint(toolTip)).empty());
    EXPECT_EQ(fixture->host.shownToolTip(), nullptr);

    text = "Rest this unit.";
    EXPECT_FALSE(toolTip->isEmpty());
    // The first hover found an empty tooltip and showed nothing. A further move within the button
    // makes the host look again now that there is text.
    fixture->host.pointerMoved(testing::PointerAt(12, 10));
    const auto texts = shapesOf<TextShape>(fixture->paint());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Rest this unit.");
    EXPECT_EQ(texts[0].font, (platform::FontSetting{platform::FontFace::Regular, 13}));
}

TEST_F(ToolTipTest, BuiltParchmentToolTipShowsTheDarkScrollAndLightInkAfterASwitch) {
    SetInterfaceTextureLoader([](std::string_view path) {
        return platform::makeUiImage(std::string(path), 4, 4, std::vector<std::uint8_t>(64, 200));
    });
    // Built while the theme is still light and painted after the switch, so colours or a
    // background fixed at construction would fail here.
    auto toolTip = MakeParchmentToolTip(std::string("Fortify."));
    TavroUiTheme::SetDarkMode(true, false);
    const auto& list = HoverAndPaint(toolTip);
    SetInterfaceTextureLoader({});
    const auto boxes = shapesOf<BoxShape>(list);
    const auto background = std::find_if(boxes.begin(), boxes.end(), [](const BoxShape& box) {
        return box.brush.kind == platform::Brush::Kind::NineSlice;
    });
    ASSERT_NE(background, boxes.end());
    ASSERT_NE(background->brush.image, nullptr);
    EXPECT_EQ(background->brush.image->name, "/Game/TavroSaga/Textures/T_TavroScrollDark.T_TavroScrollDark");
    const auto texts = shapesOf<TextShape>(list);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].colour, TavroUiTheme::Cream);
}

TEST_F(ToolTipTest, LongTextWrapsWithinTheContentWidth) {
    auto toolTip =
        MakeParchmentToolTip(std::string("Supply caravans carry provisions from a source city to the units "
                                         "of a route, and a route that is cut "
                                         "leaves its units hungry until the caravan finds another road."));
    platform::FixedMetricsFont font;
    const platform::UiVec2 size = toolTip->desiredSize({font});
    EXPECT_LE(size.x, 340 + 52);
    // The height must exceed 44 plus two lines of text, so the sentence has to break at least
    // twice.
    EXPECT_GT(size.y, 44 + 2 * font.lineHeight({platform::FontFace::Regular, 13}));
}

TEST_F(ToolTipTest, TitledToolTipWithoutBodyShowsOnlyTheTitleWithoutTheGap) {
    platform::FixedMetricsFont font;
    const platform::Brush background = platform::Brush::solid(platform::UiColour::white());
    const float title = font.lineHeight({platform::FontFace::Bold, 14});
    const float body = font.lineHeight({platform::FontFace::Regular, 13});
    auto bare = MakeTitledParchmentToolTip(std::string("REST  [R]"), std::string(), background);
    auto full =
        MakeTitledParchmentToolTip(std::string("REST  [R]"), std::string("Heal in place."), background);
    EXPECT_EQ(bare->tag(), kParchmentToolTipTag);
    // An empty body removes both its line and the gap of 4 above it: the bare tooltip is 44 plus
    // the title, the full one 48 plus title and body.
    EXPECT_FLOAT_EQ(bare->desiredSize({font}).y, 22 + title + 22);
    EXPECT_FLOAT_EQ(full->desiredSize({font}).y, 22 + title + 4 + body + 22);

    const auto texts = shapesOf<TextShape>(HoverAndPaint(bare));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "REST  [R]");
    EXPECT_EQ(texts[0].font, (platform::FontSetting{platform::FontFace::Bold, 14}));
    EXPECT_EQ(texts[0].colour, TavroUiTheme::Ink);
}

} // namespace
} // namespace tavro::saga
