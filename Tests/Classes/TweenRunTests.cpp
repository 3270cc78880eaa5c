// The tween library as the player runs it: a volume fade heard falling in the mix the player
// records with "-recordAudio".
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Common/SoundMeasure.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace SoundTest;

namespace
{
class TweenRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        m_Bundle = MakeTempFolder("tween_run");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override
    {
        if (!m_Bundle.empty())
            DeleteTree(m_Bundle);
    }

    std::string DataFolder() const { return JoinPath(m_Bundle, "Data"); }
    std::string Documents() const { return PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")); }

    std::string m_Bundle;
};

// A looping 2D tone at full volume, faded out over a second by the tween demo, which then plays a
// one-second beep at pitch 2 on an object without an audio source at 1.6 s, and quits at 3 s.
const char* const kSoundFade = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["demo"] } },
  "levels": [ {
    "gameObjects": [
      { "name": "Ears", "components": [ { "class": "AudioListener" } ] },
      { "name": "Tone", "components": [ { "class": "AudioSource", "fields": { "m_audioClip": "tone", "Loop": true, "m_Volume": 1 } } ] },
      { "name": "Beep" },
      { "name": "Demo", "components": [ { "class": "MonoBehaviour",
          "fields": { "m_Script": "demo", "mode": "sound", "soundName": "Tone", "fadeSeconds": 1, "quitAfterSeconds": 3, "beepClip": "beep", "beepAtSeconds": 1.6 } } ] }
    ],
    "assets": [
      { "class": "MonoScript", "id": "demo", "name": "TweenDemo",
        "fields": { "m_ClassName": "TweenDemo", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
      { "class": "AudioClip", "id": "tone", "name": "tone", "audio": { "file": "tone.wav", "3D": false } },
      { "class": "AudioClip", "id": "beep", "name": "beep", "audio": { "file": "beep.wav", "3D": false } }
    ]
  } ]
})";
} // namespace

// The mix's level in tenth-second windows falls from the tone's own to silence within the fade's
// second; then the beep sounds for half its length, an octave up.
TEST_F(TweenRunTest, AVolumeFadeFallsToSilenceAndAClipAtPitchTwoSoundsHalfItsLength)
{
    ASSERT_TRUE(WriteBytes(JoinPath(m_Bundle, "tone.wav"), MakeToneWav(441.0, 0.8, 44100, 44100)));
    ASSERT_TRUE(WriteBytes(JoinPath(m_Bundle, "beep.wav"), MakeToneWav(880.0, 0.8, 44100, 44100)));
    ASSERT_TRUE(BuildDataFolderWithScripts(kSoundFade, DataFolder()));
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "0", "-recordAudio", "mix.wav"});
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("TweenDemo: fading Tone out over 1 s"), std::string::npos) << run.output;
    std::vector<float> mix;
    int rate = 0;
    ASSERT_TRUE(ReadStereo16Wav(ReadBytes(JoinPath(Documents(), "mix.wav")), mix, rate)) << run.output;
    const size_t frames = mix.size() / 2, window = size_t(rate) / 10;
    const size_t first = FirstSoundFrame(mix, 0);
    ASSERT_LT(first + 15 * window, frames) << run.output;
    std::vector<double> levels;
    for (size_t at = first; at + window <= first + 15 * window; at += window)
        levels.push_back(Rms(mix, 0, at, at + window));
    std::string shown;
    for (double level : levels)
        shown += std::to_string(level) + " ";
    // Falling window by window (a little slack for the window that holds a frame boundary).
    for (size_t i = 1; i < 10; ++i)
        EXPECT_LE(levels[i], levels[i - 1] * 1.02 + 1e-4) << shown;
    EXPECT_GT(levels[0], 0.1) << shown;
    EXPECT_LT(levels[5], 0.75 * levels[0]) << shown;
    EXPECT_LT(levels[12], 0.01 * levels[0]) << shown;

    // The beep: the sound after the fade's silence, in 10 ms steps, from its first loud step to
    // its last.
    const size_t step = size_t(rate) / 100;
    size_t silent = first + 10 * window, beepFirst = 0, beepLast = 0;
    for (size_t at = silent; at + step <= frames; at += step)
        if (Rms(mix, 0, at, at + step) > 0.05)
        {
            if (beepFirst == 0)
                beepFirst = at;
            beepLast = at + step;
        }
    ASSERT_GT(beepFirst, 0u) << "no beep in the mix\n" << run.output;
    EXPECT_NEAR(double(beepLast - beepFirst) / rate, 0.5, 0.05) << run.output;
    EXPECT_NEAR(ZeroCrossingFrequency(mix, 0, rate, beepFirst + step, beepLast - step), 1760.0, 20.0);
    const size_t ended = run.output.find("TweenDemo: the clip's playback ended after ");
    ASSERT_NE(ended, std::string::npos) << run.output;
    EXPECT_NEAR(std::atof(run.output.c_str() + ended + std::strlen("TweenDemo: the clip's playback ended after ")), 0.5, 0.1) << run.output;
}

namespace
{
// The seen demo: a camera with its GUI layer, a sun, the path cube, the pulse cube and the
// spinner, and the demo script with a 1 × 1 black fade texture.
std::string SeenDemo()
{
    return std::string(R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["demo"] } },
  "levels": [ {
    "managers": { "RenderSettings": { "m_AmbientLight": [0.3, 0.3, 0.3, 1] } },
    "gameObjects": [
      { "name": "Camera", "components": [
        { "class": "Transform", "fields": { "m_LocalPosition": [0, 0, -7] } },
        { "class": "Camera", "fields": { "m_ClearFlags": 2, "m_BackGroundColor": [0.4, 0.6, 0.8, 1] } },
        { "class": "GUILayer" } ] },
      { "name": "Sun", "components": [
        { "class": "Transform", "fields": { "m_LocalRotation": [0.38268343, 0.38268343, -0.16507758, 0.82483807] } },
        { "class": "Light", "fields": { "m_Type": 1, "m_Color": [1, 1, 1, 1], "m_Intensity": 0.6 } } ] },
      { "name": "PathCube", "components": [
        { "class": "Transform", "fields": { "m_LocalPosition": [-2, -1, 0], "m_LocalScale": [0.7, 0.7, 0.7] } },
        { "class": "MeshFilter", "fields": { "m_Mesh": "#builtin:Cube.fbx" } },
        { "class": "MeshRenderer", "fields": { "m_Materials": ["red"] } } ] },
      { "name": "PulseCube", "components": [
        { "class": "Transform", "fields": { "m_LocalPosition": [1.6, 2, 1], "m_LocalScale": [0.6, 0.6, 0.6] } },
        { "class": "MeshFilter", "fields": { "m_Mesh": "#builtin:Cube.fbx" } },
        { "class": "MeshRenderer", "fields": { "m_Materials": ["yellow"] } } ] },
      { "name": "Spinner", "components": [
        { "class": "Transform", "fields": { "m_LocalPosition": [-1.6, 2, 1], "m_LocalScale": [0.5, 0.5, 0.5] } },
        { "class": "MeshFilter", "fields": { "m_Mesh": "#builtin:Cube.fbx" } },
        { "class": "MeshRenderer", "fields": { "m_Materials": ["green"] } } ] },
      { "name": "Demo", "components": [ { "class": "MonoBehaviour",
          "fields": { "m_Script": "demo", "fadeTexture": "black", "quitAfterSeconds": 100 } } ] }
    ],
    "assets": [
      { "class": "MonoScript", "id": "demo", "name": "TweenDemo",
        "fields": { "m_ClassName": "TweenDemo", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
      { "class": "Texture2D", "id": "black", "name": "Black", "image": { "file": ")") +
           VEZER_SOURCE_DIR + R"(/Tests/Classes/data/TweenFadeBlack.png" } },
      { "class": "Material", "id": "red", "name": "Red",
        "fields": { "m_Shader": "#shader:Diffuse", "m_SavedProperties": { "m_Colors": [[["_Color"], [0.9, 0.2, 0.15, 1]]] } } },
      { "class": "Material", "id": "yellow", "name": "Yellow",
        "fields": { "m_Shader": "#shader:Diffuse", "m_SavedProperties": { "m_Colors": [[["_Color"], [0.95, 0.85, 0.2, 1]]] } } },
      { "class": "Material", "id": "green", "name": "Green",
        "fields": { "m_Shader": "#shader:Diffuse", "m_SavedProperties": { "m_Colors": [[["_Color"], [0.2, 0.8, 0.3, 1]]] } } }
    ]
  } ]
})";
}

class TweenDemoTest : public TweenRunTest
{
protected:
    void SetUp() override
    {
        TweenRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(BuildDataFolderWithScripts(SeenDemo(), DataFolder()));
    }

    // The demo run up to frame + 1 with the frame's screenshot; its output in lastOutput.
    RgbImage Frame(int frame)
    {
        const std::string name = "tween" + std::to_string(frame) + ".png";
        const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", std::to_string(frame + 1), "-screenshot", std::to_string(frame), name});
        EXPECT_EQ(run.exitStatus, 0) << run.output;
        lastOutput = run.output;
        RgbImage image;
        EXPECT_TRUE(ReadPngAsRgb(JoinPath(Documents(), name), image)) << run.output;
        shots[frame] = JoinPath(Documents(), name);
        return image;
    }

    void ExpectReference(int frame, const RgbImage& image, const char* reference)
    {
        const std::string path = std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/" + reference;
        if (RewriteReferenceIfAsked(shots[frame], path))
            return;
        const ReferenceDifference difference = CompareWithReference(image, path, 6);
        ASSERT_TRUE(difference.compared) << "no reference image of the shot's size at " << path << " (VEZER_REWRITE_REFERENCE_IMAGES=1 writes it)";
        EXPECT_LE(difference.channelsOff, 12) << reference << ": channels off by more than 6 (worst " << difference.worst << ")";
    }

    std::string lastOutput;
    std::map<int, std::string> shots;
};

double MeanLevel(const RgbImage& image)
{
    double sum = 0.0;
    for (uint8_t channel : image.rgb)
        sum += channel;
    return image.rgb.empty() ? -1.0 : sum / double(image.rgb.size());
}
} // namespace

// Covered at the first frame, half uncovered at one second, clear with the cube along its path at
// two, still while paused, black at the end; the log counts the tweens at each step.
TEST_F(TweenDemoTest, TheScreenUncoversTheCubeFollowsItsPathPausesAndTheScreenFadesToBlack)
{
    const RgbImage covered = Frame(1);
    EXPECT_LT(MeanLevel(covered), 3.0) << "the fade texture covers the screen";
    ExpectReference(1, covered, "TweenCovered.png");

    const RgbImage half = Frame(30);
    const RgbImage clear = Frame(60);
    EXPECT_NEAR(MeanLevel(half), MeanLevel(clear) / 2.0, 12.0) << "half uncovered at one second";
    ExpectReference(30, half, "TweenHalfUncovered.png");
    ExpectReference(60, clear, "TweenPathCube.png");

    const RgbImage pausedFirst = Frame(70);
    const RgbImage pausedLater = Frame(80);
    EXPECT_EQ(pausedFirst.rgb, pausedLater.rgb) << "nothing moves while the tweens are paused";

    const RgbImage black = Frame(140);
    EXPECT_LT(MeanLevel(black), 3.0) << "faded to the cover";
    ExpectReference(140, black, "TweenFadedOut.png");
    EXPECT_TRUE(HasLinesInOrder(lastOutput, {
        "TweenDemo: started: 5 tweens, 1 on the path cube, 1 turning and 1 pulsing the pulse cube, 1 on the spinner",
        "TweenDemo: stopped the spinner: 4 tweens, 1 on the path cube, 1 turning and 1 pulsing the pulse cube, 0 on the spinner",
        "TweenDemo: paused: 3 tweens, 1 on the path cube, 1 turning and 1 pulsing the pulse cube, 0 on the spinner",
        "TweenDemo: resumed: 3 tweens, 1 on the path cube, 1 turning and 1 pulsing the pulse cube, 0 on the spinner",
        "TweenDemo: stopped the pulse cube's turn: 2 tweens, 1 on the path cube, 0 turning and 1 pulsing the pulse cube, 0 on the spinner",
        "TweenDemo: fading to the cover: 3 tweens, 1 on the path cube, 0 turning and 1 pulsing the pulse cube, 0 on the spinner"}))
        << lastOutput;
}

// Several screenshots in one run, given out of frame order and one frame twice: each file is
// written, one shot a frame: the second of frame 1 is taken a frame later, and frame 60 is the
// picture a run of its own takes.
TEST_F(TweenDemoTest, OneRunTakesEveryScreenshotItIsGivenInFrameOrder)
{
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "61", "-screenshot", "60", "late.png", "-screenshot", "1", "first.png",
                                                     "-screenshot", "1", "second.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    RgbImage first, second, late;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(Documents(), "first.png"), first)) << run.output;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(Documents(), "second.png"), second)) << run.output;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(Documents(), "late.png"), late)) << run.output;
    EXPECT_LT(MeanLevel(first), 3.0) << "frame 1: the fade texture covers the screen";
    // The screen uncovers on the real clock, so the second shot's frame shows a little more of it.
    EXPECT_GE(MeanLevel(second), MeanLevel(first)) << "the second shot of frame 1 waits for the first";
    EXPECT_LT(MeanLevel(second), MeanLevel(late) / 2.0) << "...by one frame, not till the end";
    EXPECT_EQ(late.rgb, Frame(60).rgb) << "frame 60 as a run of its own takes it";
}
