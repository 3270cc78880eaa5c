/*
 * Plays generated tones through the loopback output and checks the floats it hands back against
 * values worked out by hand. A tone is built as WAV bytes in memory, opened as a sound, played on
 * a channel and pulled out by RenderLoopback, whose result the measuring helpers reduce to a
 * pitch, a level or a first audible frame. Time moves on only as frames are rendered here, so
 * settings made before a render hold from its first frame. The listener test stands outside the
 * fixture because it must prepare memory before the system exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Common/SoundMeasure.h"
#include "External/Sound/ChannelGroup.h"
#include "External/Sound/DSP.h"
#include "External/Sound/Sound.h"
#include "External/Sound/System.h"

using namespace SoundKit;
using namespace SoundTest;

namespace
{
class SoundKitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(kOK, System_Create(&system));
        ASSERT_EQ(kOK, system->setOutput(kOutputLoopback));
        ASSERT_EQ(kOK, system->init(32, kInitNormal, nullptr));
    }
    void TearDown() override { system->release(); }

    // Callers pass a temporary vector that is gone before the sound plays, so the tests also rely
    // on the sound not needing those bytes after createSound.
    Sound* MakeSound(const std::vector<unsigned char>& bytes, uint32_t mode = kModeOpenMemory | kMode2D | kModeLoopOff)
    {
        CreateSoundExInfo info{};
        info.cbsize = sizeof(info);
        info.length = unsigned(bytes.size());
        Sound* sound = nullptr;
        // The data pointer travels in the name argument, and info.length is what bounds it. EXPECT
        // is used because a gtest ASSERT cannot return from a function with a result.
        EXPECT_EQ(kOK, system->createSound(reinterpret_cast<const char*>(bytes.data()), mode, &info, &sound));
        return sound;
    }
    // Frames are interleaved stereo: frame i has its left sample at 2 * i and its right one at 2 *
    // i + 1. Each call carries on where the last one stopped.
    std::vector<float> Render(int frames)
    {
        std::vector<float> out(size_t(frames) * 2);
        EXPECT_EQ(kOK, system->RenderLoopback(out.data(), frames));
        return out;
    }

    System* system = nullptr;
};

TEST_F(SoundKitTest, LoopbackRendersTheMixSampleForSample)
{
    // A full-scale stereo float file at pan 0 and volume 1 comes out bit for bit.
    Sound* sound = MakeSound(MakeToneWav(441.0, 0.5, 44100, 4410, 2, 32, true));
    Channel channel;
    ASSERT_EQ(kOK, system->playSound(kChannelFree, sound, false, &channel));
    const std::vector<float> out = Render(4410);
    // The tone repeats every 100 frames and 97 shares no factor with 100, so all 46 checks fall on
    // different points of the wave.
    for (int i = 0; i < 4410; i += 97)
        ASSERT_FLOAT_EQ(float(0.5 * std::sin(2.0 * kPi * 441.0 * i / 44100)), out[size_t(i) * 2]) << i;
    // Past its end the channel is gone and its handle stale.
    Render(16);
    // Starting from true shows that the call writes false even though it returns an error.
    bool playing = true;
    EXPECT_EQ(kErrInvalidHandle, channel.isPlaying(&playing));
    EXPECT_FALSE(playing);
    EXPECT_EQ(kErrInvalidParam, Channel().setVolume(1.0f));
}

TEST_F(SoundKitTest, FrequencyAndVolumeChangePitchAndLevel)
{
    // At 1.5 times its rate, one second of output uses 33075 frames of a 22050-frame file, so it
    // has to loop.
    Sound* sound = MakeSound(MakeToneWav(500.0, 1.0, 22050, 22050, 2, 16), kModeOpenMemory | kMode2D | kModeLoopNormal);
    Channel channel;
    ASSERT_EQ(kOK, system->playSound(kChannelFree, sound, true, &channel));
    ASSERT_EQ(kOK, channel.setFrequency(22050.0f * 1.5f));
    ASSERT_EQ(kOK, channel.setVolume(0.25f));
    ASSERT_EQ(kOK, channel.setPaused(false));
    const std::vector<float> out = Render(44100);
    EXPECT_NEAR(750.0, ZeroCrossingFrequency(out, 0, 44100), 1.0);
    // A sine of amplitude A has an RMS of A / sqrt(2), here about 0.177.
    EXPECT_NEAR(0.25 / std::sqrt(2.0), Rms(out, 0), 0.005);
}

TEST_F(SoundKitTest, EachDecoderReadsItsFormat)
{
    struct Case
    {
        int bits;
        bool isFloat;
        int format;
    } cases[] = {{8, false, kFormatPCM8}, {16, false, kFormatPCM16}, {24, false, kFormatPCM24}, {32, false, kFormatPCM32}, {32, true, kFormatPCMFloat}};
    // 8820 frames at 44100 Hz last 200 ms, whatever the sample width.
    for (const Case& c : cases)
    {
        Sound* sound = MakeSound(MakeToneWav(1000.0, 0.5, 44100, 8820, 1, c.bits, c.isFloat));
        ASSERT_NE(nullptr, sound);
        int type = 0, format = 0, channels = 0, bits = 0;
        sound->getFormat(&type, &format, &channels, &bits);
        EXPECT_EQ(kSoundTypeWAV, type);
        EXPECT_EQ(c.format, format);
        unsigned int length = 0;
        sound->getLength(&length, kTimeUnitMS);
        EXPECT_EQ(200u, length);
        sound->release();
    }
    std::vector<unsigned char> garbage(300, 7);
    CreateSoundExInfo info{};
    info.cbsize = sizeof(info);
    info.length = unsigned(garbage.size());
    Sound* sound = nullptr;
    // Called directly because MakeSound expects success.
    EXPECT_EQ(kErrFormat, system->createSound(reinterpret_cast<const char*>(garbage.data()), kModeOpenMemory, &info, &sound));
    EXPECT_EQ(nullptr, sound);
}

TEST_F(SoundKitTest, DelayedStartBeginsOnItsClockSample)
{
    Sound* sound = MakeSound(MakeToneWav(1000.0, 0.5, 44100, 44100, 1, 32, true));
    Channel channel;
    ASSERT_EQ(kOK, system->playSound(kChannelFree, sound, true, &channel));
    unsigned int high = 0, low = 0;
    system->getDSPClock(&high, &low);
    // Delays are absolute clock positions, hence the sum with the clock just read. The high word
    // can stay 0 because this new system has rendered nothing yet.
    ASSERT_EQ(kOK, channel.setDelay(kDelayDSPClockStart, 0, low + 1500));
    ASSERT_EQ(kOK, channel.setDelay(kDelayDSPClockEnd, 0, low + 3000));
    channel.setPaused(false);
    const std::vector<float> out = Render(4096);
    // The sine's first sample is 0; its second is the first one heard.
    EXPECT_EQ(1501u, FirstSoundFrame(out, 0, 1e-6f));
    EXPECT_EQ(0.0, Peak(out, 0, 3000));
    // A mono source at centre loses a factor of sqrt(2) on each side, so the peak is near 0.354.
    EXPECT_GT(Peak(out, 0, 1500, 3000), 0.3);
}

TEST(SoundKitListenerTest, UnplacedListenerHearsFromTheOriginAtRest)
{
    // The system comes up in memory that held other bytes; before the engine places the listener a
    // 3D source 5 m to its right sounds at its own pitch, attenuated and panned from the origin.
    {
        // A block of System's size is filled and freed just before System_Create, which makes it
        // likely that the allocator hands it out again. A field left unset would then hold these
        // bytes instead of a lucky zero.
        auto* used = new unsigned char[sizeof(System)];
        volatile unsigned char* bytes = used;  // written, not optimised away before the delete
        for (size_t i = 0; i < sizeof(System); ++i)
            bytes[i] = 0x42;
        delete[] used;
    }
    System* system = nullptr;
    ASSERT_EQ(kOK, System_Create(&system));
    ASSERT_EQ(kOK, system->setOutput(kOutputLoopback));
    ASSERT_EQ(kOK, system->init(8, kInitNormal, nullptr));
    const std::vector<unsigned char> tone = MakeToneWav(1000.0, 0.5, 44100, 44100);
    CreateSoundExInfo info{};
    info.cbsize = sizeof(info);
    info.length = unsigned(tone.size());
    Sound* sound = nullptr;
    ASSERT_EQ(kOK, system->createSound(reinterpret_cast<const char*>(tone.data()), kModeOpenMemory | kMode3D | kModeLoopNormal, &info, &sound));
    Channel channel;
    ASSERT_EQ(kOK, system->playSound(kChannelFree, sound, true, &channel));
    const Vector3f position(5.0f, 0.0f, 0.0f), velocity(0.0f, 0.0f, 0.0f);
    channel.set3DAttributes(&position, &velocity);
    channel.set3DMinMaxDistance(1.0f, 500.0f);
    channel.setPaused(false);
    std::vector<float> out(size_t(22050) * 2);
    ASSERT_EQ(kOK, system->RenderLoopback(out.data(), 22050));
    system->release();
    EXPECT_NEAR(1000.0, ZeroCrossingFrequency(out, 1, 44100), 1.0);
    // At 5 m with a minimum distance of 1 m the gain is 1 / 5, so the RMS is about 0.071.
    EXPECT_NEAR(0.2 * 0.5 / std::sqrt(2.0), Rms(out, 1), 0.002);
    EXPECT_LT(Peak(out, 0), 1e-6);
}

TEST_F(SoundKitTest, LowPassUnitCutsAboveItsCutoffAndBypassPassesThrough)
{
    Sound* sound = MakeSound(MakeToneWav(8000.0, 0.5, 44100, 44100, 1, 32, true), kModeOpenMemory | kMode2D | kModeLoopNormal);
    ChannelGroup* group = nullptr;
    system->createChannelGroup("filtered", &group);
    DSP* lowPass = nullptr;
    ASSERT_EQ(kOK, system->createDSPByType(kDSPTypeLowPass, &lowPass));
    lowPass->setParameter(kLowPassCutoff, 1000.0f);
    group->addDSP(lowPass, nullptr);
    Channel channel;
    system->playSound(kChannelFree, sound, false, &channel);
    channel.setChannelGroup(group);
    // One sqrt(2) turns amplitude into RMS, the other is the centre pan of a mono source: 0.25.
    const double open = 0.5 / std::sqrt(2.0) / std::sqrt(2.0);
    // The first 4096 frames are left out so that the filter's onset does not count.
    EXPECT_LT(Rms(Render(8192), 0, 4096), open * 0.05);
    lowPass->setBypass(true);
    EXPECT_NEAR(open, Rms(Render(8192), 0, 4096), open * 0.02);
}
} // namespace
