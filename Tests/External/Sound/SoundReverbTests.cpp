// The layer's reverbs: the reverb unit on a group and the 3D reverbs fed by the reverb bus, each
// rendered in line through an EAX reverb; heard as the tail a short burst leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Common/SoundMeasure.h"
#include "External/Sound/ChannelGroup.h"
#include "External/Sound/DSP.h"
#include "External/Sound/Reverb.h"
#include "External/Sound/Sound.h"
#include "External/Sound/System.h"

using namespace SoundKit;
using namespace SoundTest;

namespace
{
constexpr int kRate = 44100;
// A 50 ms burst, then 650 ms of what is left: the tail is measured from 150 ms on.
constexpr int kBurst = kRate / 20;
constexpr int kLength = kRate * 7 / 10;
constexpr size_t kTailFrom = kRate * 3 / 20;

class SoundReverbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(kOK, System_Create(&system));
        ASSERT_EQ(kOK, system->setOutput(kOutputLoopback));
        ASSERT_EQ(kOK, system->init(32, kInitNormal, nullptr));
        const std::vector<unsigned char> file = MakeToneWav(1000.0, 0.5, kRate, kBurst);
        CreateSoundExInfo info{};
        info.cbsize = sizeof(info);
        info.length = unsigned(file.size());
        ASSERT_EQ(kOK, system->createSound(reinterpret_cast<const char*>(file.data()), kModeOpenMemory | kMode2D | kModeLoopOff, &info, &burst));
    }
    void TearDown() override { system->release(); }

    // The burst played (into the group, when given), and the mix until the end.
    std::vector<float> PlayBurst(ChannelGroup* group = nullptr, bool sendToZones = true)
    {
        Channel channel;
        EXPECT_EQ(kOK, system->playSound(kChannelFree, burst, true, &channel));
        if (group != nullptr)
            channel.setChannelGroup(group);
        ReverbChannelProperties send{};
        send.Room = sendToZones ? 0 : -10000;
        channel.setReverbProperties(&send);
        channel.setPaused(false);
        std::vector<float> out(size_t(kLength) * 2);
        EXPECT_EQ(kOK, system->RenderLoopback(out.data(), kLength));
        return out;
    }
    double Tail(const std::vector<float>& out) { return Rms(out, 0, kTailFrom); }

    // A generic room in the units of the reverb records.
    static ReverbProperties Room(int room = -1000)
    {
        ReverbProperties p{};
        p.Room = room;
        p.RoomHF = -100;
        p.DecayTime = 1.49f;
        p.DecayHFRatio = 0.83f;
        p.DecayLFRatio = 1.0f;
        p.Reflections = -2602;
        p.ReflectionsDelay = 0.007f;
        p.Reverb = 200;
        p.ReverbDelay = 0.011f;
        p.HFReference = 5000.0f;
        p.LFReference = 250.0f;
        p.Diffusion = 100.0f;
        p.Density = 100.0f;
        return p;
    }

    System* system = nullptr;
    Sound* burst = nullptr;
};

TEST_F(SoundReverbTest, TheReverbUnitLeavesATailThatBypassAndASilentRoomDoNot)
{
    EXPECT_EQ(0.0, Tail(PlayBurst()));

    ChannelGroup* group = nullptr;
    ASSERT_EQ(kOK, system->createChannelGroup("wet", &group));
    DSP* reverb = nullptr;
    ASSERT_EQ(kOK, system->createDSPByType(kDSPTypeSFXReverb, &reverb));
    ASSERT_EQ(kOK, group->addDSP(reverb, nullptr));
    ASSERT_EQ(kOK, reverb->setParameter(kSFXReverbRoom, -1000.0f));
    ASSERT_EQ(kOK, reverb->setParameter(kSFXReverbReverbLevel, 200.0f));
    ASSERT_EQ(kOK, reverb->setParameter(kSFXReverbDecayTime, 1.5f));
    const std::vector<float> wet = PlayBurst(group);
    const double tail = Tail(wet);
    EXPECT_GT(tail, 0.003);
    // A tail, not a copy: well below the burst, and decaying.
    EXPECT_LT(tail, Rms(wet, 0, 0, kBurst) * 0.5);
    EXPECT_GT(Rms(wet, 0, kTailFrom, kTailFrom + kRate / 10), Rms(wet, 0, kLength - kRate / 10));

    reverb->setBypass(true);
    reverb->reset();
    EXPECT_EQ(0.0, Tail(PlayBurst(group)));

    // The dry level takes the burst itself away; the room level the tail.
    reverb->setBypass(false);
    reverb->setParameter(kSFXReverbDryLevel, -10000.0f);
    const std::vector<float> onlyWet = PlayBurst(group);
    EXPECT_LT(Rms(onlyWet, 0, kBurst / 2, kBurst), Rms(wet, 0, kBurst / 2, kBurst) * 0.25);
    reverb->setParameter(kSFXReverbRoom, -10000.0f);
    reverb->reset();
    EXPECT_EQ(0.0, Tail(PlayBurst(group)));
    EXPECT_EQ(0.0, Peak(PlayBurst(group), 0));
}

// Zones hear the bus by their weight at the listener: full inside the minimum distance, half way
// between the two distances half as loud, nothing outside, nothing from channels that send nothing.
TEST_F(SoundReverbTest, ZonesHearTheBusByTheirWeightAtTheListener)
{
    Reverb* zone = nullptr;
    ASSERT_EQ(kOK, system->createReverb(&zone));
    const Vector3f centre(0.0f, 0.0f, 0.0f);
    ASSERT_EQ(kOK, zone->set3DAttributes(&centre, 10.0f, 15.0f));
    EXPECT_EQ(0.0, Tail(PlayBurst()));  // until set, a room that sends nothing
    const ReverbProperties room = Room();
    ASSERT_EQ(kOK, zone->setProperties(&room));

    struct Case
    {
        float listenerAt;
        bool send, active;
        double share;  // of the full tail
    } const cases[] = {
        {0.0f, true, true, 1.0}, {12.5f, true, true, 0.5}, {20.0f, true, true, 0.0}, {0.0f, false, true, 0.0}, {0.0f, true, false, 0.0},
    };
    double full = 0.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.listenerAt);
        const Vector3f listener(c.listenerAt, 0.0f, 0.0f);
        system->set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr);
        zone->setActive(c.active);
        // Quiet between cases: the last tail dies away first.
        zone->setActive(false);
        zone->setActive(c.active);
        const double tail = Tail(PlayBurst(nullptr, c.send));
        if (full == 0.0)
        {
            full = tail;
            EXPECT_GT(full, 0.003);
            continue;
        }
        if (c.share == 0.0)
            EXPECT_EQ(0.0, tail);
        else
            EXPECT_NEAR(c.share, tail / full, 0.05);
    }

    // Room -10000 sends nothing, wherever the listener is.
    const Vector3f inside(0.0f, 0.0f, 0.0f);
    system->set3DListenerAttributes(0, &inside, nullptr, nullptr, nullptr);
    zone->setActive(false);
    zone->setActive(true);
    const ReverbProperties off = Room(-10000);
    zone->setProperties(&off);
    EXPECT_EQ(0.0, Tail(PlayBurst()));
    EXPECT_EQ(kOK, zone->release());
}
} // namespace
