// What the player sounds like, heard through the mix it records with "-recordAudio": a level's
// sources as the builder made them, measured in the recorded file.
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Common/CaptureFileDevice.h"
#include "Common/LoopbackServer.h"
#include "Common/ScopedEnv.h"
#include "Common/SoundMeasure.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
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

namespace
{
// A level heard with sounds from outside: a 660 Hz WAV tone and an 880 Hz MP3 tone, each 3 s,
// streamed in real time from the test's server while they download, and the microphone's
// recording from a capture device whose input is a 440 Hz tone.
std::string WebLevel(const std::string& wavUrl, const std::string& mp3Url)
{
    return R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["web"] } },
  "levels": [ {
    "gameObjects": [
      { "name": "Ears", "components": [ { "class": "AudioListener" } ] },
      { "name": "Wav", "components": [ { "class": "AudioSource", "fields": { "m_PlayOnAwake": false } },
          { "class": "MonoBehaviour", "fields": { "m_Script": "web", "url": ")" + wavUrl + R"(" } } ] },
      { "name": "Mp3", "components": [ { "class": "AudioSource", "fields": { "m_PlayOnAwake": false } },
          { "class": "MonoBehaviour", "fields": { "m_Script": "web", "url": ")" + mp3Url + R"(" } } ] },
      { "name": "Microphone", "components": [ { "class": "AudioSource", "fields": { "m_PlayOnAwake": false } },
          { "class": "MonoBehaviour", "fields": { "m_Script": "web", "url": "", "seconds": 3, "quits": true, "quitAfter": 5.5 } } ] }
    ],
    "assets": [
      { "class": "MonoScript", "id": "web", "name": "WebSound",
        "fields": { "m_ClassName": "WebSound", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } }
    ]
  } ]
})";
}

// The audio time the script logged for the start of what it names, -1 when it did not.
double LoggedPlayStart(const std::string& output, const std::string& what)
{
    const std::string mark = "WebSound: playing " + what + " at ";
    const size_t at = output.find(mark);
    return at == std::string::npos ? -1.0 : std::strtod(output.c_str() + at + mark.size(), nullptr);
}

// Of the tenths of a second in [from, from + seconds), how many hold the tone at half its level or more.
int TenthsHeard(const std::vector<float>& mix, int rate, double frequency, double level, size_t from, double seconds)
{
    int heard = 0;
    const size_t tenth = size_t(rate / 10);
    for (int i = 0; i < int(seconds * 10 + 0.5); ++i)
        if (ToneAmplitude(mix, 0, rate, frequency, from + size_t(i) * tenth, from + size_t(i + 1) * tenth) >= level / 2)
            ++heard;
    return heard;
}
} // namespace

// Web clips stream while they download at about real time: the mix holds each 3 s tone for its
// whole length, not only the bytes there when it started. The microphone clip, recorded from a
// real capture device (ALSA's file plugin reading a raw 440 Hz tone), plays back its tone.
TEST_F(PlayerAudioTest, WebClipsStreamWhileTheyDownloadAndTheMicrophoneRecordsTheDevice)
{
    constexpr int kRate = 44100;
    constexpr double kLevel = 0.3;
    LoopbackServer server;
    ASSERT_TRUE(server.IsRunning()) << "the loopback server (python3, openssl) did not start";
    const std::string wav = server.Folder() + "/web660.wav", mp3Source = server.Folder() + "/web880.wav";
    ASSERT_TRUE(WriteBytes(wav, MakeToneWav(660.0, kLevel, kRate, kRate * 3)));
    ASSERT_TRUE(WriteBytes(mp3Source, MakeToneWav(880.0, kLevel, kRate, kRate * 3)));
    const std::string mp3 = EncodeWav(mp3Source, "mp3");
    ASSERT_FALSE(mp3.empty()) << "lame failed";
    // Each 3 s file sent over 2.4 s, a piece every 50 ms.
    const std::string wavUrl = server.Http("/paced/web660.wav?seconds=2.4"), mp3Url = server.Http("/paced/web880.mp3?seconds=2.4");

    const std::string device = JoinPath(m_Bundle, "capture");
    ASSERT_TRUE(MakeDirectories(device));
    ASSERT_TRUE(WriteBytes(JoinPath(device, "tone.raw"), CaptureFileDevice::MakeRawTone(440.0, 12000, kRate, kRate * 10)));
    ASSERT_TRUE(CaptureFileDevice::Write(device, JoinPath(device, "tone.raw")));
    ASSERT_TRUE(BuildDataFolderWithScripts(WebLevel(wavUrl, mp3Url), DataFolder())) << BuilderLog();

    // The player inherits the device's variables (they replace the test's sound driver choice).
    std::vector<std::unique_ptr<ScopedEnv>> variables;
    for (const std::string& variable : CaptureFileDevice::EnvironmentKeepingHome(device))
    {
        const size_t equals = variable.find('=');
        variables.push_back(std::make_unique<ScopedEnv>(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str()));
    }
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "0", "-recordAudio", "web.wav"});
    for (const std::string& file : {wav, mp3Source, mp3})
        std::remove(file.c_str());
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    std::vector<float> mix;
    int rate = 0;
    ASSERT_TRUE(ReadStereo16Wav(ReadBytes(JoinPath(Documents(), "web.wav")), mix, rate)) << run.output;
    ASSERT_EQ(rate, kRate);
    const size_t frames = mix.size() / 2;

    constexpr double kCentreGain = 0.70710678;
    for (const auto& [url, frequency] : {std::pair<std::string, double>{wavUrl, 660.0}, {mp3Url, 880.0}})
    {
        SCOPED_TRACE(url);
        const double start = LoggedPlayStart(run.output, url);
        ASSERT_GE(start, 0.0) << run.output;
        const size_t from = size_t(start * kRate);
        ASSERT_LT(from + size_t(kRate) * 3, frames) << run.output;
        const int heard = TenthsHeard(mix, kRate, frequency, kLevel * kCentreGain, from, 3.0);
        const int after = TenthsHeard(mix, kRate, frequency, kLevel * kCentreGain, from + size_t(kRate) * 32 / 10,
                                      std::min(1.0, double(frames - from) / kRate - 3.2));
        std::printf("heard %.0f Hz from %s: %d of 30 tenths of its 3 s, %d in the second after\n", frequency, url.c_str(), heard, after);
        EXPECT_GE(heard, 27);
        EXPECT_EQ(after, 0);
        EXPECT_NEAR(kLevel * kCentreGain, ToneAmplitude(mix, 0, kRate, frequency, from + kRate, from + 2 * kRate), 0.03);
    }

    const double micStart = LoggedPlayStart(run.output, "the microphone");
    ASSERT_GE(micStart, 0.0) << run.output;
    const size_t micFrom = size_t(micStart * kRate) + kRate / 10;
    ASSERT_LT(micFrom + kRate, frames) << run.output;
    const double micLevel = ToneAmplitude(mix, 0, kRate, 440.0, micFrom, micFrom + kRate);
    std::printf("heard the microphone's 440 Hz at %.4f (the device's tone %.4f at the centre)\n", micLevel, 12000.0 / 32768.0 * kCentreGain);
    EXPECT_NEAR(12000.0 / 32768.0 * kCentreGain, micLevel, 0.02);
}
