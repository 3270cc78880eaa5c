// Full-screen movies on the manual run-loop clock: where a script's text points, the control and
// scaling tables, the engine paused for the file's duration and resumed at its end, the failed
// starts that finish at once, the cancelling touch, and the stop when the application resigns.
#include "Classes/ShellTestSupport.h"

#include <filesystem>

#include "Classes/MoviePlayerContext.h"
#include "Classes/UI/VezerViewController.h"
#include "Classes/VezerAppController.h"
#include "Common/ConsoleOutput.h"
#include "Common/ScopedEnv.h"
#include "Common/TemporaryFolder.h"
#include "Common/VideoClip.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformInfoDictionary.h"
#include "Platform/PlatformMoviePlayer.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/Player.h"

namespace
{
class MovieTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The player pauses only with build settings loaded.
        m_BuildSettings = static_cast<BuildSettings*>(ProduceObject<BuildSettings>(kMemManager, kCreateObjectDefault));
        SetManagerInSlot(kBuildSettingsSlot, m_BuildSettings);
        PlatformRunLoop::Main().SetClock(&m_Clock);
        std::filesystem::create_directories(Bundle() + "/Data/Raw");
    }
    void TearDown() override
    {
        ResetMovieStateForTest();
        PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
        SetPlayerPause(0);
        SetManagerInSlot(kBuildSettingsSlot, nullptr);
        DestroyObjectNow(m_BuildSettings);
        ShellTest::TearDown();
    }
    const std::string& Bundle() const { return m_Folder.Path(); }
    // One turn of the loop at the current time.
    void Turn() { PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false); }
    void RunUntil(double time) { PlatformRunLoop::Main().RunUntil(time); }

    BuildSettings* m_BuildSettings = nullptr;
    ManualClock m_Clock{10.0};
    TemporaryFolder m_Folder;
    ScopedEnv m_BundleEnv{"VEZER_BUNDLE_PATH", m_Folder.Path().c_str()};
};
} // namespace

TEST(MovieLocation, ScriptTextsResolveInsideTheBundleOrToWebURLs)
{
    const std::string bundle = "/apps/Game";
    const struct
    {
        const char* text;
        const char* content; // empty: refused
    } cases[] = {
        {"intro.mp4", "/apps/Game/Data/Raw/intro.mp4"},
        {"Movies/intro.mp4", "/apps/Game/Data/Raw/Movies/intro.mp4"},
        {"/intro.mp4", "/apps/Game/intro.mp4"},
        {"http://media.example/intro.mp4", "http://media.example/intro.mp4"},
        {"https://user:secret@media.example/a.mp4", "https://user:secret@media.example/a.mp4"},
        {"ftp://media.example/intro.mp4", ""},
        {"file:///etc/passwd", ""},
        {"javascript://alert", ""},
        {"../../../etc/passwd", ""},
        {"/../outside.mp4", ""},
        {"Movies/../../../x.mp4", ""},
    };
    for (const auto& c : cases)
    {
        const MovieLocation location = ResolveMovieLocation(c.text, bundle);
        EXPECT_EQ(location.content, c.content) << c.text;
        EXPECT_EQ(location.refusal.empty(), *c.content != '\0') << c.text;
        EXPECT_EQ(location.refusal.find("secret"), std::string::npos) << location.refusal;
    }
    EXPECT_FALSE(ResolveMovieLocation("intro.mp4", "").refusal.empty()) << "no bundle, no file";
}

TEST(MovieTables, ControlAndScalingModes)
{
    const struct
    {
        int index, style;
        bool cancel;
    } controls[] = {{0, 2, false}, {1, 1, false}, {2, 0, true}, {3, 0, false}, {7, 2, false}, {-1, 2, false}};
    for (const auto& c : controls)
    {
        EXPECT_EQ(MovieControlModeForIndex(c.index).controlStyle, c.style) << c.index;
        EXPECT_EQ(MovieControlModeForIndex(c.index).cancelOnTouch, c.cancel) << c.index;
    }
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(MovieScalingModeForIndex(index), index);
    EXPECT_EQ(MovieScalingModeForIndex(9), kMovieScalingModeAspectFit);
}

TEST_F(MovieTest, MoviePlaysTheFileDurationOnTheClockWithTheEnginePaused)
{
    ASSERT_TRUE(WriteTestClip(Bundle() + "/Data/Raw/intro.mp4", 16, 16, 10, 10)); // 1 s
    PlatformInfoDictionary::Main().Set("UIStatusBarHidden", "true");
    PlatformApplication::Shared().SetStatusBarHidden(false);

    // A script's request reaches the movie player through the shell.
    EXPECT_TRUE(GetApplicationShell()->PlayFullScreenMovie("intro.mp4", ColorRGBA32(255, 0, 51, 255), 0, 2));
    MoviePlayerContext* context = MoviePlayerContext::CurrentPlayingContext();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(GetPlayerPauseState(), 2);
    EXPECT_EQ(context->GetContent(), Bundle() + "/Data/Raw/intro.mp4");
    EXPECT_FLOAT_EQ(context->GetBackgroundColor().r, 1.0f);
    EXPECT_FLOAT_EQ(context->GetBackgroundColor().g, 0.0f);
    EXPECT_FLOAT_EQ(context->GetBackgroundColor().b, 0.2f);
    EXPECT_EQ(context->GetController(), nullptr) << "the start waits for the next turn";

    // A second request while one plays is ignored.
    EXPECT_TRUE(PlayFullScreenMovie("other.mp4", ColorRGBA32(0, 0, 0, 255), 0, 0));
    EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext(), context);

    Turn();
    ASSERT_NE(context->GetController(), nullptr);
    PlatformMoviePlayer* player = context->GetMoviePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(context->IsPresented());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetControlStyle(), kMovieControlStyleFullscreen);
    EXPECT_EQ(player->GetScalingMode(), kMovieScalingModeAspectFill);
    EXPECT_NEAR(player->GetDuration(), 1.0, 0.11);
    EXPECT_EQ(context->GetCancelView(), nullptr);

    RunUntil(10.5);
    EXPECT_NEAR(player->GetCurrentPlaybackTime(), 0.5, 1e-9);
    EXPECT_TRUE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(GetPlayerPauseState(), 2);

    RunUntil(11.2);
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext(), nullptr);
    EXPECT_EQ(GetPlayerPauseState(), 0) << "the controller left the screen";
    EXPECT_TRUE(PlatformApplication::Shared().IsStatusBarHidden());

    // The next movie plays; an empty text does nothing.
    EXPECT_TRUE(PlayFullScreenMovie("", ColorRGBA32(0, 0, 0, 255), 0, 0));
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_TRUE(PlayFullScreenMovie("/Data/Raw/intro.mp4", ColorRGBA32(0, 0, 0, 255), 3, 0));
    EXPECT_TRUE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext()->GetContent(), Bundle() + "/Data/Raw/intro.mp4");
}

TEST_F(MovieTest, UnplayableMoviesFinishAtOnceAndRefusedOnesNeverPause)
{
    std::ofstream(Bundle() + "/Data/Raw/broken.mp4") << "no movie here";
    const struct
    {
        const char* text;
        const char* logged;
    } starts[] = {
        {"broken.mp4", "the file cannot be played"},
        {"missing.mp4", "the file cannot be played"},
        {"https://user:secret@media.example/intro.mp4", "network movies are not played here"},
    };
    for (const auto& start : starts)
    {
        ConsoleOutput output;
        PlayFullScreenMovie(start.text, ColorRGBA32(0, 0, 0, 255), 0, 0);
        EXPECT_EQ(GetPlayerPauseState(), 2) << start.text;
        Turn(); // the start
        Turn(); // the posted finish
        EXPECT_FALSE(MoviePlayerContext::IsPlaying()) << start.text;
        EXPECT_EQ(GetPlayerPauseState(), 0) << start.text;
        EXPECT_TRUE(output.Contains(start.logged)) << output.Text();
        EXPECT_FALSE(output.Contains("secret")) << output.Text();
    }

    for (const char* refused : {"ftp://media.example/intro.mp4", "../../outside.mp4"})
    {
        ConsoleOutput output;
        PlayFullScreenMovie(refused, ColorRGBA32(0, 0, 0, 255), 0, 0);
        EXPECT_FALSE(MoviePlayerContext::IsPlaying()) << refused;
        EXPECT_EQ(GetPlayerPauseState(), 0) << refused;
        EXPECT_TRUE(output.Contains("PlayFullScreenMovie: ")) << output.Text();
    }
}

TEST_F(MovieTest, ATouchCancelsOnlyInTheNoControlsCancelMode)
{
    ASSERT_TRUE(WriteTestClip(Bundle() + "/Data/Raw/intro.mp4", 16, 16, 10, 10));
    PlatformWindow window(Rectf(0.0f, 0.0f, 320.0f, 480.0f));
    window.MakeKeyAndVisible();

    PlayFullScreenMovie("intro.mp4", ColorRGBA32(0, 0, 0, 255), 3, 0);
    Turn();
    MoviePlayerContext* context = MoviePlayerContext::CurrentPlayingContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetCancelView(), nullptr);
    EXPECT_EQ(context->GetMoviePlayer()->GetControlStyle(), kMovieControlStyleNone);
    StopCurrentMovie();
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(GetPlayerPauseState(), 0);
    Turn();

    PlayFullScreenMovie("intro.mp4", ColorRGBA32(0, 0, 0, 255), 2, 0);
    Turn();
    context = MoviePlayerContext::CurrentPlayingContext();
    ASSERT_NE(context, nullptr);
    CancelMovieView* cancel = context->GetCancelView();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->GetSuperview(), &window);
    EXPECT_EQ(cancel->GetFrame(), window.GetFrame());
    cancel->TouchesEnded();
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_TRUE(window.GetSubviews().empty());
    EXPECT_EQ(GetPlayerPauseState(), 0);
    // The old movie's end never reaches anyone.
    RunUntil(12.0);
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
}

TEST_F(MovieTest, ResigningActiveStopsTheMovieAndTheEngineStaysPaused)
{
    ASSERT_TRUE(WriteTestClip(Bundle() + "/Data/Raw/intro.mp4", 16, 16, 10, 10));
    PlayFullScreenMovie("intro.mp4", ColorRGBA32(0, 0, 0, 255), 0, 0);
    // Before the start and after it.
    for (int round = 0; round < 2; ++round)
    {
        if (round == 1)
        {
            PlayFullScreenMovie("intro.mp4", ColorRGBA32(0, 0, 0, 255), 0, 0);
            Turn();
            ASSERT_NE(MoviePlayerContext::CurrentPlayingContext()->GetController(), nullptr);
        }
        VezerAppController controller;
        ConsoleOutput output;
        controller.WillResignActive();
        EXPECT_FALSE(MoviePlayerContext::IsPlaying()) << round;
        EXPECT_EQ(GetPlayerPauseState(), 2) << round;
        SetPlayerPause(0);
        Turn();
        RunUntil(m_Clock.Now() + 2.0);
        EXPECT_EQ(GetPlayerPauseState(), 0) << "nothing of the stopped movie runs later";
    }
}
