#include "AudioTestSupport.h"

#include "External/Sound/DSP.h"
#include "External/Sound/Reverb.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"

using namespace SoundTest;

namespace
{
// What is left of an earlier tail 3 s later is far below this; a tail of the burst far above.
constexpr double kNoTail = 1e-6;

// A 50 ms burst; the tail is what the mix holds from 150 ms on.
class AudioReverbTest : public AudioWorldTest
{
protected:
    // Plays the source after the last tail has faded.
    double TailOf(AudioSource& source)
    {
        Render(kRate * 3);
        source.Play();
        std::vector<float> out = Render(kRate * 7 / 10);
        return Rms(out, 0, kRate * 3 / 20);
    }
    // Kept compressed, so that a restart makes its sound again.
    AudioClip& Burst() { return MakeClip(MakeToneWav(1000.0, 0.5, kRate, kRate / 20), false, AudioClip::kCompressedInMemory); }
    AudioReverbZone& MakeZone(const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        return *GetComponent<AudioReverbZone>(MakeObject("zone", "AudioReverbZone", position));
    }
    static SoundKit::ReverbProperties Sent(AudioReverbZone& zone)
    {
        SoundKit::ReverbProperties sent{};
        EXPECT_EQ(SoundKit::kOK, zone.GetReverb()->getProperties(&sent));
        return sent;
    }
};

TEST_F(AudioReverbTest, AZoneStartsGenericAndClampsItsProperties)
{
    AudioReverbZone& zone = MakeZone();
    EXPECT_EQ(zone.GetReverbPreset(), 1);
    EXPECT_EQ(zone.m_Room, -1000);
    EXPECT_FLOAT_EQ(zone.m_DecayTime, 1.49f);
    EXPECT_EQ(zone.m_Reflections, -2602);
    EXPECT_EQ(zone.m_RoomRolloffFactor, 0.0f);
    ASSERT_NE(zone.GetReverb(), nullptr);
    EXPECT_EQ(Sent(zone).Room, -1000);

    struct Case
    {
        float minDistance, maxDistance, hfReference, lfReference;
        float expectedMin, expectedMax, expectedHF, expectedLF;
    } const cases[] = {
        {-5.0f, 3.0f, 5000.0f, 250.0f, 0.0f, 3.0f, 5000.0f, 250.0f},
        {20.0f, 15.0f, 500.0f, 5000.0f, 20.0f, 20.0f, 1000.0f, 1000.0f},
    };
    for (const Case& c : cases)
    {
        zone.SetMaxDistance(c.maxDistance);
        zone.SetMinDistance(c.minDistance);
        zone.SetMaxDistance(c.maxDistance);
        zone.m_HFReference = c.hfReference;
        zone.m_LFReference = c.lfReference;
        zone.CheckConsistency();
        EXPECT_EQ(zone.GetMinDistance(), c.expectedMin);
        EXPECT_EQ(zone.GetMaxDistance(), c.expectedMax);
        EXPECT_EQ(zone.m_HFReference, c.expectedHF);
        EXPECT_EQ(zone.m_LFReference, c.expectedLF);
    }
}

// What reaches the reverb: the preset's row while one is selected, the zone's own properties under
// the user preset; a preset change is sent at once; a move reaches it at the next frame.
TEST_F(AudioReverbTest, TheZoneSendsItsPresetOrItsOwnPropertiesAndFollowsItsTransform)
{
    MakeListener();
    AudioReverbZone& zone = MakeZone();
    zone.SetReverbPreset(3);
    EXPECT_EQ(Sent(zone).DecayTime, 0.4f);
    zone.m_Room = -500;
    zone.ClampProperties();
    zone.Apply();
    EXPECT_EQ(zone.m_Room, -500);
    EXPECT_EQ(Sent(zone).Room, -1000);
    zone.SetReverbPreset(27);
    EXPECT_EQ(Sent(zone).Room, -500);  // the zone's own, sent at once
    zone.m_Room = -20000;
    zone.ClampProperties();
    zone.Apply();
    EXPECT_EQ(zone.m_Room, -10000);
    EXPECT_EQ(Sent(zone).Room, -10000);

    // Loaded with the user preset and a room rolloff factor: the factor is 0 after the awake.
    zone.m_RoomRolloffFactor = 5.0f;
    zone.AwakeAfterLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(zone.m_RoomRolloffFactor, 0.0f);

    SoundKit::ReverbProperties before = Sent(zone);
    GetComponent<Transform>(zone.GetGameObject())->SetPosition(Vector3f(4.0f, 0.0f, 0.0f));
    Render(256);
    Vector3f position;
    float minDistance = 0.0f, maxDistance = 0.0f;
    zone.GetReverb()->get3DAttributes(&position, &minDistance, &maxDistance);
    EXPECT_EQ(position, Vector3f(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(Sent(zone).Room, before.Room);
}

// Heard: a source inside a zone leaves a tail, one that bypasses reverb zones does not, nor one
// heard from outside the zone; disabling the zone silences it; a restart keeps it.
TEST_F(AudioReverbTest, ASourceInAZoneIsHeardWithItsTail)
{
    AudioListener& listener = MakeListener();
    AudioClip& clip = Burst();
    AudioReverbZone& zone = MakeZone();
    AudioSource& source = MakeSource(&clip);
    const double tail = TailOf(source);
    EXPECT_GT(tail, 0.003);

    source.SetBypassReverbZones(true);
    EXPECT_LT(TailOf(source), kNoTail);
    source.SetBypassReverbZones(false);

    GetComponent<Transform>(listener.GetGameObject())->SetPosition(Vector3f(30.0f, 0.0f, 0.0f));
    Render(1024);
    EXPECT_LT(TailOf(source), kNoTail);
    GetComponent<Transform>(listener.GetGameObject())->SetPosition(Vector3f(0.0f, 0.0f, 0.0f));

    zone.SetEnabled(false);
    EXPECT_LT(TailOf(source), kNoTail);
    zone.SetEnabled(true);

    manager->RestartSoundSystem();
    ASSERT_NE(zone.GetReverb(), nullptr);
    EXPECT_NEAR(tail, TailOf(source), tail * 0.1);
}

TEST_F(AudioReverbTest, TheReverbFilterCopiesItsPresetAndReverberatesItsSource)
{
    GameObject& gameObject = MakeObject("reverberated", "AudioSource");
    AddComponentByName(gameObject, "AudioReverbFilter");
    AudioReverbFilter& filter = *GetComponent<AudioReverbFilter>(gameObject);
    EXPECT_EQ(filter.GetProperty(AudioReverbFilter::kRoomRolloff), 10.0f);
    filter.CheckConsistency();
    EXPECT_EQ(filter.GetProperty(AudioReverbFilter::kRoomRolloff), 10.0f);
    EXPECT_EQ(filter.GetReverbPreset(), 27);

    filter.SetProperty(AudioReverbFilter::kDryLevel, -500.0f);
    filter.SetProperty(AudioReverbFilter::kReflectionsDelay, 0.05f);
    filter.SetReverbPreset(2);
    EXPECT_EQ(filter.GetProperty(AudioReverbFilter::kRoomHF), -6000.0f);
    EXPECT_FLOAT_EQ(filter.GetProperty(AudioReverbFilter::kDecayTime), 0.17f);
    EXPECT_EQ(filter.GetProperty(AudioReverbFilter::kDryLevel), -500.0f);
    EXPECT_FLOAT_EQ(filter.GetProperty(AudioReverbFilter::kReflectionsDelay), 0.05f);

    filter.SetReverbPreset(1);
    filter.SetProperty(AudioReverbFilter::kRoom, -500.0f);
    EXPECT_EQ(filter.GetProperty(AudioReverbFilter::kRoom), -1000.0f);
    float room = 0.0f;
    ASSERT_NE(filter.GetDSPIfCreated(), nullptr);
    filter.GetDSPIfCreated()->getParameter(SoundKit::kSFXReverbRoom, &room);
    EXPECT_EQ(room, -1000.0f);

    filter.SetProperty(AudioReverbFilter::kDryLevel, 0.0f);
    AudioSource& source = *GetComponent<AudioSource>(gameObject);
    source.SetPlayOnAwake(false);
    source.SetClip(&Burst());
    EXPECT_GT(TailOf(source), 0.003);
    filter.SetEnabled(false);
    filter.GetDSPIfCreated()->reset();
    EXPECT_LT(TailOf(source), kNoTail);
}
} // namespace
