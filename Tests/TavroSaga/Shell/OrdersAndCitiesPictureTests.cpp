// The pictures' rig first: its output folder is the test support's, not the holder fixture's namespace.
#include "Support/InterfacePictures.h"

#include "OrdersAndCitiesFixture.h"

#include "TavroSaga/Interface/TavroUiTheme.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga::testing {
namespace {

// A palette colour as the picture stores it.
PictureRgb Srgb(const platform::UiColour& Linear) {
    auto Encode = [](float Value) {
        const float Curve =
            Value <= 0.0031308f ? Value * 12.92f : 1.055f * std::pow(Value, 1 / 2.4f) - 0.055f;
        return static_cast<int>(std::lround(std::clamp(Curve, 0.0f, 1.0f) * 255));
    };
    return {Encode(Linear.r), Encode(Linear.g), Encode(Linear.b)};
}

int Brightness(const PictureRgb& Pixel) {
    return Pixel[0] + Pixel[1] + Pixel[2];
}

// The card, the dashboard and the decisions screen drawn off screen with the real renderer and fonts.
class OrdersAndCitiesPictures : public OrdersAndCitiesTest {
protected:
    void SetUp() override {
        Rig.Open();
        OrdersAndCitiesTest::SetUp();
        // The game's own parchment and backdrops, drawn in code.
        SetInterfaceTextureLoader({});
        Shell->BuildLayout();
    }
    std::shared_ptr<const platform::Texture> Picture(const char* File) {
        platform::WidgetHost Host(*Rig.Fonts);
        Host.setViewportSize({kWidth, kHeight});
        Host.addLayer(Shell, 100);
        return Rig.Paint(Host, kWidth, kHeight, File);
    }
    static PictureRgb At(const platform::Texture& Pixels, std::uint32_t X, std::uint32_t Y) {
        return PixelAt(Pixels, X, Y);
    }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    FInterfacePictureRig Rig;
};

TEST_F(OrdersAndCitiesPictures, TheCardOfAWarband) {
    Controller.SelectUnit(test::kFirstWarband, false);
    const auto Shown = Picture("TavroCommandCardWarband.png");
    // The card stands 16 from the right and bottom edges, 356 wide, over the map.
    EXPECT_EQ(At(*Shown, 900, 650), (PictureRgb{0, 0, 0})) << "left of the card";
    EXPECT_EQ(At(*Shown, 1272, 650), (PictureRgb{0, 0, 0})) << "the right margin";
    EXPECT_EQ(At(*Shown, 1000, 712), (PictureRgb{0, 0, 0})) << "the bottom margin";
    EXPECT_GT(Brightness(At(*Shown, 1180, 545)), 600) << "the parchment behind the title";
    ExpectPixelNear(At(*Shown, 1000, 575), Srgb(TavroUiTheme::Green), 12, "a whole Warband's health bar");
    ExpectPixelNear(At(*Shown, 925, 595), Srgb(TavroUiTheme::Navy), 12, "the first order button");
}

TEST_F(OrdersAndCitiesPictures, TheDashboardOfTheCapital) {
    Shell->SelectCity(test::kCapital);
    const auto Shown = Picture("TavroCityDashboard.png");
    // A 1040 by 630 parchment centred over the dimmed map.
    const PictureRgb Dimmed = At(*Shown, 60, 360);
    EXPECT_GT(Brightness(Dimmed), 0) << "the map is dimmed, not hidden";
    EXPECT_LT(Brightness(Dimmed), 120);
    EXPECT_EQ(At(*Shown, 110, 360), Dimmed) << "left of the panel";
    EXPECT_GT(Brightness(At(*Shown, 640, 585)), 600) << "the parchment";
    ExpectPixelNear(At(*Shown, 153, 81), Srgb(TavroUiTheme::DeepBlue), 16, "the crest's field");
    ExpectPixelNear(At(*Shown, 1045, 80), Srgb(TavroUiTheme::Navy), 12, "CLOSE");
    ExpectPixelNear(At(*Shown, 155, 605), Srgb(TavroUiTheme::Navy), 12, "CHANGE CITY ORDERS");
}

TEST_F(OrdersAndCitiesPictures, TheDecisionsScreenOfTheCapital) {
    Shell->SetInspectedCity(test::kCapital);
    const auto Shown = Picture("TavroCityDecisions.png");
    // A 1040 by 660 parchment centred over the dimmed map.
    EXPECT_LT(Brightness(At(*Shown, 110, 360)), 120) << "left of the panel";
    EXPECT_GT(Brightness(At(*Shown, 640, 500)), 600) << "the parchment below the choices";
    ExpectPixelNear(At(*Shown, 150, 270), Srgb(TavroUiTheme::Navy), 12, "the first priority");
    ExpectPixelNear(At(*Shown, 150, 620), Srgb(TavroUiTheme::Navy), 12, "RETURN TO MAP");
    ExpectPixelNear(At(*Shown, 858, 620), Srgb(TavroUiTheme::Navy), 12, "QUIET CITY PROMPTS");
    const PictureRgb Choice = At(*Shown, 700, 222);
    EXPECT_GT(Brightness(Choice), 450) << "a choice in the light page style";
}

} // namespace
} // namespace tavro::saga::testing
