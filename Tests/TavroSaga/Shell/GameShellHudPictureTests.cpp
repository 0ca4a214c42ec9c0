/*
 * Paints the play HUD over a black map and checks it in two pictures, one with both side panels
 * out and one with the chronicle put away so that the notice strip can show. Set-up builds the
 * campaign, posts two notices, hosts the shell and brings the panels out; the test then toggles
 * the controller and paints the same host again. Because the map is black, a pixel of exactly {0,
 * 0, 0} means that the HUD drew nothing there.
 */
#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Scene/Texture.h"
#include "Platform/UI/FontLibrary.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using testing::PictureRgb;

// The play HUD over the default campaign, drawn off screen with the real renderer and fonts over a black
// map, with both side panels out and two notices waiting.
class GameShellHudPictures : public ::testing::Test {
protected:
    // This is done here rather than in a constructor because ASSERT can only leave a function that
    // returns void. When it fails here, GoogleTest skips the test body, which would otherwise use
    // an unfinished host.
    void SetUp() override {
        Rig.Open();
        ASSERT_NE(Rig.Fonts, nullptr);
        FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
        ASSERT_TRUE(testing::CreateDefaultCampaign(Holder));
        // The rival's id is read before the state is taken out of the session. The state is then
        // edited here and moved back in, so State must not be used after InstallCampaignState.
        const tavro::EntityId Rival = Holder.GetRivalCivilization().Polity;
        auto State = Holder.TakeCampaignState();
        State->Notices = {{1, "SUPPLY LOSSES", "Rations ran out.", 0},
                          {2, "Envoy arrived", "The rival sends word.", Rival}};
        Holder.InstallCampaignState(std::move(State));
        Shell = testing::MakeHostedShell(Controller, false);
        // Both panels start hidden, so one toggle each brings them out.
        Controller.ToggleLeftPanel();
        Controller.ToggleRightPanel();
        Host = std::make_unique<platform::WidgetHost>(*Rig.Fonts);
        Host->setViewportSize({kWidth, kHeight});
        Host->addLayer(Shell, 100);
    }

    std::shared_ptr<const platform::Texture> Picture(const char* File) {
        return Rig.Paint(*Host, kWidth, kHeight, File);
    }
    // The casts drop the fraction, so 46.75 samples pixel 46. The coordinates must not be
    // negative.
    static PictureRgb At(const platform::Texture& Pixels, float X, float Y) {
        return testing::PixelAt(Pixels, static_cast<std::uint32_t>(X), static_cast<std::uint32_t>(Y));
    }
    // The parchment of the panels: a light, warm colour.
    static void ExpectParchment(const PictureRgb& Pixel, const char* What) {
        // Black fails the first check, and a bright but bluish pixel such as {160, 170, 200} fails
        // the second.
        EXPECT_GT(Pixel[0], 150) << What;
        EXPECT_GE(Pixel[0], Pixel[2]) << What;
    }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    testing::UserFolderFixture Folders;
    // The host is built on the rig's fonts. The rig stands above it here so that it is destroyed
    // after the host.
    testing::FInterfacePictureRig Rig;
    ATavroPlayerController Controller;
    std::shared_ptr<STavroGameShell> Shell;
    std::unique_ptr<platform::WidgetHost> Host;
};

TEST_F(GameShellHudPictures, TheHudWithBothPanelsAndTwoNotices) {
    const auto Panels = Picture("TavroHudBothPanels.png");
    ExpectParchment(At(*Panels, 640, 4), "the top bar");
    ExpectParchment(At(*Panels, 30, 400), "the SELECTED HEX inspector");
    ExpectParchment(At(*Panels, 470, 480), "the Why Chronicle");
    testing::ExpectPixelNear(At(*Panels, 640, 120), {0, 0, 0}, 0, "the map between the panels");
    testing::ExpectPixelNear(At(*Panels, 200, 712), {0, 0, 0}, 0, "below the inspector");
    // The notices wait under the chronicle; the map panel under the inspector.
    testing::ExpectPixelNear(At(*Panels, 880, 690), {0, 0, 0}, 0, "no notice strip");
    testing::ExpectPixelNear(At(*Panels, 460, 690), {0, 0, 0}, 0, "no map panel");

    Controller.ToggleRightPanel();
    const auto Notices = Picture("TavroHudNotices.png");
    testing::ExpectPixelNear(At(*Notices, 470, 480), {0, 0, 0}, 0, "the chronicle put away");
    // The strip is looked up only after the second picture, since it is collapsed while the
    // chronicle is out. The last entry of the path is the strip's own border.
    const auto Path = Host->pathTo(*Shell->GetNotificationsBorder());
    ASSERT_FALSE(Path.empty());
    const platform::UiRect Strip = Path.back().geometry.windowRect();
    EXPECT_EQ(Strip.right(), kWidth - 386);
    EXPECT_EQ(Strip.bottom(), kHeight - 16);
    // DISMISS ALL and two notice buttons in the buttons' deep blue, the third place empty.
    for (const float Left : {Strip.left, Strip.left + 50, Strip.left + 98}) {
        testing::ExpectPixelNear(At(*Notices, Left + 4, Strip.top + 21), {24, 60, 120}, 10,
                                 "a notice button");
    }
    testing::ExpectPixelNear(At(*Notices, Strip.right() + 4, Strip.top + 21), {0, 0, 0}, 0, "past the strip");
    // The supply losses icon keeps its cream; the envoy's takes the rival's red.
    auto CountIn = [&](float Left, auto&& Test) {
        int Count = 0;
        for (float Y = Strip.top + 9; Y < Strip.top + 33; ++Y)
            for (float X = Left + 9; X < Left + 33; ++X)
                Count += Test(At(*Notices, X, Y)) ? 1 : 0;
        return Count;
    };
    // No pixel can pass both tests, because one needs green above 190 and the other below 90. The
    // buttons' blue of about {24, 60, 120} passes neither.
    auto Cream = [](const PictureRgb& P) { return P[0] > 200 && P[1] > 190 && P[2] > 150; };
    auto Red = [](const PictureRgb& P) { return P[0] > 120 && P[1] < 90 && P[2] < 110; };
    EXPECT_GT(CountIn(Strip.left + 50, Cream), 10) << "the supply losses icon";
    EXPECT_EQ(CountIn(Strip.left + 50, Red), 0) << "the supply losses icon";
    EXPECT_GT(CountIn(Strip.left + 98, Red), 10) << "the envoy's icon";
    EXPECT_EQ(CountIn(Strip.left + 98, Cream), 0) << "the envoy's icon";
}

} // namespace
} // namespace tavro::saga
