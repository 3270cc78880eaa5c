// The animator's recorder: the 10000-frame ring and its warning, unlimited recording, a rewind
// dropping the later frames, playback before, between and after the frames, none recorded, a
// frame of another runtime state refused, the modes' warnings and a culled animator recording
// nothing.
#include "Runtime/Animation/AnimatorRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Runtime/Animation/AnimatorFixture.h"
#include "Runtime/Animation/Core/Controller.h"

namespace
{
using AnimatorFixture::AnimatorScene;

// Steps the one animator through whole updates. Frames are recorded only as a side effect of an
// update, so the same helper also serves for rewinding and for a culled animator.
void RecordFrames(Animator* animator, int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
        UpdateAnimators(&animator, 1, dt, true, true);
}

// The clip moves hips from 0 to 1 in one second, so within that second this x is also the clip's
// time in seconds.
float HipsAt(AnimatorScene& scene) { return scene.Find("hips")->GetLocalPosition().x; }
} // namespace

// Drives the recorder alone, with a plain block of bytes in place of an animator's memory. Steps
// of 0.5 and 0.25 add up exactly in floating point, which is why the times can be compared for
// equality.
TEST(AnimatorRecorder, ARingOfAtMost10000FramesOrUnlimited)
{
    // No AnimatorScene is made here to start the object model.
    StartObjectModelForTests();
    const uint8_t block[32] = {7};
    AnimatorRecorder recorder(kMemAnimation);
    // A recorder takes no frames until its first Reset.
    EXPECT_FALSE(recorder.AddFrame(0.5f, block, sizeof(block), nullptr, nullptr)) << "never started";
    {
        ConsoleOutput console;
        // Asks for twice the limit: the request is cut down with a warning, not refused.
        recorder.Reset(20000);
        EXPECT_TRUE(console.Contains("Could not allocate requested frameCount for Animator Recording. 10000 frames where allocated.")) << console.Text();
    }
    EXPECT_EQ(recorder.GetCapacity(), 10000);
    // With no frames both times are -1, which no recorded frame here can have since the first one
    // lies at 0.
    EXPECT_EQ(recorder.GetStartTime(), -1);
    EXPECT_EQ(recorder.GetStopTime(), -1);
    // A frame gets the time before its step is added, so these lie at 0, 0.5 ... 4999.5. The
    // assertion ends the test at the first failure instead of reporting thousands.
    for (int i = 0; i < 10000; ++i)
        ASSERT_TRUE(recorder.AddFrame(0.5f, block, sizeof(block), nullptr, nullptr));
    EXPECT_EQ(recorder.GetFrameCount(), 10000);
    EXPECT_EQ(recorder.GetStartTime(), 0);
    // The 10001st replaces the first: the start moves on.
    ASSERT_TRUE(recorder.AddFrame(0.5f, block, sizeof(block), nullptr, nullptr));
    // The new frame lies at 5000 and the count stays at the capacity; the oldest one left is the
    // second, at 0.5.
    EXPECT_EQ(recorder.GetFrameCount(), 10000);
    EXPECT_EQ(recorder.GetStartTime(), 0.5f);
    EXPECT_EQ(recorder.GetStopTime(), 5000.0f);
    const AnimatorRecorder::Frame* frame = recorder.FindFrame(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->time, 0.5f) << "before the first: the first";
    EXPECT_EQ(std::memcmp(frame->memory, block, sizeof(block)), 0);

    // Zero means no limit and is also what GetCapacity then reports. The 12000 frames go past the
    // ring's limit on purpose, and the last lies at 11999 * 0.25 = 2999.75.
    recorder.Reset(0);
    for (int i = 0; i < 12000; ++i)
        ASSERT_TRUE(recorder.AddFrame(0.25f, block, sizeof(block), nullptr, nullptr));
    EXPECT_EQ(recorder.GetCapacity(), 0);
    EXPECT_EQ(recorder.GetFrameCount(), 12000);
    EXPECT_EQ(recorder.GetStopTime(), 2999.75f);
}

// Records a second of the clip, then asks for times whose frame and remainder give a known
// position of hips.
TEST(AnimatorRecorder, PlaybackRestoresAFrameAndAdvancesByTheRest)
{
    AnimatorScene scene;
    Animator* animator = scene.AddAnimator(scene.BuildAvatar(), scene.Controller({scene.HipsClip()}));
    {
        ConsoleOutput console;
        // Playback can be entered with nothing recorded; only setting a time warns, and the
        // playback time stays 0. It has to be stopped again, as recording cannot start during
        // playback.
        animator->StartPlayback();
        animator->SetPlaybackTime(0.5f);
        EXPECT_TRUE(console.Contains("Can't playback from recorder, no recorded data found")) << console.Text();
        EXPECT_EQ(animator->GetPlaybackTime(), 0);
        animator->StopPlayback();
    }
    // Eight frames 0.125 s apart: times 0 ... 0.875.
    animator->StartRecording(0);
    // The eighth update starts at 0.875 and leaves the clip at 1.0, so the recorded time is one
    // step behind the state stored with it.
    RecordFrames(animator, 8, 0.125f);
    animator->StopRecording();
    EXPECT_EQ(animator->GetRecorder().GetFrameCount(), 8);
    EXPECT_EQ(animator->GetRecorderStartTime(), 0);
    EXPECT_EQ(animator->GetRecorderStopTime(), 0.875f);

    animator->StartPlayback();
    struct Case
    {
        float time, hips;
    };
    // A frame holds the state its frame's evaluation left (the clip 0.125 s ahead of the frame's
    // time). Between two frames: the one before and the rest; after the last: the last and the
    // rest (the clip holds its end); before the first: the first and a negative rest (held at the
    // clip's start).
    for (const Case& c : {Case{0.6f, 0.725f}, Case{0.25f, 0.375f}, Case{3.0f, 1.0f}, Case{-1.0f, 0.0f}})
    {
        SCOPED_TRACE(c.time);
        // For 0.6 the frame of 0.5 holds the clip at 0.625, and the rest of 0.1 makes it 0.725.
        // For 0.25 the frame fits exactly and holds 0.375. For 3.0 the last frame's 1.0 plus 2.125
        // is held at 1, and for -1.0 the first frame's 0.125 minus 1 is held at 0.
        animator->SetPlaybackTime(c.time);
        EXPECT_EQ(animator->GetPlaybackTime(), c.time);
        // The step passed here must not count during playback: added to the first case it would
        // give 0.85 instead of 0.725.
        UpdateAnimators(&animator, 1, 0.125f, true, true);
        EXPECT_NEAR(HipsAt(scene), c.hips, 1e-4);
        UpdateAnimators(&animator, 1, 0.125f, true, true);
        EXPECT_NEAR(HipsAt(scene), c.hips, 1e-4) << "later frames stand still";
    }
    EXPECT_EQ(animator->GetRecorder().GetFrameCount(), 8) << "playback records nothing";
}

// Negative speed while recording walks back through the frames. They are dropped only once a new
// one is recorded, so the count and stop time are checked on both sides of that moment.
TEST(AnimatorRecorder, RewindingDropsTheLaterFramesWhenRecordingGoesOn)
{
    AnimatorScene scene;
    Animator* animator = scene.AddAnimator(scene.BuildAvatar(), scene.Controller({scene.HipsClip()}));
    animator->StartRecording(0);
    RecordFrames(animator, 4, 0.125f); // 0 ... 0.375
    animator->SetSpeed(-1);
    // From the last frame at 0.375, two steps of -0.125 lead to 0.125. The frame found there was
    // stored after its evaluation, so it shows hips at 0.25.
    RecordFrames(animator, 2, 0.125f); // back to the frame of 0.125
    EXPECT_EQ(animator->GetRecorder().GetFrameCount(), 4) << "no frame while rewinding";
    EXPECT_EQ(animator->GetRecorder().GetCurrentTime(), 0.125f);
    EXPECT_EQ(animator->GetRecorderStopTime(), 0.375f) << "the rewind alone keeps the later frames";
    EXPECT_NEAR(HipsAt(scene), 0.25f, 1e-4) << "the frame of 0.125 seen at its evaluation";
    animator->SetSpeed(1);
    // Recording goes on from 0.125: the new frame lies at 0.25 and replaces the old ones of 0.25
    // and 0.375, leaving 0, 0.125 and 0.25.
    RecordFrames(animator, 1, 0.125f);
    EXPECT_EQ(animator->GetRecorder().GetFrameCount(), 3);
    EXPECT_EQ(animator->GetRecorderStopTime(), 0.25f);
}

// Runs through the mode changes on one animator, then records under one controller and plays back
// under another, and last records while culled.
TEST(AnimatorRecorder, ModesWarnAndForeignOrCulledFramesAreNotTaken)
{
    AnimatorScene scene;
    Animator* animator = scene.AddAnimator(scene.BuildAvatar(), scene.Controller({scene.HipsClip()}));
    {
        ConsoleOutput console;
        // Outside playback the getter answers -1 besides warning, while the setter below only
        // warns.
        EXPECT_EQ(animator->GetPlaybackTime(), -1);
        animator->SetPlaybackTime(1);
        animator->StartRecording(0);
        // Refused while recording, and the mode stays as it was. The mirrored case follows after a
        // proper stop and start; the four warnings are collected in one console and checked
        // together.
        animator->StartPlayback();
        EXPECT_EQ(animator->GetRecorderMode(), Animator::kRecorderRecording);
        animator->StopRecording();
        animator->StartPlayback();
        animator->StartRecording(0);
        EXPECT_EQ(animator->GetRecorderMode(), Animator::kRecorderPlayback);
        animator->StopPlayback();
        for (const char* text : {"Can't call GetPlaybackTime while not in playback mode. You must call StartPlayback before.",
                                 "Can't call SetPlaybackTime while not in playback mode. You must call StartPlayback before.",
                                 "Can't call StartPlayback while in record mode. You must call StopRecording.",
                                 "Can't call StartRecording while in playback mode. You must call StopPlayback."})
            EXPECT_TRUE(console.Contains(text)) << text << "\n" << console.Text();
    }
    // Frames of this layout, then the animator rebinds another controller: refused, the block kept.
    animator->StartRecording(0);
    RecordFrames(animator, 3, 0.125f);
    animator->StopRecording();
    // Two empty masks make two layers, so the new memory block is laid out differently from the
    // one the three frames were taken from.
    animator->SetRuntimeAnimatorController(scene.Controller({scene.HipsClip()}, {{}, {}}));
    // The block is read right below, so the rebinding has to be complete by now.
    ASSERT_TRUE(animator->IsInitialized());
    // A copy of the whole block's bytes, to show later that the refused frame was not written over
    // even a part of it.
    const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(animator->GetEvaluationMemory()),
                                      reinterpret_cast<uint8_t*>(animator->GetEvaluationMemory()) + animator->GetEvaluationMemorySize());
    {
        ConsoleOutput console;
        animator->StartPlayback();
        animator->SetPlaybackTime(0.125f);
        EXPECT_TRUE(console.Contains("Can't playback from recorder, the recorded frame was made for another avatar or controller")) << console.Text();
    }
    EXPECT_EQ(std::memcmp(before.data(), animator->GetEvaluationMemory(), before.size()), 0);
    // An update in playback mode with no frame restored has to run through as well; nothing is
    // checked beyond that.
    UpdateAnimators(&animator, 1, 0.125f, true, true);
    animator->StopPlayback();

    // Culled: evaluated, not posed, not recorded.
    animator->SetCullingMode(Animator::kCullBasedOnRenderers);
    // The hierarchy has no renderer that could make it visible.
    EXPECT_FALSE(animator->IsVisible());
    animator->StartRecording(0);
    RecordFrames(animator, 3, 0.125f);
    // The count of 0 shows two things: starting to record dropped the three earlier frames, and
    // the culled updates added none.
    EXPECT_EQ(animator->GetRecorder().GetFrameCount(), 0);
    EXPECT_EQ(animator->GetRecorderStartTime(), -1);
}
