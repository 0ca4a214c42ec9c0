/*
 * Renders the supply caravan menu into an off-screen target and checks single pixels and small
 * regions of it. SetUp builds the graphics context, renderer and fonts, and Picture lays a menu
 * out, draws it over black, saves a screenshot and returns the pixels. The test then reads
 * positions inside and outside the expected buttons, so a change to the menu's padding, row height
 * or width will fail here.
 */
#include "Support/InterfaceTestSupport.h"

#include "Support/TestOutputFolder.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Shell/TavroSupplyCaravanMenu.h"

#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/Screenshot.h"
#include "Platform/Backends/UiRenderer.h"
#include "Platform/Base/FileSystem.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/Overlay.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <array>

namespace tavro::saga {
namespace {

using Rgb = std::array<int, 3>;

// The supply caravan menu drawn off screen with the real renderer and fonts, over black.
class SupplyMenuPictures : public ::testing::Test {
protected:
    // The context comes first, since the renderer needs one to be created in. Each result is
    // checked before its value is taken out.
    void SetUp() override {
        auto context = platform::OffscreenGlContext::create();
        ASSERT_TRUE(context) << context.failure().message;
        context_ = std::move(context).value();
        auto renderer = platform::UiRenderer::create();
        ASSERT_TRUE(renderer) << renderer.failure().message;
        renderer_ = std::move(renderer).value();
        auto fonts = platform::FontLibrary::open();
        ASSERT_TRUE(fonts) << fonts.failure().message;
        fonts_ = std::move(fonts).value();
    }

    std::shared_ptr<const platform::Texture> Picture(std::shared_ptr<platform::Widget> Menu,
                                                     const char* File) {
        // A new host for each picture, so that no menu from an earlier call is painted along.
        platform::WidgetHost Host(*fonts_);
        Host.setViewportSize({kWidth, kHeight});
        // Where the command card will hold it: at its desired size, in the top left corner.
        Host.addLayer(platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments().slot(
                          platform::Overlay::Slot(std::move(Menu))
                              .horizontalAlignment(platform::HorizontalAlignment::Left)
                              .verticalAlignment(platform::VerticalAlignment::Top))),
                      0);
        auto Target = platform::RenderTarget::create(kWidth, kHeight);
        // Expectations are used here because an assertion returns without a value, which a
        // function with a result does not allow.
        EXPECT_TRUE(Target) << Target.failure().message;
        // Bound before the clear, so that both the black and the menu go into this target.
        Target.value()->bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        platform::DrawList List;
        Host.paint(List);
        renderer_->draw(List, *fonts_, kWidth, kHeight);
        auto Pixels = Target.value()->readPixels(File);
        platform::LocalFileSystem Files;
        EXPECT_TRUE(platform::writeScreenshot(Files, test::testOutputPath(File), *Pixels));
        return Pixels;
    }
    static Rgb At(const platform::Texture& Pixels, std::uint32_t X, std::uint32_t Y) {
        const auto P = Pixels.pixel(X, Y);
        return {P[0], P[1], P[2]};
    }
    // Pixels of a column span lit like the cream text.
    static int CreamIn(const platform::Texture& Pixels, std::uint32_t Left, std::uint32_t Right,
                       std::uint32_t Top, std::uint32_t Bottom) {
        // Left and top are included, right and bottom are not. Both limits must be passed: the
        // buttons' blue of about 24, 60, 120 fails on red and on blue, so only text counts.
        int Count = 0;
        for (std::uint32_t Y = Top; Y < Bottom; ++Y)
            for (std::uint32_t X = Left; X < Right; ++X)
                Count += Pixels.pixel(X, Y)[0] > 180 && Pixels.pixel(X, Y)[2] > 140 ? 1 : 0;
        return Count;
    }

    static constexpr int kWidth = 400;
    static constexpr int kHeight = 160;
    // The context is declared first and so destroyed last, after the renderer that works in it.
    std::unique_ptr<platform::OffscreenGlContext> context_;
    std::unique_ptr<platform::UiRenderer> renderer_;
    std::unique_ptr<platform::FontLibrary> fonts_;
};

TEST_F(SupplyMenuPictures, TwoCitiesAndNoCity) {
    const auto Style = MakeParchmentButtonStyle();
    const auto Cities = Picture(MakeSupplyCaravanMenu({{8, "Argos"}, {9, "Knossos"}}, Style, {}),
                                "TavroSupplyMenuTwoCities.png");
    // A point near the first button's left edge, ahead of its caption. The same point is black
    // when there is no city.
    const Rgb Navy = At(*Cities, 8, 6);
    for (int Channel = 0; Channel < 3; ++Channel) {
        EXPECT_NEAR(Navy[Channel], (Rgb{24, 60, 120})[Channel], 8) << "the buttons' deep blue";
    }
    // Black is the cleared background, so an exact match means that nothing was painted there.
    EXPECT_EQ(At(*Cities, 2, 6), (Rgb{0, 0, 0})) << "the slot's padding";
    EXPECT_EQ(At(*Cities, 8, 30), (Rgb{0, 0, 0})) << "between the two buttons";
    EXPECT_EQ(At(*Cities, 8, kHeight - 4), (Rgb{0, 0, 0})) << "below the two rows";
    EXPECT_EQ(At(*Cities, 360, 6), (Rgb{0, 0, 0})) << "beyond the menu's width";
    // The text bands start 30 apart, at 4 and 34, and the black pixel checked at height 30 lies
    // between them.
    EXPECT_GT(CreamIn(*Cities, 4, 326, 4, 26), 20) << "Load from Argos";
    EXPECT_GT(CreamIn(*Cities, 4, 326, 34, 56), 20) << "Load from Knossos";

    // With no cities the menu paints a sentence in place of buttons. It must be lit somewhere in
    // the first 330 columns and nowhere from column 331 on, at any height.
    const auto None = Picture(MakeSupplyCaravanMenu({}, Style, {}), "TavroSupplyMenuNoCity.png");
    EXPECT_EQ(At(*None, 8, 6), (Rgb{0, 0, 0})) << "no button";
    EXPECT_GT(CreamIn(*None, 0, 330, 0, 60), 40) << "the sentence";
    EXPECT_EQ(CreamIn(*None, 331, kWidth, 0, kHeight), 0) << "wrapped within the menu";
}

} // namespace
} // namespace tavro::saga
