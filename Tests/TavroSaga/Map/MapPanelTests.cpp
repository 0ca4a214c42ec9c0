/*
 * Checks the look and cycle of the yield display as plain functions, then paints the map panel by
 * itself and clicks across its layer bar. The callbacks write to one shared list, so a single
 * comparison shows both which button answered and in what order. No map actor takes part; the
 * badge text, tint and tool tip come from the lambdas given here.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Map/TavroMapPanel.h"
#include "TavroSaga/Map/TavroYieldDisplayLook.h"

#include "Platform/UI/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

TEST(YieldDisplayLook, EachModeHasItsBadgeAndTheButtonCyclesFullSubtleHidden) {
    using Mode = ETavroYieldDisplayMode;
    EXPECT_STREQ(YieldDisplayLookFor(Mode::Full).Badge, "FULL");
    EXPECT_STREQ(YieldDisplayLookFor(Mode::Subtle).Badge, "30%");
    EXPECT_STREQ(YieldDisplayLookFor(Mode::Hidden).Badge, "OFF");
    EXPECT_EQ(YieldDisplayCaption(YieldDisplayLookFor(static_cast<Mode>(7))), "YIELDS · FULL  [Y]")
        << "unknown reads as Full";
    // The numbers are the modes in cycle order, wrapping from 2 back to 0. An unknown 9 is first
    // read as 0, hence 1.
    EXPECT_EQ(NextYieldDisplayMode(0), 1);
    EXPECT_EQ(NextYieldDisplayMode(1), 2);
    EXPECT_EQ(NextYieldDisplayMode(2), 0);
    EXPECT_EQ(NextYieldDisplayMode(9), 1) << "an unknown mode counts as Full";
}

// The panel alone: each layer button asks for its own layer, the yield button for the next mode.
TEST(MapPanel, EachButtonOfTheBarAsksForItsOwnLayerAndTheLastCyclesTheYields) {
    // Declared before the widget because the callbacks hold it by reference, as the panel holds
    // pointers to the style and brush below.
    std::vector<int> Asked;
    platform::ButtonStyle Style;
    platform::Brush Panel;
    auto Guide = platform::makeWidget<platform::Button>(platform::Button::Arguments().style(Style));
    auto Widget = platform::makeWidget<STavroMapPanel>(
        STavroMapPanel::FArguments()
            .OnSelectLayer([&](std::uint8_t Layer) { Asked.push_back(Layer); })
            .YieldBadge([] { return std::string("30%"); })
            .YieldToolTip([] { return std::string("tip"); })
            .YieldTint([] {
                return platform::UiColour{1, 1, 1, 1};
            })
            .OnCycleYield([&] { Asked.push_back(-1); })
            .Minimap(platform::makeWidget<platform::Box>({}))
            .GuideButton(Guide)
            .ButtonStyle(&Style)
            .PanelBrush(&Panel));
    testing::PaintFixture Paint(Widget, {STavroMapPanel::kSide, STavroMapPanel::kSide});
    const auto Texts = testing::shapesOf<platform::TextShape>(Paint.paint());
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(Texts[0].text, "30%");
    const auto Path = Paint.host.pathTo(*Widget->GetLayerBar());
    ASSERT_FALSE(Path.empty());
    const platform::UiRect Bar = Path.back().geometry.windowRect();
    // The bar is five equal slots, and each click lands mid-slot: 10%, 30%, 50%, 70% and 90% of
    // the width. Press and release share one point so that they count as a click; the last slot
    // reports -1, which no layer uses.
    for (int Button = 0; Button < 5; ++Button) {
        const float X = Bar.left + Bar.width * (Button + 0.5f) / 5;
        const auto At = testing::PointerAt(X, Bar.top + Bar.height / 2, platform::Key::MouseLeft);
        Paint.host.pointerPressed(At);
        Paint.host.pointerReleased(At);
    }
    EXPECT_EQ(Asked, (std::vector<int>{0, 1, 2, 3, -1}));
}

} // namespace
} // namespace tavro::saga
