// What the player sounds like, heard through the mix it records with "-recordAudio": a level's
// sources as the builder made them, measured in the recorded file.
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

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
