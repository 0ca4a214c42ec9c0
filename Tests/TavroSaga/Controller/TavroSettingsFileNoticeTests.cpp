#include "ControllerFakes.h"
#include "Support/TestOutputFolder.h"

#include "TavroSaga/Audio/TavroNarrationSettings.h"
#include "TavroSaga/Storage/TavroSettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tavro::saga::testing {
namespace {

std::int32_t CountSettingsNotices(const FTavroCampaignSession& Session) {
    std::int32_t Count = 0;
    for (std::int32_t Index = 0; Index < Session.GetNoticeCount(); ++Index) {
        Count += Session.GetNoticeText(Index).starts_with("SETTINGS FILE\n") ? 1 : 0;
    }
    return Count;
}

// A settings file with a line the game could not read is told once, among the notices, when play shows
// them: not under the menu, and not again when the file is read again.
TEST(SettingsFileNotice, AFileWithALineTheGameCouldNotReadIsToldOnceInPlay) {
    (void)TakeSettingsFileNotices();
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    const std::string Path = tavro::test::testOutputPath("settings-notice/Config/TavroNarration.ini");
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    std::ofstream(Path) << "volume is loud\n[Narration]\nVolume=0.5\n";
    EXPECT_EQ(LoadNarrationSettings(Path).Volume, 0.5f);

    Play.Shell->bMenuVisible = true;
    Play.Frame();
    EXPECT_EQ(CountSettingsNotices(*Controller.GetCampaignSession()), 0);

    Play.Shell->bMenuVisible = false;
    Play.Cues.clear();
    Play.Frame();
    const FTavroCampaignSession& Session = *Controller.GetCampaignSession();
    ASSERT_EQ(CountSettingsNotices(Session), 1);
    EXPECT_EQ(
        Session.GetNoticeText(Session.GetNoticeCount() - 1),
        "SETTINGS FILE\nPart of the settings file TavroNarration.ini could not be read, so those settings "
        "keep their defaults.");
    EXPECT_EQ(Play.Cues, std::vector<std::string>{"notification"});

    (void)LoadNarrationSettings(Path);
    Play.Frame();
    EXPECT_EQ(CountSettingsNotices(*Controller.GetCampaignSession()), 1);
}

} // namespace
} // namespace tavro::saga::testing
