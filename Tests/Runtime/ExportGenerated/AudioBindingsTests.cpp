// Audio from scripts, heard on the loopback output: the source members the game uses with their
// clamps and refusals, a clip read from a script's reader, and a script filter that halves its
// source or throws (and so passes the audio through).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Common/LoopbackAudio.h"
#include "Common/SoundMeasure.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "ScriptDeviceTestSupport.h"

using namespace SoundTest;

namespace
{
// Each test has a script method do the work and return its findings as one string, which is
// compared whole, while console text lands in a log that is searched for the refusals. Sound is
// checked by rendering the loopback output and measuring it. The fixture wraps the audio system
// inside the script host's lifetime: it starts after the host and ends before it.
class ScriptAudioTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_Audio = std::make_unique<LoopbackAudio>();
        m_Audio->Wake();
    }
    void TearDown() override
    {
        std::string log;
        // Runs while both the script host and the audio system still exist, since it is itself a
        // script call.
        Call("Clear()", log);
        m_Audio.reset();
        ScriptHostTest::TearDown();
    }
    static std::string Call(const char* method, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.AudioCalls:") + method, nullptr, log);
    }

    // Held by pointer so that TearDown can end it before the host; a plain member would outlive
    // ScriptHostTest::TearDown.
    std::unique_ptr<LoopbackAudio> m_Audio;
};
} // namespace

TEST_F(ScriptAudioTest, SourceMembersKeepTheirValuesAndRefuseWhatTheyMust)
{
    std::string log;
    EXPECT_EQ(Call("SourceMembers()", log),
              "0.5,22050,1,44100,True;True,1,1;True,1,0.5,True,False;True,False,0;360,0,Linear;0.5,False,True;1024,4;True;"
              "NullReferenceException|Object reference not set to an instance of an object.;NullReferenceException|")
        << log;
    // The setters refuse these values with a message and no exception, so only the log shows the
    // refusal.
    EXPECT_NE(log.find("Attempt to set pitch to infinite value from script ignored!"), std::string::npos) << log;
    EXPECT_NE(log.find("Attempt to set pitch to NaN value from script ignored!"), std::string::npos) << log;
    EXPECT_NE(log.find("minVolume is not supported anymore. Use min-, maxDistance and rolloffMode instead."), std::string::npos) << log;
}

TEST_F(ScriptAudioTest, ZoneAndFilterPropertiesReadBackAsScriptsSeeThem)
{
    std::string log;
    EXPECT_EQ(Call("ZoneAndFilterMembers()", log),
              "Generic,-1000,1.49,10,15;0,0,1000,-10000,20;Room,-1000,0.4;250,0,3;0,25;1200,2,3,0.25;User,10,-6000,0.17,-1000;"
              "NullReferenceException|")
        << log;
}

TEST_F(ScriptAudioTest, ReaderClipIsHeardAsTheScriptWritesIt)
{
    std::string log;
    EXPECT_EQ(Call("PlayReaderClip()", log), "4,True") << log;
    const std::vector<float> out = m_Audio->Render(16384);
    EXPECT_NEAR(1000.0, ZeroCrossingFrequency(out, 0, 44100, 2048), 1.0);
    // Dividing by the square root of 2 turns a sine's peak into its RMS: 0.5 * 0.7071 / 1.4142 =
    // 0.25.
    EXPECT_NEAR(0.5 * 0.70710678 / std::sqrt(2.0), Rms(out, 0, 2048), 0.003);
}

TEST_F(ScriptAudioTest, ScriptFilterHalvesItsSourceAndAThrowingOnePassesItThrough)
{
    double levels[2] = {};
    const char* scripts[2] = {"ThrowingAudioFilter", "HalvingAudioFilter"};
    // The throwing filter goes first because its level, about 0.4, is the unfiltered reference;
    // the halving one must then give about 0.2.
    for (int i = 0; i < 2; ++i)
    {
        GameObject& holder = NewGameObject(scripts[i]);
        AudioClip* clip = static_cast<AudioClip*>(CreateObjectOfClass(kClassAudioClip, 0, kMemAudio, kCreateObjectDefault));
        const std::vector<unsigned char> file = MakeToneWav(441.0, 0.8, 44100, 88200);
        clip->Set3D(false);
        clip->SetAudioData(file.data(), file.size());
        clip->AwakeAfterLoad(kDefaultAwakeFromLoad);
        auto* source = static_cast<AudioSource*>(AddComponentToGameObject(holder, kClassAudioSource));
        source->SetClip(clip);
        AddScript(holder, Script(scripts[i]));
        source->Play();
        levels[i] = Rms(m_Audio->Render(8192), 0, 4096);
        // Stopped before the clip goes, and so that the next round measures its own source alone.
        source->Stop(true);
        DestroyObjectNow(clip);
    }
    EXPECT_NEAR(0.8 * 0.70710678 / std::sqrt(2.0), levels[0], 0.004) << "a throwing filter passes the block through";
    EXPECT_NEAR(levels[0] * 0.5, levels[1], 0.003);
}
