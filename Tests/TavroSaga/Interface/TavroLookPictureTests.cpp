/*
 * Renders whole interface trees to pictures and compares chosen pixels with expected colours. Each
 * test builds a widget tree, puts it in a scene that owns a widget host, and has the rig paint
 * that host into a texture and a named file. Sample positions are in picture pixels, so they
 * follow from the layout units times the scene's scale. Tolerances allow for blended edges; where
 * nothing may be drawn, the checks are exact or nearly so.
 */
#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroChainIcon.h"
#include "TavroSaga/Interface/TavroCivilizationCrest.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroInterfaceIconKind.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroStudioIntro.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Scene/Texture.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace tavro::saga {
namespace {

using Rgb = std::array<int, 3>;
using platform::Key;
using platform::UiVec2;

// Draws interface trees off screen with the real renderer and the DejaVu fonts, and writes each picture
// beside the test binary.
class LookPictures : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests may use the fonts
    // without checking them again.
    void SetUp() override {
        Rig.Open();
        ASSERT_NE(Rig.Fonts, nullptr);
    }

    // Sets up one host with a window size, a scale and a single layer. The host is given the text
    // measurer at construction, so the rig's fonts must outlive the scene; as a fixture member,
    // the rig does.
    struct Scene {
        Scene(const platform::TextMeasurer& text, std::shared_ptr<platform::Widget> root, UiVec2 window,
              float scale)
            : host(text) {
            host.setViewportSize(window);
            host.setScale(scale);
            host.addLayer(std::move(root), 0);
        }
        platform::WidgetHost host;
    };

    // The picture is as large as the viewport, so one viewport unit is one pixel and a sample
    // position never needs converting for the file.
    std::shared_ptr<const platform::Texture> Picture(platform::WidgetHost& host, const char* file) {
        const int width = static_cast<int>(host.viewportSize().x);
        const int height = static_cast<int>(host.viewportSize().y);
        return Rig.Paint(host, width, height, file);
    }

    // The coordinates are unsigned integers, so the fractional positions some tests pass are cut,
    // not rounded: 66.24 reads row 66.
    static Rgb At(const platform::Texture& picture, std::uint32_t x, std::uint32_t y) {
        return testing::PixelAt(picture, x, y);
    }
    static void ExpectNear(const Rgb& Actual, const Rgb& Expected, int Tolerance, const std::string& What) {
        testing::ExpectPixelNear(Actual, Expected, Tolerance, What);
    }
    // Counts by the red channel alone. That is enough for white strokes on a black ground, but it
    // would miss a blue or green drawing.
    static int Lit(const platform::Texture& picture, platform::UiRect rect) {
        return testing::CountPixels(picture, rect, [](const Rgb& P) { return P[0] > 100; });
    }

    testing::FInterfacePictureRig Rig;
};

TEST_F(LookPictures, StudioIntroAtThreeMoments) {
    auto intro = STavroStudioIntro::Create(
        STavroStudioIntro::FArguments()
            .Logo(LoadInterfaceTexture(STavroGameShell::kStudioLogoPath))
            .SkipKey(std::string(KeyHintFor(ETavroKeyScope::StudioIntro, ETavroKeyAction::SkipStudioIntro))));
    Scene scene(*Rig.Fonts, intro, {480, 270}, 1);
    struct Moment {
        float t;
        const char* file;
    };
    // The moments must rise, since the clock is only moved forward by the difference to the
    // elapsed time: 0.2, then 0.8, then 2.0.
    const Moment moments[] = {
        {0.2f, "TavroIntroDark.png"}, {1.0f, "TavroIntroRising.png"}, {3.0f, "TavroIntroLogo.png"}};
    std::vector<Rgb> centres;
    for (const Moment& m : moments) {
        // This paint goes into a list that is dropped. The checks read the picture taken after the
        // tick.
        platform::DrawList first;
        scene.host.paint(first);
        scene.host.tick(m.t - intro->GetElapsed());
        const auto picture = Picture(scene.host, m.file);
        // The night sky at the top corner, whatever the moment.
        for (int channel : At(*picture, 2, 2))
            EXPECT_LT(channel, 32) << m.file;
        // The middle of the 480 x 270 window, where the logo's centre lies. The samples are kept
        // so the moments can be compared with each other after the loop.
        centres.push_back(At(*picture, 240, 135));
    }
    // The logo's cream centre: absent at first, half there while it fades in, whole once it rests.
    for (int channel : centres[0])
        EXPECT_LT(channel, 90);
    // The last moment is checked first against the logo's own cream, so the comparison below has a
    // known upper end.
    ExpectNear(centres[2], {246, 237, 218}, 12, "logo at rest");
    // Each channel must lie strictly between the dark and the resting value, so a logo that pops
    // in at once or has not started by the second moment fails.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(centres[1][i], centres[0][i]) << i;
        EXPECT_LT(centres[1][i], centres[2][i]) << i;
    }
}

// The warm glow keeps its look at its key moments, sampled across its rings on both sides of its heart:
// against the colours of the glow as it was first drawn, disc over disc. Those discs, each blended into the
// 8-bit picture on its own, lost the faintest moments to rounding; drawn at once they show faintly there.
TEST_F(LookPictures, StudioIntroGlowKeepsItsLook) {
    auto intro = STavroStudioIntro::Create(
        STavroStudioIntro::FArguments()
            .Logo(LoadInterfaceTexture(STavroGameShell::kStudioLogoPath))
            .SkipKey(std::string(KeyHintFor(ETavroKeyScope::StudioIntro, ETavroKeyAction::SkipStudioIntro))));
    Scene scene(*Rig.Fonts, intro, {480, 270}, 1);
    // Distances in pixels from the glow's heart at x = 240. They step outwards through the rings,
    // and 160 already shows plain sky.
    const std::uint32_t offsets[] = {118, 130, 142, 152, 160};
    // The sky is {15, 22, 29} and the glow lifts red alone in these samples: 33 at offset 118 down
    // to 15 at 160. The first and last moments list plain sky throughout, with wider tolerances of
    // 13 and 6, since a faint glow may show there.
    const struct {
        float t;
        int tolerance;
        Rgb was[5];
    } moments[] = {
        {0.2f, 13, {{15, 22, 29}, {15, 22, 29}, {15, 22, 29}, {15, 22, 29}, {15, 22, 29}}},
        {0.65f, 4, {{33, 22, 29}, {28, 22, 29}, {22, 22, 29}, {18, 22, 29}, {15, 22, 29}}},
        {1.0f, 4, {{33, 22, 29}, {28, 22, 29}, {22, 22, 29}, {18, 22, 29}, {15, 22, 29}}},
        {2.7f, 6, {{15, 22, 29}, {15, 22, 29}, {15, 22, 29}, {15, 22, 29}, {15, 22, 29}}},
    };
    for (const auto& moment : moments) {
        platform::DrawList first;
        scene.host.paint(first);
        // As in the test above, only the missing time is added, so the moments in the table must
        // stay in rising order.
        scene.host.tick(moment.t - intro->GetElapsed());
        const auto picture = Picture(scene.host, "TavroIntroGlow.png");
        for (std::size_t i = 0; i < std::size(offsets); ++i) {
            const std::string what =
                "t " + std::to_string(moment.t) + " offset " + std::to_string(offsets[i]);
            // Both sides are compared with the same row, so the glow must be symmetrical: offset
            // 118 reads x = 358 and x = 122.
            ExpectNear(At(*picture, 240 + offsets[i], 154), moment.was[i], moment.tolerance, what + " right");
            ExpectNear(At(*picture, 240 - offsets[i], 154), moment.was[i], moment.tolerance, what + " left");
        }
        // Beyond the outermost ring the sky is untouched.
        ExpectNear(At(*picture, 240 + 160, 154), {15, 22, 29}, 1, "outside the glow");
    }
}

// Draws the icon kinds as a sheet of 11 columns and 3 rows with cells of 48 pixels, then checks
// that each cell holds a drawing and that its corner stays empty. The sheet has room for 33 kinds;
// more would need another row in the window height.
TEST_F(LookPictures, EveryInterfaceIcon) {
    constexpr float kCell = 48;
    constexpr int kColumns = 11;
    auto grid = platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments());
    for (std::uint8_t kind = 0; kind < kInterfaceIconKindCount; ++kind) {
        // The slots of an overlay share one area, so the left and top padding places each icon.
        // Kind 14 goes to column 14 % 11 = 3 and row 14 / 11 = 1, at (144, 48). The left and top
        // alignment keeps an icon at its own size instead of stretching it over the rest of the
        // sheet.
        grid->addSlot(
            platform::Overlay::Slot(platform::makeWidget<STavroInterfaceIcon>(
                                        STavroInterfaceIcon::FArguments().Kind(kind).Size(kCell)))
                .horizontalAlignment(platform::HorizontalAlignment::Left)
                .verticalAlignment(platform::VerticalAlignment::Top)
                .padding(platform::UiMargin{(kind % kColumns) * kCell, (kind / kColumns) * kCell, 0, 0}));
    }
    Scene scene(*Rig.Fonts, grid, {kColumns * kCell, 3 * kCell}, 1);
    const auto picture = Picture(scene.host, "TavroInterfaceIcons.png");
    for (std::uint8_t kind = 0; kind < kInterfaceIconKindCount; ++kind) {
        // The same column and row arithmetic as in the loop that placed the icons; the two must
        // change together.
        const float left = (kind % kColumns) * kCell;
        const float top = (kind / kColumns) * kCell;
        // More than 40 of the cell's 2304 pixels must be lit, which a stray dot would not reach.
        EXPECT_GT(Lit(*picture, {left, top, kCell, kCell}), 40) << int(kind);
        for (int channel : At(*picture, left + 1, top + 1))
            EXPECT_EQ(channel, 0) << int(kind);
    }
    // The cross of kind 29 meets in its middle; the anvil's top bar of kind 14 spans its cell.
    ExpectNear(At(*picture, 7 * kCell + 24, 2 * kCell + 24), {255, 255, 255}, 40, "cross centre");
    // The bar lies at 0.38 of the cell's height: 48 + 18.24 = 66.24, read as row 66, in the middle
    // column 144 + 24 = 168.
    ExpectNear(At(*picture, 3 * kCell + 24, 1 * kCell + 0.38f * kCell), {255, 255, 255}, 40, "anvil bar");
}

// Draws both designed crests and both chain forms in one row at scale 2. In pixels the crests
// start at 0 and 120 and the chains at 240 and 296, and every chain coordinate below is its own
// unit position times 2.
TEST_F(LookPictures, CrestsAndTheChain) {
    auto row = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(platform::makeWidget<STavroCivilizationCrest>(
                STavroCivilizationCrest::FArguments().Civilization(1).Size(60))))
            .slot(platform::StackBox::Slot(platform::makeWidget<STavroCivilizationCrest>(
                STavroCivilizationCrest::FArguments().Civilization(2).Size(60))))
            .slot(platform::StackBox::Slot(
                      platform::makeWidget<STavroChainIcon>(STavroChainIcon::FArguments().bBroken(false)))
                      .verticalAlignment(platform::VerticalAlignment::Top))
            .slot(platform::StackBox::Slot(
                      platform::makeWidget<STavroChainIcon>(STavroChainIcon::FArguments().bBroken(true)))
                      .verticalAlignment(platform::VerticalAlignment::Top)));
    // The window is given in pixels, so the row's 176 x 60 units are doubled to 352 x 120.
    Scene scene(*Rig.Fonts, row, {(60 + 60 + 28 + 28) * 2, 60 * 2}, 2);
    const auto picture = Picture(scene.host, "TavroCrestsAndChain.png");
    for (int crest = 0; crest < 2; ++crest) {
        const std::uint32_t left = crest * 120;
        // The rim is 0.035 * 60 = 2.1 units wide, about 4 pixels, so 2 pixels in from the edge is
        // still bronze.
        ExpectNear(At(*picture, left + 2, 60), {199, 161, 92}, 12, "bronze rim");
        // Far enough in to be past the rim and its rounded corner, yet clear of the design in the
        // middle.
        ExpectNear(At(*picture, left + 14, 14), {24, 60, 120}, 12, "navy field");
    }
    // The Greek crest's helmet crest is cream; the Persian rings meet in a cream centre.
    ExpectNear(At(*picture, 0.5f * 120, 0.23f * 120 + 1), {246, 237, 218}, 40, "greek crest line");
    // The rings' centre is at half the width and 0.395 of the height: x = 120 + 60 and y = 47.4,
    // read as row 47.
    ExpectNear(At(*picture, 120 + 60, 0.395f * 120), {246, 237, 218}, 12, "persian centre");
    // Interlocked links: the left link's left end at (4.5, 7); apart links: the outer edge at (0.5, 7).
    ExpectNear(At(*picture, 240 + 9, 14), {255, 255, 255}, 60, "interlocked link");
    // Pixel 51 is 25.5 units. The right link ends at 23.5 plus half its 1.6 stroke, 24.3, so
    // nothing may be drawn here and the match is exact.
    EXPECT_EQ(At(*picture, 240 + 51, 14), (Rgb{0, 0, 0})); // between the two icons
    // The apart link's outline touches x = 0, and half its stroke of 2 lies inside the icon, so
    // the first two pixels are covered.
    ExpectNear(At(*picture, 296 + 1, 14), {255, 255, 255}, 60, "apart link");
    // The upper break mark runs from (12, 2.5) to (16, 5.5); its middle (14, 4) doubles to (28,
    // 8).
    ExpectNear(At(*picture, 296 + 28, 8), {255, 255, 255}, 90, "break mark");
}

// Lays out buttons in the shell's own styles beside a hovered icon button and checks one pixel of
// each. The shell is created only as the source of styles, fonts and the icon button; it is not
// itself put in the scene.
TEST_F(LookPictures, PanelWithButtonsAndATooltip) {
    auto shell = STavroGameShell::Create(STavroGameShell::FArguments());
    const auto label = [&](const char* text) {
        return platform::makeWidget<platform::TextBlock>(
            platform::TextBlock::Arguments().text(std::string(text)).font(shell->ButtonTextStyle.Font));
    };
    // The enabled state belongs to the widget options and not to the button's arguments, so the
    // disabled case uses the same style as the first button.
    const auto button = [&](const char* text, const platform::ButtonStyle& style, bool enabled = true) {
        return platform::makeWidget<platform::Button>(
            platform::Button::Arguments()
                .content(label(text))
                .style(style)
                .contentPadding(platform::UiMargin::symmetric(14, 8))
                .horizontalAlignment(platform::HorizontalAlignment::Center),
            platform::Widget::Options().enabled(enabled));
    };
    auto panel = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(button("New campaign  [N]", shell->ParchmentButtonStyle))
                      .padding(platform::UiMargin::all(8)))
            .slot(platform::StackBox::Slot(button("Settings  [O]", shell->PageButtonStyle))
                      .padding(platform::UiMargin::all(8)))
            .slot(platform::StackBox::Slot(button("Quit game  [Q]", shell->ParchmentButtonStyle, false))
                      .padding(platform::UiMargin::all(8)))
            .slot(platform::StackBox::Slot(shell->MakeIconButton(
                                               ETavroInterfaceIconKind::LetterZ, std::string("REST  [R]"),
                                               std::string("The unit rests and heals."), true, [] {},
                                               platform::Visibility::Visible))
                      .horizontalAlignment(platform::HorizontalAlignment::Left)
                      .padding(platform::UiMargin::all(8))));
    // The fixed width of 260 on the left of a 600 pixel window leaves free space to the right,
    // where the tooltip is sampled.
    auto page = platform::makeWidget<platform::Box>(
        platform::Box::Arguments().content(panel).width(260.0f).horizontalAlignment(
            platform::HorizontalAlignment::Left));
    Scene scene(*Rig.Fonts, page, {600, 400}, 1);
    platform::DrawList layout;
    // This paint lays the tree out, so that the pointer event after it meets widgets that already
    // have a place.
    scene.host.paint(layout);
    scene.host.pointerMoved(testing::PointerAt(33, 225)); // over the icon button
    const auto picture = Picture(scene.host, "TavroSamplePanel.png");
    // Each slot has 8 of padding, so a button's left edge is at x = 8. The samples at 12 and 20
    // fall within the 14 of content padding before the label, so they read the background and not
    // the text.
    ExpectNear(At(*picture, 12, 12), {24, 60, 120}, 10, "button at rest");
    ExpectNear(At(*picture, 20, 72), {230, 220, 200}, 10, "page button");
    ExpectNear(At(*picture, 20, 130), {86, 92, 91}, 10, "disabled button");
    // Only 2 pixels inside the button's left edge, clear of its icon. The pointer rests elsewhere
    // on the button, so the whole background must take the hover colour.
    ExpectNear(At(*picture, 10, 215), {36, 85, 155}, 10, "hovered icon button");
    // The tooltip's parchment beside the pointer.
    ExpectNear(At(*picture, 290, 268), {242, 235, 220}, 16, "tooltip parchment");
}

} // namespace
} // namespace tavro::saga
