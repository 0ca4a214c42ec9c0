#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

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
        ASSERT_TRUE(testing::CreateDefaultCampaign(*Controller.GetCampaignSession()));
        Shell = testing::MakeHostedShell(Controller, false);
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
        return testing::CountPixels(Pixels, testing::Box(Left, Right, Top, Bottom),
                                    [](const Rgb& P) { return P[0] + P[1] + P[2] > 60; });
    }
    // Pixels of a rectangle that differ between two pictures.
    static int ChangedIn(const platform::Texture& Before, const platform::Texture& After, std::uint32_t Left,
                         std::uint32_t Right, std::uint32_t Top, std::uint32_t Bottom) {
        int Count = 0;
        for (std::uint32_t Y = Top; Y < Bottom; ++Y)
            for (std::uint32_t X = Left; X < Right; ++X)
                Count += At(Before, X, Y) != At(After, X, Y) ? 1 : 0;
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
    EXPECT_EQ(LitIn(*Empty, 290, 600, 90, 330), 0) << "the middle of the map lies open under the HUD";

    // An open ledger fills the shell and brings the close button.
    Controller.bTreasuryOpen = true;
    const auto Ledger = Picture("TavroShellClose.png");
    // The close button in the top right corner, 14 from the edge and 12 down, in the buttons' deep blue.
    const Rgb Navy = At(*Ledger, kWidth - 20, 16);
    for (int Channel = 0; Channel < 3; ++Channel) {
        EXPECT_NEAR(Navy[Channel], (Rgb{24, 60, 120})[Channel], 8) << "the close button";
    }
    // Around the button the ledger's own backdrop shows, as along its top edge; its lists are parchment.
    const Rgb Backdrop = At(*Ledger, 400, 6);
    EXPECT_NE(Backdrop, At(*Empty, 400, 6)) << "the ledger covers the map";
    EXPECT_EQ(At(*Ledger, kWidth - 8, 16), Backdrop) << "the button's right margin";
    EXPECT_EQ(At(*Ledger, kWidth - 20, 6), Backdrop) << "the button's top margin";
    EXPECT_GT(LitIn(*Ledger, 40, 290, 240, 320), 250 * 80 * 9 / 10) << "the ledger's incoming list";

    Shell->ShowHoverHint("Grassland: food 2, production 1.", {100, 100}, {kWidth, kHeight});
    const auto Shown = Picture("TavroShellCloseAndHint.png");
    // The hint's parchment 18 right and 20 below the cursor, and nothing changed left of or above it.
    EXPECT_GT(LitIn(*Shown, 120, 200, 122, 150), 80 * 28 / 2) << "the hint's parchment";
    EXPECT_EQ(ChangedIn(*Ledger, *Shown, 0, 116, 0, kHeight), 0) << "left of the hint";
    EXPECT_EQ(ChangedIn(*Ledger, *Shown, 0, kWidth / 2, 0, 118), 0) << "above the hint";
    EXPECT_GT(ChangedIn(*Ledger, *Shown, 120, 200, 122, 150), 0) << "the hint itself";
}

} // namespace
} // namespace tavro::saga
