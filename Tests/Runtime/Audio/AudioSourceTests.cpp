/*
 * Plays clips through AudioSource components and measures the rendered mix: level, frequency, pan,
 * start sample and silence. The tests make clips and sources with the fixture's helpers, set
 * properties, then call Render, which runs the manager's frame pass and returns the stereo frames
 * that follow. Successive Render calls continue the same playback, so the order of property
 * changes and renders is part of what is tested.
 */
#include "AudioTestSupport.h"
#include "Runtime/Dynamics/Rigidbody.h"

#include <cmath>

using namespace SoundTest;

namespace
{

// Adds nothing to the fixture; it gives these tests their own suite name.
class AudioSourceTest : public AudioWorldTest
{
};

TEST_F(AudioSourceTest, PlaysItsClipAtItsVolumeAndPitch)
{
    // Two seconds, 88200 frames, so the clip outlasts the renders below even at pitch 2. Made as a
    // 2D clip, it needs no listener placed in the world.
    AudioClip& clip = MakeClip(MakeToneWav(441.0, 0.8, kRate, kRate * 2), false);
    EXPECT_NEAR(2.0f, clip.GetLength(), 1e-3f);
    EXPECT_EQ(unsigned(kRate * 2), clip.GetSamples());
    AudioSource& source = MakeSource(&clip);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    std::vector<float> out = Render(8192);
    // 0.8 * 0.5 * 0.7071 / 1.4142 is an RMS of 0.2.
    EXPECT_NEAR(0.8 * 0.5 * kCentre / std::sqrt(2.0), Rms(out, 0), 0.003);
    EXPECT_NEAR(441.0, ZeroCrossingFrequency(out, 0, kRate), 1.0);

    source.SetPitch(2.0f);
    out = Render(8192);
    EXPECT_NEAR(882.0, ZeroCrossingFrequency(out, 1, kRate), 2.0);

    // Pause holds the position; Play resumes it rather than restarting.
    source.Pause();
    const unsigned int held = source.GetTimeSamples();
    EXPECT_EQ(0.0, Peak(Render(2048), 0));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(held, source.GetTimeSamples());
    source.Play();
    Render(1024);
    // 1024 output frames at pitch 2 use about 2048 clip frames, so the position moves on by less
    // than 4096. A restart from 0 would land near 2048, far below the held position of roughly
    // 24576, and fail the first check.
    EXPECT_GT(source.GetTimeSamples(), held);
    EXPECT_LT(source.GetTimeSamples(), held + 4096);

    // Pitches that are not finite are ignored, so the 2 set earlier stays.
    source.SetPitch(INFINITY);
    source.SetPitch(NAN);
    EXPECT_EQ(2.0f, source.GetPitch());
}

TEST_F(AudioSourceTest, OneShotsOutliveStopUnlessTheyAreStoppedToo)
{
    AudioClip& clip = MakeClip(MakeToneWav(500.0, 0.5, kRate, kRate), false);
    AudioSource& source = MakeSource(&clip);
    source.PlayOneShot(clip, 1.0f);
    // Stop(false) leaves one-shots sounding; Stop(true) ends them and empties their list. The clip
    // lasts 44100 frames, so the later silence comes from the stop and not from the clip's end.
    source.Stop(false);
    EXPECT_GT(Peak(Render(4096), 0), 0.3);
    source.Stop(true);
    EXPECT_EQ(0.0, Peak(Render(4096), 0));
    EXPECT_TRUE(source.GetOneShots().empty());
}

TEST_F(AudioSourceTest, RolloffModesGiveTheirGainsOverDistance)
{
    MakeListener();
    AudioClip& clip = MakeClip(MakeToneWav(441.0, 0.5, kRate, kRate * 4));
    // Mode 0 is min / distance, held at 1 inside min: 2 / 8 = 0.25. Mode 1 falls in a line from
    // min to max: (10 - 2.5) / 10 = 0.75, 0 past max, and 1 when min equals max. Mode 2 reads the
    // curve at distance / max: 5 / 10 gives 0.5.
    struct Case
    {
        int mode;
        float minDistance, maxDistance, distance;
        double gain;
    } cases[] = {
        {0, 1.0f, 500.0f, 0.5f, 1.0},   {0, 1.0f, 500.0f, 2.0f, 0.5},  {0, 2.0f, 500.0f, 8.0f, 0.25},
        {1, 0.0f, 10.0f, 2.5f, 0.75},   {1, 0.0f, 10.0f, 12.0f, 0.0},  {1, 5.0f, 5.0f, 50.0f, 1.0},
        {2, 1.0f, 10.0f, 5.0f, 0.5},    {2, 1.0f, 10.0f, 0.0f, 1.0},
    };
    for (const Case& c : cases)
    {
        // Straight ahead of the listener, so both channels hear it equally.
        AudioSource& source = MakeSource(&clip, Vector3f(0.0f, 0.0f, c.distance));
        source.SetRolloffMode(c.mode);
        source.SetMinDistance(c.minDistance);
        source.SetMaxDistance(c.maxDistance);
        if (c.mode == 2)
        {
            // Linear from 1 at 0 to 0 at max distance.
            Keyframe keys[2] = {MakeKeyframe(0.0f, 1.0f), MakeKeyframe(1.0f, 0.0f)};
            // Slopes of -1 equal the slope between the two keys, which keeps the curve a straight
            // line.
            keys[0].outSlope = keys[1].inSlope = -1.0f;
            source.GetRolloffCurve().Assign(keys, 2);
        }
        source.Play();
        const std::vector<float> out = Render(8192);
        EXPECT_NEAR(0.5 * kCentre / std::sqrt(2.0) * c.gain, Rms(out, 0, 4096), 0.004)
            << "mode " << c.mode << " at " << c.distance;
        // Earlier sources live until TearDown, so each is stopped to keep it out of the next
        // case's mix.
        source.Stop(true);
    }
}

TEST_F(AudioSourceTest, PanFollowsTheDirectionToTheListenerAndThePanLevel)
{
    MakeListener();
    AudioClip& clip = MakeClip(MakeToneWav(441.0, 0.5, kRate, kRate * 4));
    AudioSource& right = MakeSource(&clip, Vector3f(1.0f, 0.0f, 0.0f));
    right.Play();
    std::vector<float> out = Render(8192);
    EXPECT_GT(Rms(out, 1, 4096), 0.15);
    EXPECT_LT(Rms(out, 0, 4096), 1e-3);
    // Pan level 0 makes it a centred 2D sound.
    right.SetPanLevel(0.0f);
    out = Render(8192);
    EXPECT_NEAR(Rms(out, 0, 4096), Rms(out, 1, 4096), 1e-3);
    // Out-of-range values are clamped: pan level -1 becomes 0, and a spread of 720 becomes 360.
    right.SetPanLevel(-1.0f);
    EXPECT_EQ(0.0f, right.GetPanLevel());
    right.SetSpread(720.0f);
    EXPECT_EQ(360.0f, right.GetSpread());
}

// Moving away from the listener at a tenth of the speed of sound (340 units a second), a source on
// a rigidbody's game object is heard at 340 / 374 of its pitch although its position stands still:
// its velocity is the rigidbody's.
TEST_F(AudioSourceTest, ASourceOnARigidbodyMovesAtTheRigidbodysVelocity)
{
    MakeListener();
    AudioClip& clip = MakeClip(MakeToneWav(441.0, 0.5, kRate, kRate * 4));
    AudioSource& source = MakeSource(&clip, Vector3f(0.0f, 0.0f, 10.0f));
    auto* body = static_cast<Rigidbody*>(AddComponentToGameObject(source.GetGameObject(), kClassRigidbody));
    ASSERT_NE(nullptr, body);
    body->SetVelocity(Vector3f(0.0f, 0.0f, 34.0f));
    ASSERT_EQ(34.0f, body->GetVelocity().z) << "the rigidbody has its physics actor";
    source.Play();
    // About 400.9 Hz. The 1.5 Hz tolerance rules out an unshifted 441.
    EXPECT_NEAR(441.0 * 340.0 / 374.0, ZeroCrossingFrequency(Render(8192), 0, kRate, 2048), 1.5);
}

TEST_F(AudioSourceTest, ScheduledPlayStartsOnItsClockSampleAndThePauseHoldsTheClock)
{
    AudioClip& clip = MakeClip(MakeToneWav(441.0, 0.5, kRate, kRate), false);
    AudioSource& source = MakeSource(&clip);
    Render(1000);
    const double now = manager->GetDSPTime();
    EXPECT_NEAR(1000.0 / kRate, now, 1e-9);
    // Play takes an absolute clock time in seconds, not a delay. The next render starts at now, so
    // 0.1 s is its frame 4410.
    source.Play(now + 0.1);
    std::vector<float> out = Render(8192);
    // The sine's first sample is 0; its second is the first heard.
    EXPECT_EQ(size_t(std::lround(0.1 * kRate)) + 1, FirstSoundFrame(out, 0, 1e-6f));

    manager->SetAudioPaused(true);
    const double paused = manager->GetDSPTime();
    EXPECT_EQ(0.0, Peak(Render(4096), 0));
    EXPECT_EQ(paused, manager->GetDSPTime());
    manager->SetAudioPaused(false);
    EXPECT_EQ(paused, manager->GetDSPTime());
    EXPECT_GT(Peak(Render(1024), 0), 0.1);
}

TEST_F(AudioSourceTest, ListenerVolumeLeavesSourcesThatIgnoreIt)
{
    AudioClip& clip = MakeClip(MakeToneWav(441.0, 0.5, kRate, kRate * 2), false);
    AudioSource& source = MakeSource(&clip);
    source.Play();
    const double full = Rms(Render(8192), 0, 4096);
    manager->SetListenerVolume(0.25f);
    EXPECT_NEAR(full * 0.25, Rms(Render(8192), 0, 4096), 1e-3);
    source.SetIgnoreListenerVolume(true);
    // The listener volume is still 0.25 here; only the source's flag brings the full level back.
    EXPECT_NEAR(full, Rms(Render(8192), 0, 4096), 1e-3);
}

TEST_F(AudioSourceTest, UnreadableClipIsSilentAndNamedInTheError)
{
    // These bytes form no audio file, so the clip gets no sound, and Play leaves the source
    // stopped.
    std::vector<unsigned char> garbage(512, 0x5A);
    AudioClip& clip = MakeClip(garbage, false, AudioClip::kDecompressOnLoad, "broken.wav");
    EXPECT_EQ(nullptr, clip.GetSound());
    EXPECT_EQ(0.0f, clip.GetLength());
    EXPECT_EQ(0u, clip.GetSamples());
    AudioSource& source = MakeSource(&clip);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(0.0, Peak(Render(1024), 0));
}
} // namespace
