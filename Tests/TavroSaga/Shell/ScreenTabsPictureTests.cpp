#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavro::saga {
namespace {

using Rgb = testing::PictureRgb;

// The strip over a black map, at war, half way through an art, with some gold.
class ScreenTabsPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Rig.Open();
        ASSERT_NE(Rig.Fonts, nullptr);
        FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
        ASSERT_TRUE(testing::CreateDefaultCampaign(Holder));
        auto Record = Holder.TakeCampaignState();
        Record->Rival.Polity = Record->Player.Polity; // counts as met
        Record->AtWar = 1;
        Record->Treasury.balance = 12345;
        Record->Research.currentArt = tavro::kGrainCultivationArt;
        Record->Research.researchPerTurn = 2;
        Holder.InstallCampaignState(std::move(Record));
        Cost = Holder.GetCurrentResearchCost();
        EditResearchProgress(Cost / 2);
        Shell = testing::MakeHostedShell(Controller, false);
    }
    void EditResearchProgress(std::uint32_t Progress) {
        FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
        auto Record = Holder.TakeCampaignState();
        Record->Research.progress = Progress;
        Holder.InstallCampaignState(std::move(Record));
    }
    std::shared_ptr<const platform::Texture> Picture(const char* File) {
        platform::WidgetHost Host(*Rig.Fonts);
        Host.setViewportSize({kWidth, kHeight});
        Host.addLayer(Shell, 100);
        return Rig.Paint(Host, kWidth, kHeight, File);
    }
    // Pixels of the rectangle near the colour.
    static int CountNear(const platform::Texture& Pixels, Rgb Colour, std::uint32_t Left, std::uint32_t Right,
                         std::uint32_t Top, std::uint32_t Bottom, int Tolerance = 24) {
        return testing::CountPixels(Pixels, testing::Box(Left, Right, Top, Bottom), [&](const Rgb& At) {
            for (int Channel = 0; Channel < 3; ++Channel) {
                if (std::abs(At[Channel] - Colour[Channel]) > Tolerance) {
                    return false;
                }
            }
            return true;
        });
    }

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 400;
    static constexpr Rgb kNavy{24, 60, 120};
    static constexpr Rgb kBronze{199, 161, 92};
    static constexpr Rgb kCrimson{140, 50, 43};
    static constexpr Rgb kBlack{0, 0, 0};
    testing::UserFolderFixture Folders;
    testing::FInterfacePictureRig Rig;
    ATavroPlayerController Controller;
    std::shared_ptr<STavroGameShell> Shell;
    std::uint32_t Cost = 0;
};

TEST_F(ScreenTabsPictures, ThreeTabsWithProgressWarAndGold) {
    ASSERT_GT(Cost, 1u);
    ASSERT_NEAR(ResearchProgressWidth(ReadScreenTabFacts(*Shell)), 15.0f, 1.5f);
    const auto Tabs = Picture("TavroScreenTabs.png");
    // Three navy buttons from 16 and 78 down: research 52 wide, diplomacy after 6, then the wider treasury.
    testing::ExpectPixelNear(testing::PixelAt(*Tabs, 20, 104), kNavy, 8, "the research tab");
    testing::ExpectPixelNear(testing::PixelAt(*Tabs, 78, 104), kNavy, 8, "the diplomacy tab");
    testing::ExpectPixelNear(testing::PixelAt(*Tabs, 136, 104), kNavy, 8, "the treasury tab");
    EXPECT_EQ(testing::PixelAt(*Tabs, 71, 104), kBlack) << "between two tabs";
    EXPECT_EQ(testing::PixelAt(*Tabs, 40, 74), kBlack) << "above the strip";
    // Below the strip lies the map panel, but no tab's navy.
    EXPECT_EQ(CountNear(*Tabs, kNavy, 16, 68, 131, 135, 8), 0) << "below the strip";
    // The crossed swords in crimson on the diplomacy tab only.
    EXPECT_GT(CountNear(*Tabs, kCrimson, 74, 126, 78, 130), 20) << "crimson swords";
    EXPECT_EQ(CountNear(*Tabs, kCrimson, 16, 68, 78, 130), 0) << "the research tab is not at war";
    // Half way: bronze fills the left half of the progress bar under the research icon.
    const int LeftHalf = CountNear(*Tabs, kBronze, 27, 41, 114, 126, 30);
    const int RightHalf = CountNear(*Tabs, kBronze, 43, 57, 114, 126, 30);
    EXPECT_GE(LeftHalf, 14) << "the filled half";
    EXPECT_EQ(RightHalf, 0) << "the empty half";
    // The gold "12,345" beside the treasury icon, in cream.
    EXPECT_GT(CountNear(*Tabs, Rgb{240, 230, 210}, 140, 220, 90, 118, 40), 30) << "the gold number";

    // Opening the treasury hides the strip.
    Controller.bTreasuryOpen = true;
    const auto Hidden = Picture("TavroScreenTabsHidden.png");
    // The tabs' middle rows: the top bar's victory line ends above them and the map panel starts below.
    EXPECT_EQ(CountNear(*Hidden, kNavy, 16, 68, 96, 120, 8), 0);
}

} // namespace
} // namespace tavro::saga
