// What the player sounds like, heard through the mix it records with "-recordAudio": a level's
// sources as the builder made them, measured in the recorded file.
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Common/ScopedEnv.h"
#include "Common/SoundMeasure.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace SoundTest;

namespace
{
class PlayerAudioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        m_Bundle = MakeTempFolder("player_audio");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override
    {
        if (!m_Bundle.empty())
            DeleteTree(m_Bundle);
    }

    std::string DataFolder() const { return JoinPath(m_Bundle, "Data"); }
    std::string BuilderLog() const
    {
        const std::vector<unsigned char> log = ReadBytes(DataFolder() + ".log");
        return std::string(log.begin(), log.end());
    }
    std::string Documents() const { return PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")); }
    // A fixture beside the description (the builder finds "file" names there).
    void WriteFixture(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        ASSERT_TRUE(WriteBytes(JoinPath(m_Bundle, name), bytes));
    }

    std::string m_Bundle;
};

// One level: a 2D tone playing on awake, and a quitter.
std::string ToneLevel(int quitAtFrame)
{
    return R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["quit"] } },
  "levels": [ {
    "gameObjects": [
      { "name": "Quitter", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "quit", "quitAtFrame": )" +
           std::to_string(quitAtFrame) + R"( } } ] },
      { "name": "Ears", "components": [ { "class": "AudioListener" } ] },
      { "name": "Tone", "components": [ { "class": "AudioSource", "fields": { "m_audioClip": "tone", "Loop": true, "m_Volume": 0.5 } } ] }
    ],
    "assets": [
      { "class": "MonoScript", "id": "quit", "name": "QuitAtFrame",
        "fields": { "m_ClassName": "QuitAtFrame", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
      { "class": "AudioClip", "id": "tone", "name": "tone", "audio": { "file": "tone.wav", "3D": false } }
    ]
  } ]
})";
}
} // namespace

// The recorded file is the whole run's mix: a valid 16-bit stereo WAV holding the level's tone at
// its volume and pitch, for about as long as the run lasted.
TEST_F(PlayerAudioTest, RecordAudioWritesTheRunsMixIntoTheDocumentsFolder)
{
    WriteFixture("tone.wav", MakeToneWav(441.0, 0.8, 44100, 44100));
    ASSERT_TRUE(BuildDataFolderWithScripts(ToneLevel(40), DataFolder()));
    const auto start = std::chrono::steady_clock::now();
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "0", "-recordAudio", "mix.wav"});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    std::vector<float> mix;
    int rate = 0;
    ASSERT_TRUE(ReadStereo16Wav(ReadBytes(JoinPath(Documents(), "mix.wav")), mix, rate)) << run.output;
    EXPECT_EQ(rate, 44100);
    const size_t frames = mix.size() / 2;
    EXPECT_GT(frames, size_t(rate) / 20) << run.output;
    EXPECT_LT(double(frames) / rate, seconds + 0.5);
    // The tone from its first sound on, in both channels (2D, centred).
    const size_t first = FirstSoundFrame(mix, 0);
    ASSERT_LT(first, frames) << run.output;
    const size_t from = first + 1024, to = std::min(frames, from + 8192);
    ASSERT_GT(to, from + 2048);
    for (int channel : {0, 1})
    {
        EXPECT_NEAR(0.8 * 0.5 * 0.70710678 / std::sqrt(2.0), Rms(mix, channel, from, to), 0.004);
        EXPECT_NEAR(441.0, ZeroCrossingFrequency(mix, channel, rate, from, to), 1.5);
    }
}

namespace
{
// A level heard whole: a 3D Ogg tone 4 units ahead of the listener (logarithmic rolloff from 1:
// a quarter of its level), a WAV of 300 Hz and 5000 Hz behind a low-pass at 1000 Hz, a 700 Hz
// tone that a script filter halves, all for 1 s from the level's start, and a 1500 Hz tone that a
// script starts on the audio clock 1.5 s after frame 5.
const char* const kHeardLevel = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["scheduled", "halver"] } },
  "levels": [ {
    "gameObjects": [
      { "name": "Ears", "components": [ { "class": "AudioListener" } ] },
      { "name": "Far", "components": [ { "class": "Transform", "fields": { "m_LocalPosition": [0, 0, 4] } },
          { "class": "AudioSource", "fields": { "m_audioClip": "far", "MinDistance": 1, "MaxDistance": 500, "rolloffMode": 0 } } ] },
      { "name": "Filtered", "components": [ { "class": "AudioSource", "fields": { "m_audioClip": "twoTones" } },
          { "class": "AudioLowPassFilter", "fields": { "m_CutoffFrequency": 1000 } } ] },
      { "name": "Halved", "components": [ { "class": "AudioSource", "fields": { "m_audioClip": "halved" } },
          { "class": "MonoBehaviour", "fields": { "m_Script": "halver" } } ] },
      { "name": "Late", "components": [ { "class": "AudioSource", "fields": { "m_audioClip": "late", "m_PlayOnAwake": false } },
          { "class": "MonoBehaviour", "fields": { "m_Script": "scheduled", "scheduleAtFrame": 5, "delay": 1.5, "quitAfter": 0.5 } } ] }
    ],
    "assets": [
      { "class": "MonoScript", "id": "scheduled", "name": "ScheduledSound",
        "fields": { "m_ClassName": "ScheduledSound", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
      { "class": "MonoScript", "id": "halver", "name": "HalvedSound",
        "fields": { "m_ClassName": "HalvedSound", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
      { "class": "AudioClip", "id": "far", "name": "far", "audio": { "file": "far.ogg", "loadType": 1 } },
      { "class": "AudioClip", "id": "twoTones", "name": "twoTones", "audio": { "file": "twoTones.wav", "3D": false } },
      { "class": "AudioClip", "id": "halved", "name": "halved", "audio": { "file": "halved.wav", "3D": false } },
      { "class": "AudioClip", "id": "late", "name": "late", "audio": { "file": "late.wav", "3D": false, "loadType": 2 } }
    ]
  } ]
})";

double LoggedStart(const std::string& output)
{
    const std::string mark = "ScheduledSound: starting at ";
    const size_t at = output.find(mark);
    return at == std::string::npos ? -1.0 : std::strtod(output.c_str() + at + mark.size(), nullptr);
}
} // namespace

// The recorded mix holds each source as the engine is to play it: the distant tone at its rolloff
// gain, the low-passed file without its high tone, the filtered tone at half its level, and the
// scheduled tone starting on the very sample of the logged audio time.
TEST_F(PlayerAudioTest, TheHeardLevelSoundsAsItsSourcesAndFiltersSay)
{
    constexpr int kRate = 44100;
    WriteFixture("far.wav", MakeToneWav(441.0, 0.5, kRate, kRate));
    ASSERT_FALSE(EncodeWav(JoinPath(m_Bundle, "far.wav"), "ogg").empty());
    std::vector<double> two(kRate);
    for (int i = 0; i < kRate; ++i)
        two[size_t(i)] = 0.3 * std::sin(2.0 * kPi * 300.0 * i / kRate) + 0.3 * std::sin(2.0 * kPi * 5000.0 * i / kRate);
    WriteFixture("twoTones.wav", MakeMonoWav(two, kRate));
    WriteFixture("halved.wav", MakeToneWav(700.0, 0.5, kRate, kRate));
    std::vector<double> late(kRate / 2);
    for (size_t i = 0; i < late.size(); ++i)
        late[i] = 0.5 * std::cos(2.0 * kPi * 1500.0 * double(i) / kRate);
    WriteFixture("late.wav", MakeMonoWav(late, kRate));
    ASSERT_TRUE(BuildDataFolderWithScripts(kHeardLevel, DataFolder())) << BuilderLog();

    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "0", "-recordAudio", "heard.wav"});
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    const double start = LoggedStart(run.output);
    ASSERT_GT(start, 1.5) << run.output;
    std::vector<float> mix;
    int rate = 0;
    ASSERT_TRUE(ReadStereo16Wav(ReadBytes(JoinPath(Documents(), "heard.wav")), mix, rate)) << run.output;
    ASSERT_EQ(rate, kRate);
    const size_t frames = mix.size() / 2;
    const size_t first = FirstSoundFrame(mix, 0);
    ASSERT_LT(first + kRate, frames) << run.output;

    // While the level's sources play (a window of whole seconds' worth of periods).
    const size_t from = first + kRate / 10, to = first + kRate * 9 / 10;
    constexpr double kCentreGain = 0.70710678;
    EXPECT_NEAR(0.5 * 0.25 * kCentreGain, ToneAmplitude(mix, 0, kRate, 441.0, from, to), 0.006);
    EXPECT_NEAR(0.5 * 0.5 * kCentreGain, ToneAmplitude(mix, 0, kRate, 700.0, from, to), 0.004);
    const double low = ToneAmplitude(mix, 1, kRate, 300.0, from, to), high = ToneAmplitude(mix, 1, kRate, 5000.0, from, to);
    EXPECT_NEAR(0.3 * kCentreGain, low, 0.3 * kCentreGain * 0.1);
    EXPECT_LT(high, low * 0.1);

    // The scheduled tone: silence, then its first sample on the logged clock's frame.
    const size_t expected = size_t(start * kRate);
    ASSERT_LT(expected + kRate / 4, frames);
    std::vector<float> around(mix.begin() + long(expected - 4096) * 2, mix.begin() + long(expected + 4096) * 2);
    EXPECT_EQ(size_t(4096), FirstSoundFrame(around, 0, 1e-3f)) << "logged start " << start;
    EXPECT_NEAR(0.5 * kCentreGain, ToneAmplitude(mix, 0, kRate, 1500.0, expected, expected + kRate / 4), 0.004);
}

// On a machine where no output device opens (the ALSA driver, which complains loudly when it finds
// no card), the player says so in one line, prints nothing of the driver's own, and mixes as before.
TEST_F(PlayerAudioTest, WithoutAnOutputDeviceThePlayerSaysSoOnceAndStillMixes)
{
    WriteFixture("tone.wav", MakeToneWav(441.0, 0.8, 44100, 44100));
    ASSERT_TRUE(BuildDataFolderWithScripts(ToneLevel(30), DataFolder()));
    ScopedEnv alsa("ALSOFT_DRIVERS", "alsa");
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "0", "-recordAudio", "quiet.wav"});
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    const std::string line = "No audio output device could be opened: the sound is mixed but not heard";
    const size_t at = run.output.find(line);
    if (at == std::string::npos && run.output.find("ALSA") == std::string::npos)
        GTEST_SKIP() << "an ALSA device opened: this machine has sound";
    EXPECT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(line, at + 1), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("AL lib"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ALSA"), std::string::npos) << run.output;
    std::vector<float> mix;
    int rate = 0;
    ASSERT_TRUE(ReadStereo16Wav(ReadBytes(JoinPath(Documents(), "quiet.wav")), mix, rate)) << run.output;
    const size_t first = FirstSoundFrame(mix, 0);
    ASSERT_LT(first + 4096, mix.size() / 2) << run.output;
    EXPECT_NEAR(441.0, ZeroCrossingFrequency(mix, 0, rate, first + 512, first + 4096), 2.0);
}

// A name that is not a plain file name is refused with one error and the run goes on; no name at
// all ends the run before it starts.
TEST_F(PlayerAudioTest, RecordAudioTakesOnlyAPlainFileName)
{
    WriteFixture("tone.wav", MakeToneWav(441.0, 0.8, 44100, 44100));
    ASSERT_TRUE(BuildDataFolderWithScripts(ToneLevel(3), DataFolder()));
    PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "0", "-recordAudio", "../mix.wav"});
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("Audio recording refused: \"../mix.wav\" is not a plain file name inside the documents folder"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(IsRegularFile(JoinPath(m_Bundle, "xdg/mix.wav")));

    run = RunPlayerBinary(m_Bundle, {"-frames", "3", "-recordAudio"});
    EXPECT_EQ(run.exitStatus, 1) << run.output;
    EXPECT_NE(run.output.find("-recordAudio needs a file name, not ''"), std::string::npos) << run.output;
}
