/*
 * Draws the supply caravan menu off screen and checks the colours at chosen places, once with two
 * cities and once with none. The menu sits in the top left corner of the window, so the tested
 * coordinates are also the menu's own. The backdrop is black, so an exactly black pixel marks a
 * spot where nothing visible was drawn. Captions are not read: their bright pixels are counted
 * within a rectangle.
 */
#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Units/TavroSupplyCaravanMenu.h"

#include "Platform/Base/FileSystem.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/Overlay.h"

#include <gtest/gtest.h>

#include <array>

namespace tavro::saga {
namespace {

using Rgb = std::array<int, 3>;

// The supply caravan menu drawn off screen with the real renderer and fonts, over black.
class SupplyMenuPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Rig.Open();
        ASSERT_NE(Rig.Fonts, nullptr);
    }

    std::shared_ptr<const platform::Texture> Picture(std::shared_ptr<platform::Widget> Menu,
                                                     const char* File) {
        platform::WidgetHost Host(*Rig.Fonts);
        Host.setViewportSize({kWidth, kHeight});
        // Where the command card will hold it: at its desired size, in the top left corner.
        Host.addLayer(platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments().slot(
                          platform::Overlay::Slot(std::move(Menu))
                              .horizontalAlignment(platform::HorizontalAlignment::Left)
                              .verticalAlignment(platform::VerticalAlignment::Top))),
                      0);
        return Rig.Paint(Host, kWidth, kHeight, File);
    }
    static Rgb At(const platform::Texture& Pixels, std::uint32_t X, std::uint32_t Y) {
        return testing::PixelAt(Pixels, X, Y);
    }
    // Pixels of a column span lit like the cream text.
    static int CreamIn(const platform::Texture& Pixels, std::uint32_t Left, std::uint32_t Right,
                       std::uint32_t Top, std::uint32_t Bottom) {
        // Cream is bright in red and in blue. The buttons' 24, 60, 120 falls short on both, so the
        // face of a button adds nothing to the count.
        return testing::CountPixels(Pixels, testing::Box(Left, Right, Top, Bottom),
                                    [](const Rgb& P) { return P[0] > 180 && P[2] > 140; });
    }

    static constexpr int kWidth = 400;
    static constexpr int kHeight = 160;
    testing::FInterfacePictureRig Rig;
};

TEST_F(SupplyMenuPictures, TwoCitiesAndNoCity) {
    const auto Style = MakeParchmentButtonStyle();
    const auto Cities = Picture(MakeSupplyCaravanMenu({{8, "Argos"}, {9, "Knossos"}}, Style, {}),
                                "TavroSupplyMenuTwoCities.png");
    // This point lies on the first button; the picture without cities is sampled at the same
    // place.
    const Rgb Navy = At(*Cities, 8, 6);
    for (int Channel = 0; Channel < 3; ++Channel) {
        EXPECT_NEAR(Navy[Channel], (Rgb{24, 60, 120})[Channel], 8) << "the buttons' deep blue";
    }
    EXPECT_EQ(At(*Cities, 2, 6), (Rgb{0, 0, 0})) << "the slot's padding";
    EXPECT_EQ(At(*Cities, 8, 30), (Rgb{0, 0, 0})) << "between the two buttons";
    EXPECT_EQ(At(*Cities, 8, kHeight - 4), (Rgb{0, 0, 0})) << "below the two rows";
    EXPECT_EQ(At(*Cities, 360, 6), (Rgb{0, 0, 0})) << "beyond the menu's width";
    // The captions are sought in rows 4 to 26 and 34 to 56, one button every 30 rows, with the
    // black gap at row 30 between them.
    EXPECT_GT(CreamIn(*Cities, 4, 326, 4, 26), 20) << "Load from Argos";
    EXPECT_GT(CreamIn(*Cities, 4, 326, 34, 56), 20) << "Load from Knossos";

    const auto None = Picture(MakeSupplyCaravanMenu({}, Style, {}), "TavroSupplyMenuNoCity.png");
    EXPECT_EQ(At(*None, 8, 6), (Rgb{0, 0, 0})) << "no button";
    EXPECT_GT(CreamIn(*None, 0, 330, 0, 60), 40) << "the sentence";
    // Counts from column 331 to the window's edge over the full height, so a sentence running on
    // past the menu's width would show up here.
    EXPECT_EQ(CreamIn(*None, 331, kWidth, 0, kHeight), 0) << "wrapped within the menu";
}

} // namespace
} // namespace tavro::saga
