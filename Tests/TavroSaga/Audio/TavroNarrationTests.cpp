/*
 * Checks narration from its names and settings file to the samples that are mixed. A name is made
 * plain, turned into an asset path and looked up in the registry; one narration at a time then
 * plays, under a volume and an on/off switch that are saved to the settings file. The fixture
 * gives each test a settings file of its own and two registered recordings. Answers about a
 * recording are cached, so a recording must be registered before the first question about it.
 */
#include "AudioTestWorld.h"
#include "SettingsFileText.h"
#include "Support/TestOutputFolder.h"

#include "TavroSaga/Audio/TavroNarrationRecordings.h"
#include "TavroSaga/Audio/TavroNarrationSettings.h"

#include "Platform/Audio/WavFile.h"

#include "Platform/Base/ProcessFlags.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tavro::saga::testing {
namespace {

// Narration over a settings file of the test's own, with two short recordings registered.
class Narration : public AudioTestWorld {
protected:
    // The order matters: a file left by an earlier run is removed before the settings are pointed
    // at its path, so that the test starts from the defaults. The unattended flag is cleared
    // because unattended runs save nothing, and several tests read the file back.
    Narration() {
        // One file per test: ctest runs the tests side by side.
        const std::string Test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        SettingsPath = tavro::test::testOutputPath("narration-" + Test + "/Config/TavroNarration.ini");
        std::filesystem::remove(SettingsPath);
        UseNarrationSettingsFile(SettingsPath);
        bWasUnattended = platform::ProcessFlags::isUnattended();
        platform::ProcessFlags::setUnattendedForTesting(false);
        Register("narration_test_one", 0.5);
        Register("narration_test_two", 0.5);
    }
    ~Narration() override {
        // The flag belongs to the process, so later tests in it must find the value from before.
        platform::ProcessFlags::setUnattendedForTesting(bWasUnattended);
        UseNarrationSettingsFile("");
    }

    // Adds a recording whose samples are all 0.2, which makes mixed values easy to predict: at a
    // volume of 0.25 the first sample is 0.05. It goes in under NarrationAssetPath, the path by
    // which the narration functions look a name up.
    static void Register(const std::string& Name, double Seconds) {
        platform::Sound Speech;
        Speech.name = Name;
        Speech.samples.assign(static_cast<std::size_t>(Seconds * platform::kMixRate), 0.2f);
        platform::assetRegistry().add(
            NarrationAssetPath(Name),
            std::make_shared<const platform::SoundSource>(std::make_shared<const platform::Sound>(Speech)));
    }

    std::string SettingsPath;
    // The flag as it was before the constructor cleared it.
    bool bWasUnattended = false;
};

TEST(NarrationNames, OnlyPlainNamesAreMade) {
    // A hyphen, a space and a colon each become an underscore, while the case of letters stays.
    EXPECT_EQ(MakeNarrationAssetName("quote", "greek-fire 2"), "quote_greek_fire_2");
    EXPECT_EQ(MakeNarrationAssetName("atlaspage", "unit:U003"), "atlaspage_unit_U003");
    EXPECT_TRUE(IsNarrationAssetName("quote_greek_fire_2"));
    // Anything that could leave the narration folder or break the asset path is refused: dots,
    // slashes and spaces, and also bytes outside ASCII and the empty name.
    for (std::string_view Name : {"", "../quote", "quote.x", "quote x", "quote/y", "quot\xc3\xa9"}) {
        EXPECT_FALSE(IsNarrationAssetName(Name)) << Name;
    }
    EXPECT_EQ(NarrationAssetPath("quote_a"), "/Game/Licensed/Audio/Narration/quote_a.quote_a");
}

TEST_F(Narration, OnlyOnePlaysAndAnEmptyNameLeavesSilence) {
    ASSERT_TRUE(StartNarration("narration_test_one", "One."));
    EXPECT_TRUE(IsNarrationSpeaking());
    ASSERT_TRUE(StartNarration("narration_test_two", "Two."));
    EXPECT_EQ(CountOf(platform::AudioEventKind::Stop, "narration_test_one"), 1u);
    const auto& Events = Device->events();
    // The last two events are the stop of the first narration and the start of the second, so the
    // two never overlap.
    EXPECT_EQ(Events[Events.size() - 2].kind, platform::AudioEventKind::Stop) << "the first stops first";
    EXPECT_EQ(Events.back().sound, "narration_test_two");
    // An empty name answers false but still ends what is playing.
    EXPECT_FALSE(StartNarration("", "Nothing."));
    EXPECT_FALSE(IsNarrationSpeaking());
    EXPECT_EQ(CountOf(platform::AudioEventKind::Stop, "narration_test_two"), 1u);
    EXPECT_FALSE(StartNarration("no_such_narration", ""));
}

TEST_F(Narration, PauseAndResumeSayWhetherTheyChangedAnything) {
    EXPECT_FALSE(PauseNarration()) << "nothing plays";
    EXPECT_FALSE(ResumeNarration()) << "nothing is paused";
    ASSERT_TRUE(StartNarration("narration_test_one", ""));
    EXPECT_FALSE(ResumeNarration());
    EXPECT_TRUE(PauseNarration());
    // The answer tells that the narration is paused after the call; the single Pause event below
    // shows that the second call sends nothing to the device.
    EXPECT_TRUE(PauseNarration()) << "a second pause answers true again";
    EXPECT_TRUE(IsNarrationPaused());
    EXPECT_EQ(CountOf(platform::AudioEventKind::Pause, "narration_test_one"), 1u);
    EXPECT_TRUE(ResumeNarration());
    EXPECT_FALSE(IsNarrationPaused());
    // The recording lasts half a second, and this mix runs past its end.
    Mix(48000);
    EXPECT_FALSE(IsNarrationSpeaking()) << "finished by itself";
}

TEST_F(Narration, VolumesAreCleanedAndReachAPlayingNarration) {
    ASSERT_TRUE(StartNarration("narration_test_one", ""));
    struct Case {
        float Given;
        float Stored;
    };
    // Not-a-number falls back to full volume, and other values are held to 0..1. The case 0.25
    // must come last, because the mixed samples and the saved file are checked against it below.
    for (const Case& C :
         {Case{std::nanf(""), 1.0f}, Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.25f, 0.25f}}) {
        SetNarrationVolume(C.Given);
        EXPECT_EQ(GetNarrationVolume(), C.Stored) << C.Given;
    }
    EXPECT_NEAR(Mix(1)[0], 0.2f * 0.25f, 1e-6);
    GetAudioSettings().bMuted = true;
    ApplyAudioChannelVolumes();
    EXPECT_NEAR(Mix(1)[0], 0.2f * 0.25f, 1e-6) << "outside the channels, mute does not reach it";
    EXPECT_EQ(LoadNarrationSettings(SettingsPath).Volume, 0.25f);
}

TEST_F(Narration, SwitchingOffWhilePausedStopsAndSaves) {
    // Written after the fixture chose the path, so the save below has to merge with what is on
    // disk at that moment.
    WriteFile(SettingsPath, "[Other]\nKey=Kept\n");
    ASSERT_TRUE(StartNarration("narration_test_one", ""));
    ASSERT_TRUE(PauseNarration());
    SetNarrationEnabled(false);
    EXPECT_FALSE(IsNarrationSpeaking());
    EXPECT_FALSE(IsNarrationPaused());
    EXPECT_EQ(CountOf(platform::AudioEventKind::Stop, "narration_test_one"), 1u);
    // While narration is off, a registered recording counts as unavailable and does not start.
    EXPECT_FALSE(StartNarration("narration_test_one", ""));
    EXPECT_FALSE(IsNarrationAvailable("narration_test_one"));
    EXPECT_FALSE(PauseNarration());
    const std::string Saved = ReadFile(SettingsPath);
    EXPECT_NE(Saved.find("[Other]\nKey=Kept\n"), std::string::npos) << Saved;
    // Both keys are saved though only one was changed, so the volume appears with its default of
    // 1.
    EXPECT_NE(Saved.find("[Narration]\nEnabled=False\nVolume=1\n"), std::string::npos) << Saved;
    EXPECT_FALSE(LoadNarrationSettings(SettingsPath).bEnabled);
    SetNarrationEnabled(true);
    // Switching on makes the recording available again at once, with no new registration.
    EXPECT_TRUE(IsNarrationAvailable("narration_test_one"));
}

TEST_F(Narration, TheFileReadsWithItsDefaults) {
    struct Case {
        const char* Text;
        bool bEnabled;
        float Volume;
    };
    // Section and key names are read whatever their case, and keys under another section are
    // ignored. Text that is no number leaves the default, a number out of range goes to the nearer
    // end, and this holds for numbers too large for a float: 1e400 gives 1 and -1e400 gives 0.
    // Byte order marks at the start are skipped, even two of them, and a stray line does not spoil
    // the lines after it.
    const Case Cases[] = {
        {"", true, 1.0f},
        {"[Narration]\nVolume=abc\n", true, 1.0f},
        {"[narration]\nenabled=false\nvolume=0.5\n", false, 0.5f},
        {"[Narration]\nEnabled=0\nVolume=7\n", false, 1.0f},
        {"[Narration]\nVolume=-3\n", true, 0.0f},
        {"[Narration]\nVolume=nan\n", true, 1.0f},
        {"[Other]\nVolume=0.1\n", true, 1.0f},
        {"not an ini line\n", true, 1.0f},
        {"not an ini line\n[Narration]\nEnabled=No\nVolume=0.25\n", false, 0.25f},
        {"\xEF\xBB\xBF\xEF\xBB\xBF[Narration]\nVolume=0.5\n", true, 0.5f},
        {"[Narration]\nVolume=1e400\n", true, 1.0f},
        {"[Narration]\nVolume=-1e400\n", true, 0.0f},
        {"[Narration]\nVolume=-1\n", true, 0.0f},
    };
    for (const Case& C : Cases) {
        WriteFile(SettingsPath, C.Text);
        const FTavroNarrationSettings Read = LoadNarrationSettings(SettingsPath);
        EXPECT_EQ(Read.bEnabled, C.bEnabled) << C.Text;
        EXPECT_EQ(Read.Volume, C.Volume) << C.Text;
    }
    std::filesystem::remove(SettingsPath);
    // A missing file reads like an empty one.
    EXPECT_TRUE(LoadNarrationSettings(SettingsPath).bEnabled);
}

TEST_F(Narration, UnattendedRunsWriteNothingAndALineThatIsNoSettingStays) {
    platform::ProcessFlags::setUnattendedForTesting(true);
    SetNarrationVolume(0.5f);
    // The setting changes in memory alone; the file is not even created.
    EXPECT_EQ(GetNarrationVolume(), 0.5f) << "changed for the process";
    EXPECT_FALSE(std::filesystem::exists(SettingsPath));

    platform::ProcessFlags::setUnattendedForTesting(false);
    WriteFile(SettingsPath, "[Narration]\nthis line is no setting\n");
    SetNarrationEnabled(false);
    SetNarrationVolume(0.3f);
    // The second save replaces the lines of the first, so each key stands once. The keys go
    // directly under the section's header, and the unknown line keeps its place after them.
    EXPECT_EQ(ReadFile(SettingsPath), "[Narration]\nEnabled=False\nVolume=0.3\nthis line is no setting\n");
    const FTavroNarrationSettings Read = LoadNarrationSettings(SettingsPath);
    EXPECT_FALSE(Read.bEnabled);
    EXPECT_EQ(Read.Volume, 0.3f);
    SetNarrationEnabled(true);
}

TEST_F(Narration, ExistenceAndDurationAreCachedFromTheFirstAnswer) {
    // This first question finds nothing and fixes the answer, so the registration that follows
    // comes too late for this name.
    EXPECT_EQ(GetNarrationDuration("narration_test_late"), 0.0f);
    EXPECT_FALSE(NarrationAssetExists("narration_test_late"));
    Register("narration_test_late", 1.0);
    EXPECT_EQ(GetNarrationDuration("narration_test_late"), 0.0f) << "the cached answer stands";
    EXPECT_FALSE(IsNarrationAvailable("narration_test_late"));
    EXPECT_FLOAT_EQ(GetNarrationDuration("narration_test_one"), 0.5f);
    EXPECT_FALSE(IsNarrationAvailable(""));

    // A registered sound under a name that is no plain name is never looked up.
    Register("odd.name", 0.5);
    // The name fails the plain-name check, so the recording is not found although it is in the
    // registry.
    EXPECT_FALSE(NarrationAssetExists("odd.name"));
    EXPECT_FALSE(StartNarration("odd.name", ""));
}

TEST_F(Narration, TheBuildsRecordingsAnswerUnderTheirNames) {
    const std::string Folder = tavro::test::testOutputPath("narration-recordings");
    // Files from an earlier run would change the count of registered recordings below.
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    platform::Sound Speech;
    Speech.sampleRate = 22050;
    Speech.samples.assign(22050, 0.25f);
    const std::vector<std::uint8_t> Wav = platform::encodeWav(Speech);
    // Three valid files to begin with: one good, one whose name holds a space, and one that is
    // overwritten next with a header and no sound.
    for (const char* File : {"recorded_quote.wav", "odd name.wav", "spoilt_quote.wav"}) {
        std::ofstream(Folder + "/" + File, std::ios::binary)
            .write(reinterpret_cast<const char*>(Wav.data()), static_cast<std::streamsize>(Wav.size()));
    }
    WriteFile(Folder + "/spoilt_quote.wav", "RIFF....WAVE");
    WriteFile(Folder + "/notes.txt", "not a sound");

    // The two are recorded_quote and spoilt_quote. The name with a space and the text file are
    // passed over, while the broken file still counts: its content shows up as a failure only when
    // it is started.
    EXPECT_EQ(RegisterNarrationRecordings(platform::assetRegistry(), Folder), 2u);
    EXPECT_EQ(RegisterNarrationRecordings(platform::assetRegistry(), Folder + "/missing"), 0u);
    EXPECT_TRUE(IsNarrationAvailable("recorded_quote"));
    // 22050 samples at 22050 a second last one second.
    EXPECT_FLOAT_EQ(GetNarrationDuration("recorded_quote"), 1.0f);
    EXPECT_TRUE(StartNarration("recorded_quote", ""));
    // The tolerance is wider than in the other tests because these samples have been through WAV
    // encoding and back.
    EXPECT_NEAR(Mix(1)[0], 0.25f, 1e-4);
    EXPECT_FALSE(StartNarration("spoilt_quote", "")) << "a file that does not read plays as silence";
    EXPECT_FALSE(IsNarrationSpeaking());
}

} // namespace
} // namespace tavro::saga::testing
