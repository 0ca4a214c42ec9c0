/*
 * Checks the outline, strokes, colour and desired size of the chain icon by painting it into a
 * fixture and reading back the line shapes. The links are compared with the outline function
 * itself, so the first test pins that function to fixed coordinates and the later ones build on
 * it.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroChainIcon.h"

#include "Platform/UI/Button.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using platform::LineShape;
using platform::UiColour;
using testing::PaintFixture;
using testing::shapesOf;

TEST(ChainIcon, LinkOutlineIsAClosedStadium) {
    const auto points = STavroChainIcon::LinkOutline(10);
    // Nine points for each half circle, indices 0 to 8 and 9 to 17, then the first point again to
    // close the loop: 9 + 9 + 1 = 19.
    ASSERT_EQ(points.size(), 19u);
    EXPECT_EQ(points.front(), points.back());
    // For centre 10 the half circles sit at x = 8 and x = 12 with radius 3.5 about y = 7, so the
    // link reaches from 4.5 to 15.5.
    EXPECT_NEAR(points[0].x, 8, 1e-4f); // the top of the left half circle
    EXPECT_NEAR(points[0].y, 3.5f, 1e-4f);
    EXPECT_NEAR(points[4].x, 4.5f, 1e-4f); // its left end
    EXPECT_NEAR(points[8].y, 10.5f, 1e-4f);
    EXPECT_NEAR(points[9].x, 12, 1e-4f); // the bottom of the right half circle
    EXPECT_NEAR(points[13].x, 15.5f, 1e-4f);
    EXPECT_NEAR(points[17].y, 3.5f, 1e-4f);
}

TEST(ChainIcon, InterlockedAndApartForms) {
    struct Case {
        bool broken;
        std::vector<float> linkCentres;
        float linkStroke;
        std::size_t lines;
    };
    // A link reaches 5.5 to each side of its centre. Centres 10 and 18 overlap between 12.5 and
    // 15.5, while 5.5 and 22.5 leave 11 to 17 free for the break marks.
    const Case cases[] = {{false, {10, 18}, 1.6f, 2}, {true, {5.5f, 22.5f}, 2.0f, 4}};
    for (const Case& c : cases) {
        // A bigger slot does not move the drawing.
        PaintFixture fixture(
            platform::makeWidget<STavroChainIcon>(STavroChainIcon::FArguments().bBroken(c.broken)), {56, 28});
        const auto lines = shapesOf<LineShape>(fixture.paint());
        ASSERT_EQ(lines.size(), c.lines);
        for (std::size_t i = 0; i < c.linkCentres.size(); ++i) {
            EXPECT_EQ(lines[i].points, STavroChainIcon::LinkOutline(c.linkCentres[i]));
            EXPECT_FLOAT_EQ(lines[i].thickness, c.linkStroke);
            EXPECT_EQ(lines[i].colour, UiColour::white());
        }
        if (c.broken) {
            // The links come first in the list, so the two break marks are at indices 2 and 3.
            EXPECT_EQ(lines[2].points, (std::vector<platform::UiVec2>{{12, 2.5f}, {16, 5.5f}}));
            EXPECT_EQ(lines[3].points, (std::vector<platform::UiVec2>{{12, 11.5f}, {16, 8.5f}}));
            EXPECT_FLOAT_EQ(lines[2].thickness, 1.6f);
            EXPECT_FLOAT_EQ(lines[3].thickness, 1.6f);
        }
    }
}

TEST(ChainIcon, DesiresItsBoxWhateverTheArguments) {
    platform::FixedMetricsFont font;
    for (bool broken : {false, true})
        EXPECT_EQ(platform::makeWidget<STavroChainIcon>(STavroChainIcon::FArguments().bBroken(broken))
                      ->desiredSize({font}),
                  (platform::UiVec2{28, 14}));
}

TEST(ChainIcon, ForegroundRuleTakesTheColourAroundIt) {
    platform::ButtonStyle style;
    style.normal = platform::Brush::none();
    style.normalForeground = {0.2f, 0.4f, 0.6f, 1};
    // The colour is a rule resolved while painting, so the icon must sit inside the button to pick
    // up its normal foreground.
    auto chain = platform::makeWidget<STavroChainIcon>(
        STavroChainIcon::FArguments().Color(platform::Attribute<platform::WidgetColour>::bound(
            [] { return platform::WidgetColour::foreground(); })));
    PaintFixture fixture(
        platform::makeWidget<platform::Button>(platform::Button::Arguments().content(chain).style(style)),
        {28, 14});
    const auto lines = shapesOf<LineShape>(fixture.paint());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].colour, style.normalForeground);
}

} // namespace
} // namespace tavro::saga
