#include "TitleShellPictures.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using Page = ETavroShellPage;

// The settings and sound pages drawn off screen through the whole shell, opened from the title.
class SettingsPagePictures : public testing::TitleShellPictures {
protected:
    void TearDown() override {
        TavroUiTheme::SetDarkMode(false, false);
        TitleShellPictures::TearDown();
    }

    // The 520 x 610 panel stands centred: parchment just inside its edges, none just outside (checked
    // beside it below the backdrop's bright horizon).
    static void ExpectCentredPanel(const platform::Texture& Shot, const char* What) {
        constexpr std::uint32_t Left = (kWidth - 520) / 2;
        constexpr std::uint32_t Top = (kHeight - 610) / 2;
        constexpr std::uint32_t Low = kHeight - 160;
        EXPECT_TRUE(IsParchment(testing::PixelAt(Shot, Left + 6, Low))) << What << ": left edge";
        EXPECT_FALSE(IsParchment(testing::PixelAt(Shot, Left - 12, Low))) << What << ": left of it";
        EXPECT_TRUE(IsParchment(testing::PixelAt(Shot, Left + 520 - 6, Low))) << What << ": right edge";
        EXPECT_FALSE(IsParchment(testing::PixelAt(Shot, Left + 520 + 12, Low))) << What << ": right of it";
        EXPECT_TRUE(IsParchment(testing::PixelAt(Shot, kWidth / 2, Top + 8))) << What << ": top edge";
        EXPECT_FALSE(IsParchment(testing::PixelAt(Shot, kWidth / 2, Top - 12))) << What << ": above it";
        EXPECT_TRUE(IsParchment(testing::PixelAt(Shot, kWidth / 2, Top + 610 - 8)))
            << What << ": bottom edge";
    }
};

TEST_F(SettingsPagePictures, TheSettingsPageStandsCentredAndDarkensWithItsTheme) {
    Shell->SetPage(Page::Settings);
    const auto Light = Picture("TavroSettingsPage.png");
    ExpectCentredPanel(*Light, "the settings page");

    Shell->ApplyDarkMode(true);
    const auto Dark = Picture("TavroSettingsPageDark.png");
    // The dark parchment sits where the light one did, well below its brightness.
    constexpr std::uint32_t InsideX = (kWidth - 520) / 2 + 40;
    constexpr std::uint32_t InsideY = kHeight - (kHeight - 610) / 2 - 20;
    EXPECT_LT(Brightness(testing::PixelAt(*Dark, InsideX, InsideY)),
              Brightness(testing::PixelAt(*Light, InsideX, InsideY)) - 150)
        << "the dark panel";
    EXPECT_EQ(Shell->GetCurrentPage(), Page::Settings);
}

TEST_F(SettingsPagePictures, TheSoundPageStandsCentredWithItsRows) {
    Shell->SetPage(Page::Sound);
    const auto Sound = Picture("TavroSoundPage.png");
    ExpectCentredPanel(*Sound, "the sound page");
    // The mute row, first under the note, is a button across the panel's width.
    constexpr std::uint32_t Left = (kWidth - 520) / 2;
    constexpr std::uint32_t Top = (kHeight - 610) / 2;
    const testing::PictureRgb Panel = testing::PixelAt(*Sound, Left + 14, Top + 168);
    const testing::PictureRgb Row = testing::PixelAt(*Sound, Left + 520 - 40, Top + 168);
    EXPECT_GT(std::abs(Brightness(Panel) - Brightness(Row)), 60) << "a row over the panel";
}

} // namespace
} // namespace tavro::saga
