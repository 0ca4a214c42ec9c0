#include "AudioTestWorld.h"
#include "SettingsFileText.h"
#include "Support/TestOutputFolder.h"

#include "TavroSaga/Audio/TavroAudioSettingsPanel.h"

#include "Platform/Audio/SoundClass.h"
#include "Platform/Base/ProcessFlags.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tavro::saga::testing {
namespace {

// The audio settings over a file of the test's own, the run attended.
class AudioSettingsFile : public AudioTestWorld {
protected:
    AudioSettingsFile() {
        const std::string Test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        SettingsPath = tavro::test::testOutputPath("audio-" + Test + "/Config/TavroAudio.ini");
        std::filesystem::remove_all(std::filesystem::path(SettingsPath).parent_path());
        bWasUnattended = platform::ProcessFlags::isUnattended();
        platform::ProcessFlags::setUnattendedForTesting(false);
    }
    ~AudioSettingsFile() override {
        platform::ProcessFlags::setUnattendedForTesting(bWasUnattended);
        UseAudioSettingsFile("");
    }
    std::string SettingsPath;
    bool bWasUnattended = false;
};

TEST_F(AudioSettingsFile, LoadingReadsEachKeyCleansItAndWritesNothing) {
    const FTavroAudioSettings Defaults = LoadAudioSettings(SettingsPath);
    EXPECT_EQ(Defaults.Master, 0.8f);
    EXPECT_EQ(Defaults.Channels, (std::array<float, 4>{0.7f, 0.8f, 0.9f, 0.7f}));
    EXPECT_FALSE(Defaults.bMuted);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath));

    struct Case {
        const char* Text;
        float Master;
        std::array<float, 4> Channels;
        bool bMuted;
    };
    const Case Cases[] = {
        {"[Audio]\nMaster=2.5\nMusic=-0.3\n", 1.0f, {0.0f, 0.8f, 0.9f, 0.7f}, false},
        {"[Audio]\nEffects=inf\nAmbience=nan\n", 0.8f, {0.7f, 1.0f, 1.0f, 0.7f}, false},
        {"[audio]\ninterface=loud\nmuted=True\n", 0.8f, {0.7f, 0.8f, 0.9f, 0.0f}, true},
        {"[Audio]\nMuted=1\nMaster=0.25\n", 0.25f, {0.7f, 0.8f, 0.9f, 0.7f}, true},
        {"[Audio]\nMuted=no\n[Other]\nMaster=0.1\n", 0.8f, {0.7f, 0.8f, 0.9f, 0.7f}, false},
    };
    for (const Case& C : Cases) {
        WriteFile(SettingsPath, C.Text);
        const FTavroAudioSettings Read = LoadAudioSettings(SettingsPath);
        EXPECT_EQ(Read.Master, C.Master) << C.Text;
        EXPECT_EQ(Read.Channels, C.Channels) << C.Text;
        EXPECT_EQ(Read.bMuted, C.bMuted) << C.Text;
    }
}

TEST_F(AudioSettingsFile, SavingWritesItsKeysAndKeepsTheRest) {
    WriteFile(SettingsPath, "[Other]\nKeep=this\n");
    UseAudioSettingsFile(SettingsPath);
    ToggleAudioMute();
    const std::string Text = ReadFile(SettingsPath);
    EXPECT_NE(Text.find("[Other]\nKeep=this\n"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Master=0.800000012"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Effects=0.899999976"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Muted=True"), std::string::npos) << Text;
    StepMasterVolume();
    EXPECT_NE(ReadFile(SettingsPath).find("Master=0.75\n"), std::string::npos);
    // The file is read once: what it holds now comes back as it was written.
    EXPECT_EQ(LoadAudioSettings(SettingsPath).Master, 0.75f);
    EXPECT_TRUE(LoadAudioSettings(SettingsPath).bMuted);
}

TEST_F(AudioSettingsFile, AnUnattendedRunChangesTheSoundButWritesNothing) {
    UseAudioSettingsFile(SettingsPath);
    const auto Music = ChannelSoundClass(ETavroAudioChannel::Music);
    platform::ProcessFlags::setUnattendedForTesting(true);
    StepAudioChannelVolume(0);
    EXPECT_EQ(GetAudioSettings().Channels[0], 0.5f);
    EXPECT_FLOAT_EQ(Music->volume(), 0.8f * 0.5f);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath));
    ToggleAudioMute();
    EXPECT_EQ(Music->volume(), 0.0f);
}

TEST_F(AudioSettingsFile, StepsFallToTheQuarterBelowAndReturnToFull) {
    platform::ProcessFlags::setUnattendedForTesting(true);
    std::vector<std::string> Masters;
    for (int Press = 0; Press < 5; ++Press) {
        StepMasterVolume();
        Masters.push_back(GetMasterRowText());
    }
    EXPECT_EQ(Masters, (std::vector<std::string>{"Master  ·  75%", "Master  ·  50%", "Master  ·  25%",
                                                 "Master  ·  0%", "Master  ·  100%"}));
    EXPECT_EQ(NextAudioVolume(0.9f), 0.75f);
    EXPECT_EQ(NextAudioVolume(0.7f), 0.5f);
    EXPECT_EQ(NextAudioVolume(0.01f), 1.0f);
    // A channel beyond the four is answered and changes nothing.
    const FTavroAudioSettings Before = GetAudioSettings();
    EXPECT_TRUE(StepAudioChannelVolume(4));
    EXPECT_EQ(GetAudioSettings().Channels, Before.Channels);
    EXPECT_EQ(GetEffectiveChannelVolume(4), 0.0f);
}

TEST_F(AudioSettingsFile, TheRowsReadTheSettingsAtTheDefaults) {
    EXPECT_EQ(GetMuteRowText(), "SOUND · ON");
    EXPECT_EQ(GetMasterRowText(), "Master  ·  80%");
    EXPECT_EQ(AudioChannelRowText(0), "Music  ·  70%");
    EXPECT_EQ(AudioChannelRowText(1), "Ambience  ·  80%");
    EXPECT_EQ(AudioChannelRowText(2), "Effects  ·  90%");
    EXPECT_EQ(AudioChannelRowText(3), "Interface  ·  70%");
    GetAudioSettings().bMuted = true;
    EXPECT_EQ(GetMuteRowText(), "SOUND · OFF");
}

} // namespace
} // namespace tavro::saga::testing
