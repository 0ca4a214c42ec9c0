/*
 * Draws the shell's title, setup, rules and result screens off screen and checks chosen pixels of
 * the pictures, so a panel that moves or a backdrop that is not painted fails a test. A test sets
 * the page and the campaign state first and paints afterwards, because a picture shows the shell
 * as it stands at that moment. The unscaled screens are sampled at points worked out from their
 * panel sizes, while the scaled ones take the point from the text that was painted.
 */
#include "Support/ShellCampaignFixture.h"
#include "TitleShellPictures.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceScale.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace tavro::saga {
namespace {

using Page = ETavroShellPage;

// The front end drawn off screen through the whole shell, with the look's painted stand-in backdrops.
class FrontEndPictures : public testing::TitleShellPictures {
protected:
    // Adds up the distances of the three channels, so 0 means the same colour and larger sums mean
    // colours further apart. {200, 150, 100} against {180, 160, 100} gives 20 + 10 + 0 = 30, which
    // would not pass the limit of 40 used for the two backdrops.
    static int Difference(const testing::PictureRgb& A, const testing::PictureRgb& B) {
        return std::abs(A[0] - B[0]) + std::abs(A[1] - B[1]) + std::abs(A[2] - B[2]);
    }
};

TEST_F(FrontEndPictures, TheTitleMenuStandsLeftOverItsBackdrop) {
    const auto Title = Picture("TavroTitleMenu.png");
    // The panel begins 80 from the left edge and ends 500 further, centred in height.
    EXPECT_TRUE(IsParchment(testing::PixelAt(*Title, 100, kHeight / 2 + 150))) << "the panel";
    // The panel covers 80 to 580, so this point and the next each lie 10 pixels outside it.
    EXPECT_FALSE(IsParchment(testing::PixelAt(*Title, 70, kHeight / 2 + 150))) << "left of the panel";
    EXPECT_FALSE(IsParchment(testing::PixelAt(*Title, 590, kHeight / 2 + 150))) << "right of the panel";
    // The painted backdrop shows through the veil right of the panel: its lit horizon, never plain black.
    EXPECT_GT(Brightness(testing::PixelAt(*Title, 1000, kHeight / 2 + 60)), 300) << "the backdrop";
}

TEST_F(FrontEndPictures, TheSetupAndTheRulesStandCentred) {
    Shell->SetPage(Page::CampaignSetup);
    Shell->GetCampaignSetup().Civilization = 2;
    const auto Setup = Picture("TavroCampaignSetup.png");
    // 548 x 660, centred: parchment just inside its left edge, none just outside it.
    EXPECT_TRUE(IsParchment(testing::PixelAt(*Setup, (kWidth - 548) / 2 + 6, 60))) << "the setup's edge";
    EXPECT_FALSE(IsParchment(testing::PixelAt(*Setup, (kWidth - 548) / 2 - 12, 60))) << "outside the setup";

    Shell->SetPage(Page::MatchRules);
    // A turn limit of 0 means an unlimited match.
    Shell->GetCampaignSetup().Rules.turnLimit = 0;
    const auto Rules = Picture("TavroMatchRules.png");
    EXPECT_TRUE(IsParchment(testing::PixelAt(*Rules, (kWidth - 548) / 2 + 6, 40))) << "the rules' edge";
    EXPECT_FALSE(IsParchment(testing::PixelAt(*Rules, (kWidth - 548) / 2 - 12, 40))) << "outside the rules";
}

TEST_F(FrontEndPictures, TheResultShowsTheVictoryOrTheDefeatBackdrop) {
    Controller.bCampaignStarted = true;
    Shell->ResetForCampaign();
    Shell->SetMenuVisible(false);
    testing::EditCampaign(Controller, [](FTavroCampaignState& State) {
        // The outcome is 1 for a victory and 2 for a defeat. The second edit below changes this
        // field alone and leaves the player as the recorded winner, so the backdrop must follow
        // the outcome and not the match record.
        State.Presentation.matchOutcome = 1;
        State.Match.winningCondition = 1;
        State.Match.winner = State.Player.Polity;
        State.Match.endedTurn = 40;
        State.Match.finalStandings = {{State.Player.Polity, 420, 9, 310, 3, 9, 0},
                                      {State.Rival.Polity, 0, 4, 80, 0, 4, 0}};
    });
    // Without a pending result both pictures would lack the result screen, and the pixel checks
    // would fail with a misleading message.
    ASSERT_TRUE(Controller.IsMatchResultPending());
    const auto Victory = Picture("TavroMatchResultVictory.png");
    testing::EditCampaign(Controller,
                          [](FTavroCampaignState& State) { State.Presentation.matchOutcome = 2; });
    const auto Defeat = Picture("TavroMatchResultDefeat.png");
    // The backdrop strip lies under the headline, across the 960-wide panel; its skies differ most at the
    // top.
    const std::uint32_t StripY = (kHeight - 570) / 2 + 28 + 44 + 14 + 12;
    EXPECT_GT(Difference(testing::PixelAt(*Victory, kWidth / 2, StripY),
                         testing::PixelAt(*Defeat, kWidth / 2, StripY)),
              40)
        << "the two backdrops";
    EXPECT_TRUE(IsParchment(testing::PixelAt(*Victory, (kWidth - 960) / 2 + 6, kHeight / 2)))
        << "the panel's edge";
    EXPECT_LT(Brightness(testing::PixelAt(*Victory, 60, kHeight / 3)), 90) << "the veil over the map";
}

TEST_F(FrontEndPictures, AtTheGamesScaleTheSetupAndTheRulesShowTheirLastButtonsWhole) {
    // Turns the theme's linear colour into the 8-bit sRGB values that a picture holds, and is
    // called on the spot so that Navy is the finished triple. Linear 0.5 becomes about 0.735 and
    // then 188, so comparing the linear value directly would miss by a wide margin.
    const auto Navy = [](const platform::UiColour& Colour) {
        const auto Channel = [](float Linear) {
            const float S =
                Linear <= 0.0031308f ? Linear * 12.92f : 1.055f * std::pow(Linear, 1 / 2.4f) - 0.055f;
            return static_cast<int>(std::lround(S * 255));
        };
        return testing::PictureRgb{Channel(Colour.r), Channel(Colour.g), Channel(Colour.b)};
    }(TavroUiTheme::Navy);
    const struct {
        Page Shown;
        const char* Caption;
        const char* File;
    } Pages[] = {
        {Page::CampaignSetup, "Back  ·  Esc", "TavroCampaignSetupScaled"},
        {Page::MatchRules, "Back to campaign setup  ·  Esc", "TavroMatchRulesScaled"},
    };
    for (const platform::UiVec2 Window : {platform::UiVec2{1280, 720}, platform::UiVec2{1024, 576}}) {
        for (const auto& Shown : Pages) {
            Shell->SetPage(Shown.Shown);
            // Each window size and page gets a host of its own, so no viewport or scale carries
            // over. Both are set before painting because the layout depends on them.
            platform::WidgetHost Host(*Rig.Fonts);
            Host.setViewportSize(Window);
            Host.setScale(FTavroInterfaceScale::ForWindow(Window.x, Window.y));
            Host.addLayer(Shell, 100);
            const int Width = static_cast<int>(Window.x);
            const int Height = static_cast<int>(Window.y);
            const std::string File = std::string(Shown.File) + std::to_string(Width) + ".png";
            platform::DrawList List;
            const auto Pixels = Rig.Paint(Host, Width, Height, File, List);
            const auto Runs = testing::shapesOf<platform::TextShape>(List);
            // The whole text has to match, so a caption that is cut short or split over two lines
            // counts as not drawn.
            const auto Back = std::find_if(Runs.begin(), Runs.end(), [&](const platform::TextShape& Run) {
                return Run.text == Shown.Caption;
            });
            ASSERT_NE(Back, Runs.end()) << File << ": \"" << Shown.Caption << "\" is not drawn";
            // The button's navy shows just left of its caption, well inside the window.
            const float Line = Rig.Fonts->lineHeight(Back->font) * Back->scale;
            // Samples 4 pixels left of the caption at half its line height. A caption at (500,
            // 600) with a line of 16 is sampled at (496, 608), on the button's face and clear of
            // the letters.
            const float X = Back->origin.x - 4;
            const float Y = Back->origin.y + Line / 2;
            // These checks come before the casts below, since turning a negative float into an
            // unsigned number is undefined in C++. They also stop a caption that runs past the
            // bottom of the window.
            ASSERT_GT(X, 0) << File;
            ASSERT_LT(Back->origin.y + Line, Window.y) << File;
            testing::ExpectPixelNear(
                testing::PixelAt(*Pixels, static_cast<std::uint32_t>(X), static_cast<std::uint32_t>(Y)), Navy,
                12, File);
        }
    }
}

} // namespace
} // namespace tavro::saga
