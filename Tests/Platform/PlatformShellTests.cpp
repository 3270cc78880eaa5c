// The platform application's rotation of root controllers when the device turns, and the
// information settings file.
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformInfoDictionary.h"
#include "Platform/PlatformRunLoop.h"
#include "Platform/PlatformScreen.h"
#include "Platform/PlatformView.h"
#include "Platform/PlatformViewController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Answers both styles of rotation question and logs the callbacks, so a test can see which
// rotations went through and in what order.
class RecordingController : public PlatformViewController
{
public:
    // Orientation n is bit 1 << n, so 2 | 16 allows orientations 1 and 4.
    unsigned mask = 2u | 16u;
    bool autorotate = true;
    std::vector<std::string> log;
    // Accepts orientation 2, which the mask above leaves out, so the two ways of asking give
    // different results and a test can tell which was used.
    bool ShouldAutorotateToInterfaceOrientation(int o) override { return o == 2; }
    unsigned SupportedInterfaceOrientations() override { return mask; }
    bool ShouldAutorotate() override { return autorotate; }
    void WillRotateToInterfaceOrientation(int o, double) override { log.push_back("will " + std::to_string(o)); }
    void DidRotateFromInterfaceOrientation(int from) override { log.push_back("did from " + std::to_string(from)); }
};

// Allows orientations 1, 3 and 4 for the application; 3 is the one the controller's mask lacks.
class OnlyPortraitAndLandscapeLeft : public PlatformApplicationDelegate
{
public:
    unsigned SupportedInterfaceOrientationsForWindow(PlatformWindow*) override { return 2u | 8u | 16u; }
};

class DeviceRotation : public testing::Test
{
protected:
    void SetUp() override
    {
        PlatformApplication::Shared().Reset();
        PlatformScreenConfig config;
        // 640 x 960 pixels at scale 2 give 320 x 480 points, the size of the window and the view.
        config.pixelWidth = 640;
        config.pixelHeight = 960;
        config.scale = 2.0f;
        PlatformScreen::ConfigureMainScreen(config);
        m_Window.SetScreen(PlatformScreen::Main());
        m_Controller.SetView(&m_View);
        m_Window.SetRootViewController(&m_Controller);
        m_Window.MakeKeyAndVisible();
    }
    // Runs before the window, view and controller members are destroyed, while the application may
    // still refer to them.
    void TearDown() override { PlatformApplication::Shared().Reset(); }
    PlatformWindow m_Window{Rectf(0, 0, 320, 480)};
    PlatformView m_View{Rectf(0, 0, 320, 480)};
    RecordingController m_Controller;
};
} // namespace

TEST_F(DeviceRotation, NewerSystemRotatesWithinControllerAndApplicationMasks)
{
    PlatformApplication& application = PlatformApplication::Shared();
    OnlyPortraitAndLandscapeLeft delegate;
    application.SetDelegate(&delegate);
    EXPECT_EQ(m_Controller.GetInterfaceOrientation(), 1);

    application.SimulateDeviceOrientation(2); // not in the controller's mask
    application.SimulateDeviceOrientation(3); // in the application's mask only
    EXPECT_EQ(m_Controller.GetInterfaceOrientation(), 1);
    EXPECT_TRUE(m_Controller.log.empty());

    application.SimulateDeviceOrientation(4);
    EXPECT_EQ(m_Controller.GetInterfaceOrientation(), 4);
    EXPECT_EQ(application.GetStatusBarOrientation(), 4);
    EXPECT_EQ(m_Controller.log, (std::vector<std::string>{"will 4", "did from 1"}));
    // The bounds swap to 480 x 320 while the frame stays 320 wide: the view is turned by its
    // transform, and its frame is measured in the unturned space around it.
    EXPECT_EQ(m_View.GetBounds(), Rectf(0, 0, 480, 320));
    EXPECT_EQ(m_View.GetFrame().width, 320.0f);

    m_Controller.autorotate = false;
    // Orientation 1 is in both masks, so autorotate being false is what holds the controller at 4.
    application.SimulateDeviceOrientation(1);
    EXPECT_EQ(m_Controller.GetInterfaceOrientation(), 4);
    // Each of the four simulated turns counts as an attempt, including the three that were
    // refused.
    EXPECT_EQ(application.GetAttemptRotationCount(), 4);
}

TEST_F(DeviceRotation, OlderSystemAsksOneOrientationAtATime)
{
    PlatformApplication& application = PlatformApplication::Shared();
    application.SetUsesOrientationMasks(false);
    // The controller's mask contains 4, but with masks off ShouldAutorotateToInterfaceOrientation
    // decides, and it accepts 2 alone.
    application.SimulateDeviceOrientation(4);
    EXPECT_EQ(m_Controller.GetInterfaceOrientation(), 1);
    application.SimulateDeviceOrientation(2);
    EXPECT_EQ(m_Controller.GetInterfaceOrientation(), 2);
    // Orientation 2 is upside down, a half turn of pi radians.
    EXPECT_FLOAT_EQ(m_View.GetTransform().GetRotation(), 3.14159265f);
}

// Launch returns before work it scheduled with no delay runs; the run loop then turns until the
// application terminates.
TEST(ApplicationMain, LaunchesThenRunsScheduledWorkUntilTerminated)
{
    struct Delegate : PlatformApplicationDelegate
    {
        std::vector<std::string> log;
        bool DidFinishLaunching() override
        {
            // With no delay the work still waits for a turn of the loop, so "launched" and
            // "active" are logged before "start".
            PlatformRunLoop::Main().PerformAfterDelay([this] {
                log.push_back("start");
                PlatformRunLoop::Main().PerformAfterDelay([] { PlatformApplication::Shared().Terminate(); }, 0.5);
            }, 0.0);
            log.push_back("launched");
            return true;
        }
        void DidBecomeActive() override { log.push_back("active"); }
        void WillTerminate() override { log.push_back("terminate"); }
    } delegate;
    ManualClock clock;
    PlatformRunLoop& loop = PlatformRunLoop::Main();
    // Clears timers left on the shared loop by earlier tests, which could otherwise run during
    // Run.
    loop.Reset();
    loop.SetClock(&clock);
    PlatformApplication::Shared().Reset();
    EXPECT_EQ(PlatformApplication::Shared().Run(delegate), 0);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"launched", "active", "start", "terminate"}));
    // The loop moves the manual clock to the next timer instead of sleeping, so the 0.5 s before
    // Terminate is all that passes.
    EXPECT_NEAR(clock.Now(), 0.5, 1e-9);
    // The clock is a local variable, so the shared loop must drop it before the test returns.
    loop.SetClock(nullptr);
    PlatformApplication::Shared().Reset();
}

TEST(InfoDictionary, ReadsKeysIntegersAndLists)
{
    PlatformInfoDictionary info;
    info.LoadFromText("# the application's settings\n"
                      "Vezer_LoadingActivityIndicatorStyle = 2\n"
                      "UISupportedInterfaceOrientations = UIInterfaceOrientationPortrait ,UIInterfaceOrientationLandscapeLeft\n"
                      "UIStatusBarHidden=YES\n"
                      "Text = not a number\n"
                      "no equals sign here\n");
    EXPECT_EQ(info.GetInt("Vezer_LoadingActivityIndicatorStyle", -1), 2);
    EXPECT_EQ(info.GetInt("Missing", -1), -1);
    // A key that exists but holds no number reads as 0; the default is for missing keys.
    EXPECT_EQ(info.GetInt("Text", -1), 0);
    EXPECT_TRUE(info.GetBool("UIStatusBarHidden", false));
    // The space before the comma in the text must be trimmed from the first item.
    EXPECT_EQ(info.GetList("UISupportedInterfaceOrientations"),
              (std::vector<std::string>{"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft"}));
    EXPECT_TRUE(info.GetList("Missing").empty());
    EXPECT_FALSE(info.Has("no equals sign here"));
    EXPECT_FALSE(info.LoadFromFile("/nonexistent/Info.txt"));
}
