// Orientation: the rotation answers of the shell's controllers, the per-frame forced orientation,
// a movie's rotation carried over, automatic rotation through the platform, and the main surface
// rebuilt at the turned size.
#include "Classes/ShellTestSupport.h"

#include "Classes/PlayerWiring.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/VezerViewController.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/VezerAppController.h"
#include "Classes/ShellGfxDevice.h"
#include "Classes/Vezer/ShellState.h"
#include "Platform/PlatformKeyboard.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformNotifications.h"

#include <string>
#include <vector>

namespace
{
// One log shared by the view, the device and the notification handlers, so a test can compare the
// order of steps across objects and not just that each happened.
std::vector<std::string> g_Events;

// The game view records its turns; its layout tells whether the on-screen keyboard's toolbar was
// hidden for the turn.
class RecordingGameView : public VezerView
{
public:
    using VezerView::VezerView;
    void WillRotateTo(int orientation) override { g_Events.push_back("willRotateTo " + std::to_string(orientation)); }
    void DidRotate() override { g_Events.push_back("didRotate"); }
    // Existing() may return null when a test opens no keyboard; such a turn is logged as plain
    // "layout". The keyboard is read during the layout itself because its toolbar is visible again
    // once the turn is over.
    void LayoutSubviews() override
    {
        const KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
        g_Events.push_back(keyboard != nullptr && keyboard->GetToolbar().hidden ? "layout, keyboard hidden" : "layout");
    }
};

class RecordingController : public VezerAppController
{
public:
    // The view that gets turned has to be the recording type, or the tests that compare g_Events
    // would find no view steps in it.
    VezerView* InitVezerViewImpl() override { return new RecordingGameView(PlatformScreen::Main()->GetBounds()); }
};

// The device's wait for the GPU.
class RecordingDevice : public ShellGfxDevice
{
public:
    RecordingDevice() : ShellGfxDevice(2) {}
    // Only records the call and does not pass it on to ShellGfxDevice, so the log shows where in a
    // turn the wait falls.
    void FinishRendering() override { g_Events.push_back("finish GL"); }
};

class Orientation : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Cleared after the base set-up so that nothing logged by an earlier test or by the set-up
        // itself counts as part of this one.
        g_Events.clear();
        CreateScreenManager();
        // The device is a member of the fixture and is installed by address, so TearDown has to
        // uninstall it before the fixture is destroyed. It does so last, which keeps a device in
        // place while the shell is torn down.
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        KeyboardDelegate::DestroyInstance();
        PlatformSystemKeyboard::Reset();
        ShellTest::TearDown();
        SetGfxDevice(nullptr);
    }
    RecordingController m_Controller;
    RecordingDevice m_Device;
    ScreenManager& Screen() { return GetScreenManager(); }
    // Bit n - 1 stands for orientation n: Allow(1 | 8) permits orientations 1 and 4. All four bits
    // are written each time, so orientations left out of the mask are switched off, not kept from
    // an earlier call.
    void Allow(int mask)
    {
        for (int bit : {1, 2, 4, 8})
            Screen().SetAllowedOrientation(bit, (mask & bit) != 0);
    }
};
} // namespace

TEST_F(Orientation, NormalisingAndScreenBounds)
{
    struct Case
    {
        int in, out, bit;
    };
    // Values outside 1 to 4 (here 0, 5 and -7) fall back to orientation 1 with bit 1. Within the
    // range the bit is 1 << (n - 1), so 3 gives 4 and 4 gives 8.
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{2, 2, 2}, Case{3, 3, 4}, Case{4, 4, 8}, Case{5, 1, 1}, Case{-7, 1, 1}})
    {
        // Reset for each case; no case expects 0, so a call that failed to write the bit would be
        // noticed.
        int bit = 0;
        EXPECT_EQ(NormalizeInterfaceOrientation(c.in, &bit), c.out) << c.in;
        EXPECT_EQ(bit, c.bit) << c.in;
    }
    EXPECT_EQ(OrientedScreenBounds(1), Rectf(0, 0, 32, 48));
    EXPECT_EQ(OrientedScreenBounds(4), Rectf(0, 0, 48, 32));
    EXPECT_EQ(ClampStatusBarOrientation(5), 1);
    EXPECT_EQ(ClampStatusBarOrientation(4), 4);
}

TEST_F(Orientation, RotationAnswersFollowTheRequestedOrientationAndAllowedSet)
{
    struct Case
    {
        int requested, allowed;
        // This mask sits one bit higher than the allowed one: orientation n is 1 << n. Allowed 1 |
        // 8 = 9 therefore becomes 2 + 16 = 18, and allowed 15 becomes 30.
        unsigned supported;
        bool autorotate;
        bool perOrientation[4]; // shouldAutorotateToInterfaceOrientation for 1..4
    };
    // A fixed request ignores the allowed set: 3 with nothing allowed still answers 8, and 1 with
    // everything allowed answers only 2. Request 5 follows the set. Request 0 answers 2 as its
    // mask yet refuses all four single orientations.
    const Case cases[] = {
        {3, 0, 8u, false, {false, false, true, false}},
        {1, 15, 2u, false, {true, false, false, false}},
        {5, 1 | 8, 18u, true, {true, false, false, true}},
        {5, 15, 30u, true, {true, true, true, true}},
        {0, 15, 2u, false, {false, false, false, false}},
    };
    // The flags go first because adding the methods reads them to decide whether the
    // per-orientation one is included.
    SetShellRuntimeFlags(ShellRuntimeFlags{true, true, false, false}); // older system: all three methods
    AddDefaultControllerRotationMethods();
    VezerDefaultViewController controller;
    for (const Case& c : cases)
    {
        Screen().SetRequestedOrientation(c.requested);
        Allow(c.allowed);
        EXPECT_EQ(controller.SupportedInterfaceOrientations(), c.supported) << c.requested;
        EXPECT_EQ(controller.ShouldAutorotate(), c.autorotate) << c.requested;
        for (int o = 1; o <= 4; ++o)
            EXPECT_EQ(controller.ShouldAutorotateToInterfaceOrientation(o), c.perOrientation[o - 1]) << c.requested << " " << o;
    }
}

TEST_F(Orientation, RotationMethodsAreAddedOnceAndThePerOrientationOneOnlyBeforeSix)
{
    Screen().SetRequestedOrientation(3);
    // Made before the methods are added, and the same object answers differently afterwards: they
    // are added to the class, not to an instance. The plain mask 26 is 2 + 8 + 16, every
    // orientation but 2.
    VezerDefaultViewController controller;
    // Not added yet: a plain controller's answers.
    EXPECT_EQ(controller.SupportedInterfaceOrientations(), 26u);
    EXPECT_TRUE(controller.ShouldAutorotate());
    AddDefaultControllerRotationMethods(); // a 6.0+ system (the test default)
    EXPECT_EQ(controller.SupportedInterfaceOrientations(), 8u);
    EXPECT_FALSE(controller.ShouldAutorotate());
    EXPECT_FALSE(VezerDefaultViewController::AddedMethods().shouldAutorotateToInterfaceOrientation);
    // False even though 3 is the requested orientation, because the method that would compare them
    // was not added.
    EXPECT_FALSE(controller.ShouldAutorotateToInterfaceOrientation(3));
}

TEST_F(Orientation, RequestedFixedOrientationIsForcedAtTheNextFrameByTurningTheGameView)
{
    DisplayManager::Initialize();
    DisplayConnection& main = *DisplayManager::Instance().MainDisplay();
    main.CreateView(true, false);
    m_Controller.CreateViewHierarchy();
    Screen().SetRequestedOrientation(3);
    SetShellEngineStarted(true);
    PlatformApplication& application = PlatformApplication::Shared();
    // An open on-screen keyboard is hidden while the game view turns and shown again after.
    KeyboardDelegate::Initialize();
    KeyboardShow(0, true, false, false, false, "text", "name");
    // Runs the keyboard's queued platform calls, so that it is really open before the turn starts.
    PlatformSystemKeyboard::RunPendingCalls();
    ASSERT_TRUE(KeyboardIsActive());

    ApplyRequestedOrientation();
    EXPECT_EQ(GetShellOrientation(), 3);
    EXPECT_EQ(application.GetStatusBarOrientation(), 3);
    // Depth 0 below shows that each transaction begun was also committed, leaving none open.
    EXPECT_EQ(application.GetCommittedTransactionCount(), 2);
    EXPECT_EQ(application.GetTransactionDepth(), 0);
    PlatformView& view = *main.GetView();
    // The 32 × 48 view gets its sides swapped and a quarter turn, π/2, for orientation 3.
    EXPECT_EQ(view.GetBounds(), Rectf(0, 0, 48, 32));
    EXPECT_FLOAT_EQ(view.GetTransform().GetRotation(), 3.14159265f / 2.0f);
    // The GPU wait must come before the view starts to turn, and the toolbar must already be
    // hidden when the view lays itself out.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"finish GL", "willRotateTo 3", "layout, keyboard hidden", "didRotate"}));
    EXPECT_FALSE(KeyboardDelegate::Existing()->GetToolbar().hidden);

    g_Events.clear();
    // The call is made every frame, so with the orientation already reached it must not wait for
    // the GPU or lay out again.
    ApplyRequestedOrientation(); // already there
    EXPECT_TRUE(g_Events.empty());

    // The turned view gives the main surface its landscape size at the next rebuild.
    ASSERT_TRUE(EglDisplayAvailable());
    main.CreateContext(nullptr);
    ASSERT_NE(main.GetContext(), nullptr);
    // The context has to exist and be current before the surface is rebuilt.
    main.GetContext()->MakeCurrent();
    SetShellEngineStarted(false);
    StartRenderingSurface();
    // Twice the turned view's 48 × 32 bounds, giving 96 × 64.
    EXPECT_EQ(main.GetSurface().systemW, 96u);
    EXPECT_EQ(main.GetSurface().systemH, 64u);
}

TEST_F(Orientation, MovieOrientationIsAppliedOnceThenTheFixedRequestAgain)
{
    DisplayManager::Instance().MainDisplay()->CreateView(true, false);
    Screen().SetRequestedOrientation(1);
    ApplyRequestedOrientation();
    ASSERT_EQ(GetShellOrientation(), 1);

    VezerVideoViewController movie;
    movie.SetInterfaceOrientation(4);
    // The argument is the orientation being left; what gets stored is the controller's current
    // one, 4.
    movie.DidRotateFromInterfaceOrientation(1);
    EXPECT_EQ(GetMovieOrientation(), 4);
    ApplyRequestedOrientation();
    EXPECT_EQ(GetShellOrientation(), 4);
    EXPECT_EQ(GetMovieOrientation(), 0);
    // The movie's value was reset to 0 when applied, so this call finds only the fixed request and
    // turns back to 1.
    ApplyRequestedOrientation();
    EXPECT_EQ(GetShellOrientation(), 1);

    // With automatic rotation the movie's orientation stays after it was applied.
    Screen().SetRequestedOrientation(5);
    SetMovieOrientation(3);
    ApplyRequestedOrientation();
    ApplyRequestedOrientation();
    EXPECT_EQ(GetShellOrientation(), 3);
}

TEST_F(Orientation, AllowedSetChangeUnderAutomaticRotationAsksThePlatformOnce)
{
    Screen().SetRequestedOrientation(5);
    PlatformApplication& application = PlatformApplication::Shared();
    // Sets four bits one by one, yet the platform is asked once: the changes gather in a single
    // flag that the next apply clears.
    Allow(1 | 4);
    ApplyRequestedOrientation();
    ApplyRequestedOrientation();
    EXPECT_EQ(application.GetAttemptRotationCount(), 1);
    EXPECT_FALSE(IsOrientationMaskChanged());

    // Before 5.0 the platform cannot be asked; the change is dropped.
    SetShellRuntimeFlags(ShellRuntimeFlags{true, false, false, false});
    Allow(1);
    ApplyRequestedOrientation();
    EXPECT_EQ(application.GetAttemptRotationCount(), 1);
    // The flag is cleared even though nobody was asked, so the change is not retried on later
    // frames.
    EXPECT_FALSE(IsOrientationMaskChanged());
}

TEST_F(Orientation, DeviceTurnUnderAutomaticRotationRotatesTheRootControllerAndTellsTheGameView)
{
    // The handlers capture nothing, so they reach the log through a static.
    static std::vector<std::string>* events = &g_Events;
    PlatformNotificationCenter& center = PlatformNotificationCenter::Default();
    center.AddObserver(this, kVezerViewWillRotate, [](void*, const PlatformNotification&) { events->push_back("will notification"); });
    center.AddObserver(this, kVezerViewDidRotate, [](void*, const PlatformNotification&) { events->push_back("did notification"); });

    // Settings of a game that does not use the system's rotation animation.
    PlayerSettings* settings = static_cast<PlayerSettings*>(ProduceObject<PlayerSettings>(kMemDefault, kCreateObjectDefault));
    settings->m_UseOSAutorotation = false;
    SetManagerInSlot(kPlayerSettingsSlot, settings);
    DisplayManager::Initialize();
    DisplayConnection& main = *DisplayManager::Instance().MainDisplay();
    main.CreateView(true, false);
    AddDefaultControllerRotationMethods();
    VezerDefaultViewController controller;
    controller.SetView(main.GetView());
    controller.AssignVezerView(static_cast<GLView*>(main.GetView()));
    main.GetWindow()->SetRootViewController(&controller);
    main.GetWindow()->MakeKeyAndVisible();
    Screen().SetRequestedOrientation(5);
    Allow(1 | 8); // portrait and landscape right

    PlatformApplication& application = PlatformApplication::Shared();
    // Orientation 3 is bit 4, which is not in 1 | 8, so the controller stays at 1 and the view
    // hears nothing.
    application.SimulateDeviceOrientation(3); // not allowed: nothing turns
    EXPECT_EQ(controller.GetInterfaceOrientation(), 1);
    EXPECT_TRUE(g_Events.empty());

    // Sampled inside the notification because animations are switched off only for the length of
    // the turn and are on again by the time the call returns.
    static bool animationsDuringTurn;
    center.AddObserver(this, kVezerViewWillRotate, [](void*, const PlatformNotification&) {
        animationsDuringTurn = PlatformApplication::Shared().AreAnimationsEnabled();
    });
    application.SimulateDeviceOrientation(4);
    EXPECT_EQ(controller.GetInterfaceOrientation(), 4);
    EXPECT_EQ(application.GetStatusBarOrientation(), 4);
    EXPECT_FALSE(animationsDuringTurn); // the game does not use the system's rotation animation
    EXPECT_TRUE(application.AreAnimationsEnabled());
    EXPECT_EQ(main.GetView()->GetBounds(), Rectf(0, 0, 48, 32));
    // Unlike the forced turn, this path has no GPU wait, and both notifications come before the
    // layout.
    EXPECT_EQ(g_Events,
              (std::vector<std::string>{"willRotateTo 4", "will notification", "did notification", "layout", "didRotate"}));
    // The observers are registered under the fixture's address, which dies with the test, while
    // the centre is shared. Likewise the settings leave their slot before they are deleted, so the
    // slot never points at a dead object.
    center.RemoveObserver(this);
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    DeleteObjectWithLabel(settings);
}
