/*
 * Checks how the audio settings are read from an ini file, changed and written back.
 * LoadAudioSettings parses a path and returns a separate value, while UseAudioSettingsFile picks
 * the file behind the process-wide settings that GetAudioSettings returns and the step and toggle
 * functions change. Comparing the two shows whether a change reached the disk. The settings, the
 * pending notices and the unattended flag are shared by the whole process, so the fixture restores
 * the flag, and its base class resets the settings after each test.
 */
#include "AudioTestWorld.h"
#include "SettingsFileText.h"
#include "Support/TestOutputFolder.h"

#include "TavroSaga/Audio/TavroAudioSettingsPanel.h"
#include "TavroSaga/Storage/TavroSettingsFile.h"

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
    // The path holds the test's name, so tests do not share a file. The Config folder is removed
    // first, because a file left by an earlier run would break the checks that start from defaults
    // or expect no file. The flag is saved before it is overwritten, for the destructor to put
    // back.
    AudioSettingsFile() {
        const std::string Test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        SettingsPath = tavro::test::testOutputPath("audio-" + Test + "/Config/TavroAudio.ini");
        std::filesystem::remove_all(std::filesystem::path(SettingsPath).parent_path());
        bWasUnattended = platform::ProcessFlags::isUnattended();
        platform::ProcessFlags::setUnattendedForTesting(false);
    }
    // Runs before the base destructor, so the path is changed before AudioTestWorld puts the
    // default settings back.
    ~AudioSettingsFile() override {
        platform::ProcessFlags::setUnattendedForTesting(bWasUnattended);
        UseAudioSettingsFile("");
    }
    std::string SettingsPath;
    bool bWasUnattended = false;
};

TEST_F(AudioSettingsFile, LoadingReadsEachKeyCleansItAndWritesNothing) {
    // The file does not exist yet: loading gives the defaults and must not create it.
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
    // Channels stand in the order Music, Ambience, Effects, Interface. Numbers are clamped to 0 to
    // 1, so 2.5 gives 1 and -0.3 gives 0; inf and nan both give 1, and a word such as "loud" gives
    // 0. Section and key names ignore case, and a Master under [Other] is not taken.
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

// Whatever a settings file holds, the values it holds that can be read take effect, the next change is
// written with every other line kept, and the player is told once which file had something unread.
TEST_F(AudioSettingsFile, EverySettingsFileKeepsWhatItCanAndTakesTheNextChange) {
    (void)TakeSettingsFileNotices();
    struct Case {
        const char* Name;
        std::string Text;
        float Master;
        std::array<float, 4> Channels;
        bool bMuted;
        bool bTold;
        std::uintmax_t Size = 0; // stretched to this many bytes when not 0
    };
    // UTF-16 with the low byte first: the mark FF FE, then each ASCII character followed by a zero
    // byte, so "[" becomes 5B 00.
    const std::string Utf16 = [] {
        std::string Bytes = "\xFF\xFE";
        for (const char C : std::string_view("[Audio]\nMaster=0.25\n")) {
            Bytes += C;
            Bytes += '\0';
        }
        return Bytes;
    }();
    // The binary text needs its length of 11 because it contains zero bytes, and its literal is
    // split because the E of ELF would otherwise be read as a hex digit of \x7F. Numbers too large
    // or too small are clamped without a notice: 1e400 gives 1, -1e400 and 1e-400 give 0. A
    // written -inf gives 1 instead, and "0.5db" gives its leading 0.5.
    const Case Cases[] = {
        {"foreign",
         "this line is no setting\n[Audio]\nMaster=0.25\nMuted=True\n",
         0.25f,
         {0.7f, 0.8f, 0.9f, 0.7f},
         true,
         true},
        {"utf16", Utf16, 0.25f, {0.7f, 0.8f, 0.9f, 0.7f}, false, false},
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01\0\0\xFF\xFE\x89",
                     11),
         0.8f,
         {0.7f, 0.8f, 0.9f, 0.7f},
         false,
         true},
        {"two-marks",
         "\xEF\xBB\xBF\xEF\xBB\xBF[Audio]\nMusic=0.5\n",
         0.8f,
         {0.5f, 0.8f, 0.9f, 0.7f},
         false,
         false},
        {"out-of-range",
         "[Audio]\nMaster=1e400\nMusic=-1\nAmbience=-1e400\nEffects=1e-400\nInterface=+0.5\n",
         1.0f,
         {0.0f, 0.0f, 0.0f, 0.5f},
         false,
         false},
        {"not-finite",
         "[Audio]\nMaster=nan\nMusic=inf\nAmbience=-inf\nEffects=0.5db\n",
         1.0f,
         {1.0f, 1.0f, 0.5f, 0.7f},
         false,
         false},
        {"missing", "[Audio]\n", 0.8f, {0.7f, 0.8f, 0.9f, 0.7f}, false, false},
        {"huge", "[Audio]\nMaster=0.25\n", 0.8f, {0.7f, 0.8f, 0.9f, 0.7f}, false, true, 100'000'000},
    };
    for (const Case& C : Cases) {
        const std::string Path =
            tavro::test::testOutputPath(std::string("audio-cases/") + C.Name + "/Config/TavroAudio.ini");
        WriteFile(Path, C.Text);
        // Growing the file fills it with zero bytes behind the text. At 100,000,000 bytes even the
        // Master=0.25 at its start is not taken, and the defaults stand.
        if (C.Size != 0) {
            std::filesystem::resize_file(Path, C.Size);
        }
        UseAudioSettingsFile(Path);
        // A reference to the live settings, so the loaded values must be compared before the step
        // below changes them.
        const FTavroAudioSettings& Read = GetAudioSettings();
        EXPECT_EQ(Read.Master, C.Master) << C.Name;
        EXPECT_EQ(Read.Channels, C.Channels) << C.Name;
        EXPECT_EQ(Read.bMuted, C.bMuted) << C.Name;
        const std::vector<std::string> Told = TakeSettingsFileNotices();
        EXPECT_EQ(Told,
                  C.bTold ? std::vector<std::string>{"Part of the settings file TavroAudio.ini could not be "
                                                     "read, so those settings keep their defaults."}
                          : std::vector<std::string>{})
            << C.Name;

        // Any change sets off a write; here Interface goes from 0.7 to 0.5 in the cases that leave
        // it at its default. The file is then parsed afresh and must equal the settings in memory.
        StepAudioChannelVolume(3);
        const FTavroAudioSettings Written = LoadAudioSettings(Path);
        EXPECT_EQ(Written.Channels, GetAudioSettings().Channels) << C.Name;
        EXPECT_EQ(Written.Master, GetAudioSettings().Master) << C.Name;
        EXPECT_EQ(Written.bMuted, GetAudioSettings().bMuted) << C.Name;
        if (C.Text.starts_with("this line")) {
            EXPECT_TRUE(ReadFile(Path).starts_with("this line is no setting\n[Audio]\n")) << ReadFile(Path);
        }
        // Told once a run, however often the file is read.
        EXPECT_TRUE(TakeSettingsFileNotices().empty()) << C.Name;
    }
}

TEST_F(AudioSettingsFile, SavingWritesItsKeysAndKeepsTheRest) {
    WriteFile(SettingsPath, "[Other]\nKeep=this\n");
    UseAudioSettingsFile(SettingsPath);
    // One toggle writes the untouched volumes too. They appear with nine significant digits,
    // enough to read a float back exactly: 0.8f is written as 0.800000012.
    ToggleAudioMute();
    const std::string Text = ReadFile(SettingsPath);
    EXPECT_NE(Text.find("[Other]\nKeep=this\n"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Master=0.800000012"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Effects=0.899999976"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Muted=True"), std::string::npos) << Text;
    // From 0.8 the step lands on 0.75, which a float holds exactly, so no further digits follow in
    // the file.
    StepMasterVolume();
    EXPECT_NE(ReadFile(SettingsPath).find("Master=0.75\n"), std::string::npos);
    // The file is read once: what it holds now comes back as it was written.
    EXPECT_EQ(LoadAudioSettings(SettingsPath).Master, 0.75f);
    EXPECT_TRUE(LoadAudioSettings(SettingsPath).bMuted);
}

TEST_F(AudioSettingsFile, AnUnattendedRunChangesTheSoundButWritesNothing) {
    UseAudioSettingsFile(SettingsPath);
    // Taken before the step, so the checks below show that an existing sound class follows the
    // settings.
    const auto Music = ChannelSoundClass(ETavroAudioChannel::Music);
    platform::ProcessFlags::setUnattendedForTesting(true);
    StepAudioChannelVolume(0);
    EXPECT_EQ(GetAudioSettings().Channels[0], 0.5f);
    // The class plays at master times channel: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Music->volume(), 0.8f * 0.5f);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath));
    ToggleAudioMute();
    EXPECT_EQ(Music->volume(), 0.0f);
}

TEST_F(AudioSettingsFile, StepsFallToTheQuarterBelowAndReturnToFull) {
    // Keeps the steps below from writing a settings file, as this test picks none of its own.
    platform::ProcessFlags::setUnattendedForTesting(true);
    std::vector<std::string> Masters;
    for (int Press = 0; Press < 5; ++Press) {
        StepMasterVolume();
        Masters.push_back(GetMasterRowText());
    }
    EXPECT_EQ(Masters, (std::vector<std::string>{"Master  ·  75%", "Master  ·  50%", "Master  ·  25%",
                                                 "Master  ·  0%", "Master  ·  100%"}));
    // A volume between quarters falls to the next one below: 0.9 to 0.75, 0.7 to 0.5. Close to
    // silence that no longer holds, and 0.01 goes straight to full instead of to 0.
    EXPECT_EQ(NextAudioVolume(0.9f), 0.75f);
    EXPECT_EQ(NextAudioVolume(0.7f), 0.5f);
    EXPECT_EQ(NextAudioVolume(0.01f), 1.0f);
    // A channel beyond the four is answered and changes nothing.
    const FTavroAudioSettings Before = GetAudioSettings();
    EXPECT_TRUE(StepAudioChannelVolume(4));
    EXPECT_EQ(GetAudioSettings().Channels, Before.Channels);
    EXPECT_EQ(GetEffectiveChannelVolume(4), 0.0f);
}

// The float nearest to 0.7 lies slightly below it, and the row must still read 70%.
TEST_F(AudioSettingsFile, TheRowsReadTheSettingsAtTheDefaults) {
    EXPECT_EQ(GetMuteRowText(), "SOUND · ON");
    EXPECT_EQ(GetMasterRowText(), "Master  ·  80%");
    EXPECT_EQ(AudioChannelRowText(0), "Music  ·  70%");
    EXPECT_EQ(AudioChannelRowText(1), "Ambience  ·  80%");
    EXPECT_EQ(AudioChannelRowText(2), "Effects  ·  90%");
    EXPECT_EQ(AudioChannelRowText(3), "Interface  ·  70%");
    // Set directly instead of through ToggleAudioMute, so nothing is saved; the row text reads the
    // live value.
    GetAudioSettings().bMuted = true;
    EXPECT_EQ(GetMuteRowText(), "SOUND · OFF");
}

} // namespace
} // namespace tavro::saga::testing
