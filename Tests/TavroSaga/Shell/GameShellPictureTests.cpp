#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Base/FileSystem.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/FontLibrary.h"

#include <gtest/gtest.h>

#include <array>

namespace tavro::saga {
namespace {

using Rgb = std::array<int, 3>;

// The whole shell drawn off screen with the real renderer and fonts, over a black map.
class GameShellPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Rig.Open();
        ASSERT_NE(Rig.Fonts, nullptr);
        ASSERT_TRUE(
            Controller.GetCampaignSession()->CreateCampaign(909, 14, 2, 1, 2, 1, kDefaultCampaignRules));
        Shell = STavroGameShell::Create(
            STavroGameShell::FArguments().OwnerController(&Controller).bShowMenu(false));
        Controller.Shell = Shell;
    }

    std::shared_ptr<const platform::Texture> Picture(const char* File) {
        platform::WidgetHost Host(*Rig.Fonts);
        Host.setViewportSize({kWidth, kHeight});
        Host.addLayer(Shell, 100);
        return Rig.Paint(Host, kWidth, kHeight, File);
    }
    static Rgb At(const platform::Texture& Pixels, std::uint32_t X, std::uint32_t Y) {
        return testing::PixelAt(Pixels, X, Y);
    }
    // Pixels of a rectangle brighter than the black map.
    static int LitIn(const platform::Texture& Pixels, std::uint32_t Left, std::uint32_t Right,
                     std::uint32_t Top, std::uint32_t Bottom) {
        int Count = 0;
        for (std::uint32_t Y = Top; Y < Bottom; ++Y)
            for (std::uint32_t X = Left; X < Right; ++X)
                Count += Pixels.pixel(X, Y)[0] + Pixels.pixel(X, Y)[1] + Pixels.pixel(X, Y)[2] > 60 ? 1 : 0;
        return Count;
    }

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 400;
    testing::UserFolderFixture Folders;
    testing::FInterfacePictureRig Rig;
    ATavroPlayerController Controller;
    std::shared_ptr<STavroGameShell> Shell;
};

TEST_F(GameShellPictures, TheCloseButtonAndTheHoverHintOverAnEmptyMap) {
    const auto Empty = Picture("TavroShellEmpty.png");
    // Only the minimap, 220 by 164 at the lower left, 16 from the edges.
    EXPECT_EQ(LitIn(*Empty, 0, kWidth, 0, kHeight), 220 * 164) << "nothing else covers the map yet";
    EXPECT_EQ(LitIn(*Empty, 16, 236, kHeight - 180, kHeight - 16), 220 * 164) << "the minimap";

    Controller.bTreasuryOpen = true;
    Shell->ShowHoverHint("Grassland: food 2, production 1.", {100, 100}, {kWidth, kHeight});
    const auto Shown = Picture("TavroShellCloseAndHint.png");
    // The close button in the top right corner, 14 from the edge and 12 down, in the buttons' deep blue.
    const Rgb Navy = At(*Shown, kWidth - 20, 16);
    for (int Channel = 0; Channel < 3; ++Channel) {
        EXPECT_NEAR(Navy[Channel], (Rgb{24, 60, 120})[Channel], 8) << "the close button";
    }
    EXPECT_EQ(At(*Shown, kWidth - 8, 16), (Rgb{0, 0, 0})) << "the button's right margin";
    EXPECT_EQ(At(*Shown, kWidth - 20, 6), (Rgb{0, 0, 0})) << "the button's top margin";
    // The hint's parchment 18 right and 20 below the cursor, and nothing left of or above it.
    EXPECT_GT(LitIn(*Shown, 120, 200, 122, 150), 80 * 28 / 2) << "the hint's parchment";
    EXPECT_EQ(LitIn(*Shown, 0, 116, 0, kHeight - 180), 0) << "left of the hint, above the minimap";
    EXPECT_EQ(LitIn(*Shown, 0, kWidth / 2, 0, 118), 0) << "above the hint";
}

} // namespace
} // namespace tavro::saga
