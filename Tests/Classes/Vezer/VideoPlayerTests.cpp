// The video player on the manual run-loop clock: readiness on later turns, frames turned into GL
// textures of a surfaceless OpenGL ES 2.0 context and read back as the clock steps, the two
// upload textures taking turns, the end, and the error lines of what cannot play.
#include "Classes/ShellTestSupport.h"

#include <fstream>

#include "Classes/Vezer/CMVideoSampling.h"
#include "Classes/Vezer/VideoPlayer.h"
#include "Common/ConsoleOutput.h"
#include "Common/TemporaryFolder.h"
#include "Common/VideoClip.h"
#include "Platform/GlesFunctions.h"
#include "Platform/PlatformRunLoop.h"

namespace
{
constexpr int kWidth = 32;
constexpr int kHeight = 16;

struct RecordingDelegate : VideoPlayerDelegate
{
    void OnPlayerReady() override { ++ready; }
    void OnPlayerDidFinishPlayingVideo() override { ++finished; }
    int ready = 0;
    int finished = 0;
};

// The centre texel of a texture, through a framebuffer it is attached to.
Rgba8 TextureCentre(GLuint texture)
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    Rgba8 pixel{0, 0, 0, 0};
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        pixel = ReadPixel(kWidth / 2, kHeight / 2);
    glBindFramebuffer(GL_FRAMEBUFFER, GetShellDefaultFramebuffer());
    glDeleteFramebuffers(1, &framebuffer);
    return pixel;
}

bool Near(const Rgba8& pixel, ClipColor color)
{
    const uint8_t bgra[4] = {pixel.b, pixel.g, pixel.r, pixel.a};
    return NearClipColor(bgra, color);
}

class VideoPlayerTest : public ShellSurfaceTest
{
protected:
    void SetUp() override
    {
        ShellSurfaceTest::SetUp();
        PlatformRunLoop::Main().SetClock(&m_Clock);
        m_Clip = m_Folder.Path() + "/clip.mp4";
        ASSERT_TRUE(WriteTestClip(m_Clip, kWidth, kHeight, 8, 10)); // frames at 0, 0.1 .. 0.7 s
    }
    void Turn() { PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false); }
    void Step(double seconds)
    {
        m_Clock.Advance(seconds);
        Turn();
    }
    // Loads the clip and runs the turns that make the player ready.
    void LoadReady(VideoPlayer& player, RecordingDelegate& delegate)
    {
        player.SetDelegate(&delegate);
        ASSERT_TRUE(player.LoadVideo("file://" + m_Clip));
        EXPECT_FALSE(player.ReadyToPlay());
        Turn();
        Turn();
        ASSERT_TRUE(player.ReadyToPlay());
    }

    ManualClock m_Clock{100.0};
    TemporaryFolder m_Folder;
    std::string m_Clip;
};
} // namespace

TEST_F(VideoPlayerTest, FramesBecomeTexturesAsTheClockSteps)
{
    ASSERT_TRUE(MakeMainContext(kGlesApi20));
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture("file://" + m_Clip));
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("https://media.example/clip.mp4"));

    VideoPlayer player;
    RecordingDelegate delegate;
    LoadReady(player, delegate);
    EXPECT_EQ(delegate.ready, 1);
    EXPECT_EQ(player.VideoSize().x, float(kWidth));
    EXPECT_EQ(player.VideoSize().y, float(kHeight));
    EXPECT_NEAR(player.DurationSeconds(), 0.8f, 0.11f);
    EXPECT_TRUE(player.SetAudioVolume(0.5f));

    EXPECT_EQ(player.CurFrameTexture(), 0u) << "no reader before playing to texture";
    ASSERT_TRUE(player.PlayToTexture());
    EXPECT_TRUE(player.IsPlaying());

    // Each step shows the frame after the player's time, as the reader runs one frame ahead.
    uint32_t previous = 0;
    std::vector<uint32_t> names;
    for (int step = 0; step < 6; ++step)
    {
        Step(0.1);
        const uint32_t texture = player.CurFrameTexture();
        ASSERT_NE(texture, 0u) << step;
        EXPECT_NE(texture, previous) << "a new frame goes to the other texture";
        EXPECT_TRUE(Near(TextureCentre(texture), ClipFrameColor(step + 2))) << "step " << step << ": " << TextureCentre(texture);
        // A second query at the same time reads no frame.
        EXPECT_EQ(player.CurFrameTexture(), texture);
        previous = texture;
        names.push_back(texture);
    }
    EXPECT_EQ(names[0], names[2]) << "two textures take turns";
    EXPECT_EQ(names[1], names[3]);

    // Paused, the time stands and so does the frame.
    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    Step(0.3);
    EXPECT_EQ(player.CurFrameTexture(), previous);
    player.Resume();

    // The end: the delegate hears it and the frame query answers 0.
    Step(0.5);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.CurFrameTexture(), 0u);
    EXPECT_EQ(GlesCheckError(__FILE__, __LINE__), GLenum(GL_NO_ERROR));

    player.UnloadPlayer();
    EXPECT_FALSE(player.ReadyToPlay());
    EXPECT_EQ(player.DurationSeconds(), 0.0f);
    EXPECT_EQ(player.VideoSize().x, 0.0f);
}

TEST_F(VideoPlayerTest, ASecondLoadReplacesTheItemAndKeepsThePlayer)
{
    ASSERT_TRUE(MakeMainContext(kGlesApi20));
    const std::string second = m_Folder.Path() + "/second.mkv";
    ASSERT_TRUE(WriteTestClip(second, 16, 8, 20, 10));
    VideoPlayer player;
    RecordingDelegate delegate;
    LoadReady(player, delegate);
    ASSERT_TRUE(player.PlayToTexture());
    Step(0.3);

    ASSERT_TRUE(player.LoadVideo(second));
    Turn();
    Turn();
    EXPECT_EQ(delegate.ready, 2);
    EXPECT_EQ(player.VideoSize().x, 16.0f);
    EXPECT_NEAR(player.DurationSeconds(), 2.0f, 0.11f);
    EXPECT_EQ(VideoMediaTimeSeconds(player.CurrentTime()), 0.0) << "the new item starts at zero";
    // The first item's end never arrives.
    Step(1.0);
    EXPECT_EQ(delegate.finished, 0);

    player.SeekTo(1.7f);
    EXPECT_EQ(VideoMediaTimeSeconds(player.CurrentTime()), 1.0) << "whole seconds";
    player.Rewind();
    EXPECT_EQ(VideoMediaTimeSeconds(player.CurrentTime()), 0.0);
}

TEST_F(VideoPlayerTest, WhatCannotPlayPrintsItsErrorLine)
{
    VideoPlayer player;
    RecordingDelegate delegate;
    player.SetDelegate(&delegate);
    EXPECT_FALSE(player.LoadVideo(""));
    EXPECT_FALSE(player.LoadVideo("relative/clip.mp4"));
    EXPECT_FALSE(player.PlayToTexture()) << "not ready";
    EXPECT_FALSE(player.SetAudioVolume(1.0f));

    std::ofstream(m_Folder.Path() + "/text.mp4") << "not a video";
    const struct
    {
        std::string url;
        const char* line;
    } cases[] = {
        {"https://user:secret@media.example/clip.mp4", "[prepareAsset]Error: The tracks of https://media.example/clip.mp4 cannot be loaded"},
        {"file://" + m_Folder.Path() + "/text.mp4", "[prepareAsset]Error: Item cannot be played"},
        {"file://" + m_Folder.Path() + "/missing.mp4", "[prepareAsset]Error: Item cannot be played"},
        {"file://otherhost/clip.mp4", "[prepareAsset]Error: The tracks of"},
    };
    for (const auto& c : cases)
    {
        ConsoleOutput output;
        EXPECT_TRUE(player.LoadVideo(c.url)) << c.url;
        Turn();
        Turn();
        EXPECT_FALSE(player.ReadyToPlay()) << c.url;
        EXPECT_TRUE(output.Contains(c.line)) << output.Text();
        EXPECT_FALSE(output.Contains("secret"));
    }
    EXPECT_EQ(delegate.ready, 0);
    EXPECT_EQ(player.DurationSeconds(), 0.0f);
}

TEST(VideoMediaTime, ValidityAndOrder)
{
    const VideoMediaTime invalid{5, 1, 0, 0};
    EXPECT_EQ(VideoMediaTimeSeconds(VideoMediaTimeFromSeconds(1.25)), 1.25);
    EXPECT_EQ(CompareVideoMediaTime(VideoMediaTimeFromSeconds(0.1), VideoMediaTime{1, 10, 1, 0}), 0);
    EXPECT_EQ(CompareVideoMediaTime(VideoMediaTimeFromSeconds(0.1), VideoMediaTimeFromSeconds(0.2)), -1);
    EXPECT_EQ(CompareVideoMediaTime(VideoMediaTime{3, 2, 1, 0}, VideoMediaTime{1, 1, 1, 0}), 1);
    EXPECT_EQ(VideoMediaTimeSeconds(VideoMediaTime{7, 0, 0, 0}), 0.0) << "a zero timescale";
    EXPECT_EQ(invalid.flags & kVideoMediaTimeValid, 0u);
}
