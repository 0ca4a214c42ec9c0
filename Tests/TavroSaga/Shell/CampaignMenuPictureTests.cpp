#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/SaveFolderScope.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroDefaultCampaignRules.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavro::saga {
namespace {

using Page = ETavroShellPage;

struct FBounds {
    std::uint32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::uint32_t Width() const { return Right - Left + 1; }
    std::uint32_t Height() const { return Bottom - Top + 1; }
};

// The four campaign pages drawn off screen over a black map, with the real renderer and fonts.
class CampaignMenuPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Rig.Open();
        ASSERT_NE(Rig.Fonts, nullptr);
        ASSERT_TRUE(testing::CreateDefaultCampaign(*Controller.GetCampaignSession()));
        Saves.Put("campaign-0", test::MakeProbeCleanImage(4, 1700000000));
        Saves.Put("campaign-1", test::MakeTruncatedImage(5, 1700000100));
        Shell = STavroGameShell::Create(STavroGameShell::FArguments()
                                            .OwnerController(&Controller)
                                            .bShowMenu(true)
                                            .SaveListExecutor(&Listing));
        Controller.Shell = Shell;
        // From play, as the game menu opens over the map: no title backdrop behind the panel.
        Shell->SetPage(static_cast<std::uint8_t>(ETavroShellPage::GameMenu), true);
        Host = std::make_unique<platform::WidgetHost>(*Rig.Fonts);
        Host->setViewportSize({kWidth, kHeight});
        Host->addLayer(Shell, 100);
    }
    void TearDown() override { Controller.Shell.reset(); }

    // One host for every picture, as the window keeps one: its passes count on.
    std::shared_ptr<const platform::Texture> Picture(const char* File) {
        return Rig.Paint(*Host, kWidth, kHeight, File);
    }
    // The lit pixels' box: the panel over the black map; the front end's veil stays darker than this.
    static std::optional<FBounds> LitBounds(const platform::Texture& Pixels) {
        std::optional<FBounds> Found;
        for (std::uint32_t Y = 0; Y < kHeight; ++Y) {
            for (std::uint32_t X = 0; X < kWidth; ++X) {
                const auto P = Pixels.pixel(X, Y);
                // Brighter than the veiled top bar behind the menu: the panel's parchment and bevel.
                if (P[0] + P[1] + P[2] <= 350) {
                    continue;
                }
                if (!Found) {
                    Found = FBounds{X, Y, X, Y};
                }
                Found->Left = std::min(Found->Left, X);
                Found->Right = std::max(Found->Right, X);
                Found->Top = std::min(Found->Top, Y);
                Found->Bottom = std::max(Found->Bottom, Y);
            }
        }
        return Found;
    }
    static testing::PictureRgb Rgb(const platform::UiColour& Colour) {
        const auto Channel = [](float Linear) {
            const float S =
                Linear <= 0.0031308f ? Linear * 12.92f : 1.055f * std::pow(Linear, 1 / 2.4f) - 0.055f;
            return static_cast<int>(std::lround(S * 255));
        };
        return {Channel(Colour.r), Channel(Colour.g), Channel(Colour.b)};
    }
    static bool Near(const testing::PictureRgb& A, const testing::PictureRgb& B) {
        return std::abs(A[0] - B[0]) <= 10 && std::abs(A[1] - B[1]) <= 10 && std::abs(A[2] - B[2]) <= 10;
    }

    static constexpr std::uint32_t kWidth = 1280;
    static constexpr std::uint32_t kHeight = 720;
    test::FSaveFolderScope Saves;
    testing::FInterfacePictureRig Rig;
    ATavroPlayerController Controller;
    // The folder is listed at once on the test's thread, so the pages read the rows right after.
    platform::TaskPool Listing{0};
    std::shared_ptr<STavroGameShell> Shell;
    std::unique_ptr<platform::WidgetHost> Host;
};

TEST_F(CampaignMenuPictures, TheSavedGamesPanelIsLargerThanTheOtherThree) {
    const struct {
        Page Shown;
        const char* File;
        std::uint32_t Width, Height;
    } Cases[] = {
        {Page::SavedGames, "TavroSavedGamesPage.png", 720, 600},
        {Page::SaveGame, "TavroSavePage.png", 600, 480},
        {Page::UnsavedChangesPrompt, "TavroUnsavedPromptPage.png", 600, 480},
        {Page::LoadingCampaign, "TavroLoadingPage.png", 600, 480},
    };
    for (const auto& Case : Cases) {
        Shell->SetPendingAction(ETavroPendingCampaignAction::LoadSavedGame);
        Shell->SetPage(Case.Shown);
        const auto Pixels = Picture(Case.File);
        const std::optional<FBounds> Panel = LitBounds(*Pixels);

        ASSERT_TRUE(Panel) << Case.File;
        EXPECT_NEAR(Panel->Width(), Case.Width, 2) << Case.File;
        EXPECT_NEAR(Panel->Height(), Case.Height, 2) << Case.File;
        EXPECT_NEAR(Panel->Left, (kWidth - Case.Width) / 2, 2) << Case.File << ": centred";
    }
}

TEST_F(CampaignMenuPictures, TheLoadingBarFillsInTheAccentColourAsTheReplayGoesOn) {
    auto Pending = std::make_shared<FTavroPendingLoad>();
    Controller.PendingLoad = Pending;
    Shell->SetPage(Page::LoadingCampaign);
    const auto Empty = Picture("TavroLoadingBarEmpty.png");
    Pending->CompletedSteps = 1;
    Pending->TotalSteps = 2;
    const auto Half = Picture("TavroLoadingBarHalf.png");

    // The bar runs across the panel's text column; its row is the one that is the bar's dark ground at
    // both ends when empty.
    const std::uint32_t Left = (kWidth - 600) / 2 + 28 + 20;
    const std::uint32_t Right = (kWidth + 600) / 2 - 28 - 20;
    const testing::PictureRgb Ground = Rgb(TavroUiTheme::Night);
    std::optional<std::uint32_t> BarRow;
    for (std::uint32_t Y = 0; Y < kHeight && !BarRow; ++Y) {
        if (Near(testing::PixelAt(*Empty, Left, Y), Ground) &&
            Near(testing::PixelAt(*Empty, Right, Y), Ground) &&
            Near(testing::PixelAt(*Empty, kWidth / 2, Y), Ground)) {
            BarRow = Y + 3;
        }
    }
    ASSERT_TRUE(BarRow) << "no empty bar";
    testing::ExpectPixelNear(testing::PixelAt(*Half, Left, *BarRow), Rgb(TavroUiTheme::Accent), 10,
                             "filled half");
    testing::ExpectPixelNear(testing::PixelAt(*Half, Right, *BarRow), Ground, 10, "empty half");
    testing::ExpectPixelNear(testing::PixelAt(*Empty, Left, *BarRow), Ground, 10, "nothing filled at 0 %");
    Controller.PendingLoad.reset();
}

} // namespace
} // namespace tavro::saga
