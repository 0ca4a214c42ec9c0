/*
 * Paints the research screen into pictures and checks single pixels against expected colours. The
 * fixture opens the renderer and fonts, hosts the screen and ticks once so that the tree is
 * fitted. Each test then changes the screen, takes a picture and maps canvas points to window
 * pixels with the viewport's current pan and zoom. Picture and mapping have to come from the same
 * state, or the sampled pixel belongs to another part of the tree.
 */
#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroTechTreeLayout.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"
#include "TavroSaga/Research/TavroTechTreeViewport.h"
#include "TavroSaga/Research/TavroTechTreeWires.h"

#include "Platform/Base/FileSystem.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/WidgetHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace tavro::saga {
namespace {

using Rgb = std::array<int, 3>;
using platform::UiVec2;

int ToSrgb8(float Linear) {
    const float Clamped = std::clamp(Linear, 0.0f, 1.0f);
    const float Encoded =
        Clamped <= 0.0031308f ? Clamped * 12.92f : 1.055f * std::pow(Clamped, 1 / 2.4f) - 0.055f;
    return static_cast<int>(std::lround(Encoded * 255));
}
Rgb Srgb(platform::UiColour Colour) {
    return {ToSrgb8(Colour.r), ToSrgb8(Colour.g), ToSrgb8(Colour.b)};
}

// The research screen drawn off screen at the usual window size with the real renderer and fonts.
class TechTreePictures : public ::testing::Test {
protected:
    // The order matters: the fonts must exist before the host is built from them, and the size
    // must be set before the tick that fits the tree. A failed assertion here keeps the test body
    // from running.
    void SetUp() override {
        Rig.Open();
        ASSERT_NE(Rig.Fonts, nullptr);
        Screen = platform::makeWidget<STavroTechTreeScreen>(
            STavroTechTreeScreen::FArguments().KeyHints({.Research = "Enter", .Close = "Esc"}));
        Host = std::make_unique<platform::WidgetHost>(*Rig.Fonts);
        Host->setViewportSize({1280, 720});
        Host->addLayer(Screen, 0);
        Host->tick(0.0f); // the viewport learns its size and fits
    }

    std::shared_ptr<const platform::Texture> Picture(const char* File) {
        return Rig.Paint(*Host, 1280, 720, File);
    }

    // Where a canvas point shows in the window.
    UiVec2 WindowOf(UiVec2 Canvas) const {
        // The last entry of the path is the viewport itself, and its geometry turns local points
        // into window points. A result is good only until the next pan or zoom.
        const std::vector<platform::WidgetHost::PathEntry> Path = Host->pathTo(Screen->GetViewport());
        EXPECT_FALSE(Path.empty());
        const platform::WidgetGeometry& Geometry = Path.back().geometry;
        const FTavroTechTreePanZoom& View = Screen->GetViewport().PanZoom();
        return Geometry.toWindow({static_cast<float>(Canvas.x * View.Zoom() - View.PanX()),
                                  static_cast<float>(Canvas.y * View.Zoom() - View.PanY())});
    }
    // Fractions are cut off, which picks the pixel that contains the point. The point has to lie
    // inside the picture.
    static Rgb At(const platform::Texture& Picture, UiVec2 Window) {
        return testing::PixelAt(Picture, static_cast<std::uint32_t>(Window.x),
                                static_cast<std::uint32_t>(Window.y));
    }
    static void ExpectNear(const Rgb& Actual, const Rgb& Expected, int Tolerance, const std::string& What) {
        testing::ExpectPixelNear(Actual, Expected, Tolerance, What);
    }
    // A spot of a band clear of cards, labels and wire lanes: the middle of the column gap, near a card top.
    static UiVec2 BandSpot(std::int32_t Era) { return {ArtEraBandX(Era) + 248, 56 + 86 * 2 + 5}; }

    // Members are destroyed in reverse order, so Host goes before Rig, whose fonts it was built
    // from.
    testing::FInterfacePictureRig Rig;
    std::shared_ptr<STavroTechTreeScreen> Screen;
    std::unique_ptr<platform::WidgetHost> Host;
};

TEST_F(TechTreePictures, TheFittedTreeShowsWarmAndCoolBands) {
    const FTavroTechTreePanZoom& View = Screen->GetViewport().PanZoom();
    EXPECT_NEAR(View.Zoom() * TechTreeFitHeight(), View.ViewHeight() - 40, 0.5)
        << "the tree height fills the view";
    auto Taken = Picture("tech-tree-fitted.png");
    // This spot lies left of era 1, which starts at x 272, and well above the Hearth's card, so it
    // shows the background without a band.
    const Rgb Root = At(*Taken, WindowOf({130, 100}));
    const Rgb Warm = At(*Taken, WindowOf(BandSpot(1)));
    // Each era step brings the next band to the same part of the view.
    Screen->StepEra(+1);
    auto Second = Picture("tech-tree-era-2.png");
    const Rgb Cool = At(*Second, WindowOf(BandSpot(2)));
    Screen->StepEra(+1);
    auto Third = Picture("tech-tree-era-3.png");
    const Rgb ThirdWarm = At(*Third, WindowOf(BandSpot(3)));
    // Warmth is red less blue. Measuring the bands against the background's own warmth keeps the
    // check from depending on how warm the base colour is.
    const int RootWarmth = Root[0] - Root[2];
    EXPECT_GT(Warm[0] - Warm[2], RootWarmth + 4) << "odd eras are warm";
    EXPECT_LT(Cool[0] - Cool[2], RootWarmth - 4) << "even eras are cool";
    ExpectNear(ThirdWarm, Warm, 6, "era 3 takes era 1's tint");
}

TEST_F(TechTreePictures, AZoomedSelectionLightsItsPathInBronze) {
    // Flintknapping is mastered and weaving is not, which gives the last two checks one card of
    // each look.
    Screen->SetResearchSnapshot({"flintknapping", "trapping"}, "", 0, 5, tavro::kDefaultMatchRules);
    Screen->SetResearchPlan({}, "");
    Screen->SelectArt("composite-bows");
    // The pointer goes just right of bowyery's card, level with its middle. Zooming with ctrl
    // holds that point in place, so its surroundings stay in the picture.
    const UiVec2 Centre = WindowOf({ArtNodePosition("bowyery").x + 240, ArtNodePosition("bowyery").y + 33});
    platform::PointerEvent Wheel = testing::PointerAt(Centre.x, Centre.y);
    Wheel.wheelDelta = 8;
    Wheel.modifiers = platform::Modifiers::ctrl();
    EXPECT_TRUE(Host->wheelTurned(Wheel));
    Host->tick(0.0f);
    ASSERT_GT(Screen->GetViewport().PanZoom().Zoom(), 1.0f);
    auto Taken = Picture("tech-tree-zoomed-selection.png");

    // The middle of the longest run of a lit wire.
    const FTavroTechTreeWire* Lit = nullptr;
    // Takes the lit wire with the fewest points, and the strict comparison keeps the first among
    // equals.
    for (const FTavroTechTreeWire& Wire : Screen->GetWires().GetWires()) {
        if (Wire.OnPath && (Lit == nullptr || Wire.Points.size() < Lit->Points.size())) {
            Lit = &Wire;
        }
    }
    ASSERT_NE(Lit, nullptr);
    std::size_t Longest = 1;
    // Run i joins points i - 1 and i, so the search starts at 1 and needs a wire of at least two
    // points. Adding both differences gives the exact length of a horizontal or vertical run.
    for (std::size_t i = 1; i < Lit->Points.size(); ++i) {
        const auto Length = [&](std::size_t j) {
            return std::abs(Lit->Points[j].X - Lit->Points[j - 1].X) +
                   std::abs(Lit->Points[j].Y - Lit->Points[j - 1].Y);
        };
        Longest = Length(i) > Length(Longest) ? i : Longest;
    }
    // The middle of the run is as far as possible from the bends at its ends.
    const UiVec2 Middle{static_cast<float>((Lit->Points[Longest].X + Lit->Points[Longest - 1].X) / 2),
                        static_cast<float>((Lit->Points[Longest].Y + Lit->Points[Longest - 1].Y) / 2)};
    ExpectNear(At(*Taken, WindowOf(Middle)), Srgb(TavroUiTheme::Bronze), 24, "a bronze wire");

    const UiVec2 Flint = ArtNodePosition("flintknapping");
    // The linear fill encodes to (20, 44, 96).
    ExpectNear(At(*Taken, WindowOf({Flint.x + 200, Flint.y + 58})), Srgb({0.0070f, 0.0252f, 0.1170f, 1}), 16,
               "a mastered card");
    const UiVec2 Weaving = ArtNodePosition("weaving");
    ExpectNear(At(*Taken, WindowOf({Weaving.x + 200, Weaving.y + 58})), Srgb(TavroUiTheme::Background), 16,
               "an available card");
}

} // namespace
} // namespace tavro::saga
