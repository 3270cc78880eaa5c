// Display connections: the list of screens handed to the engine, external screens that get a
// surface only when asked, rendering resolutions, disconnecting, and the checks on the game view.
#include "Classes/ShellTestSupport.h"

#include "Classes/PlayerWiring.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/VezerAppController.h"
#include "Common/EngineTestBoot.h"
#include "Platform/GlesFunctions.h"
#include "Platform/PlatformGLLayer.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Misc/GameObjectUtility.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace
{
// A game view that is not of the game view class.
class ForeignView : public VezerView
{
public:
    using VezerView::VezerView;
    // Everything else is inherited, so the view works as usual and differs only in the answer the
    // display code checks.
    bool IsVezerView() const override { return false; }
};
// Supplies the foreign view through the controller's view factory, which is how it reaches the
// main display in the last test.
class ForeignViewController : public VezerAppController
{
public:
    VezerView* InitVezerViewImpl() override { return new ForeignView(PlatformScreen::Main()->GetBounds()); }
};

// Starts each test with a main context and a running main surface, and removes the external
// screens a test leaves connected.
class Displays : public ShellSurfaceTest
{
protected:
    // Runs once for the whole suite; the disconnect test needs the object model to create its game
    // object and camera.
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        ShellSurfaceTest::SetUp();
        ASSERT_TRUE(MakeMainContext(kGlesApi20));
        ASSERT_EQ(StartRenderingSurface(), 1);
    }
    void TearDown() override
    {
        // Loops over a copy, because disconnecting a screen changes the list that Screens()
        // returns. This runs before the base teardown, while the rest of the shell is still up.
        for (PlatformScreen* screen : std::vector<PlatformScreen*>(PlatformScreen::Screens()))
            if (!screen->IsMain())
                PlatformScreen::DisconnectScreen(screen);
        ShellSurfaceTest::TearDown();
    }
    static PlatformScreenConfig External()
    {
        PlatformScreenConfig config;
        config.pixelWidth = 40;
        config.pixelHeight = 30;
        config.scale = 1.0f;
        return config;
    }
};
} // namespace

TEST_F(Displays, ExternalScreenIsListedAndPresentedOnlyOnceScriptsAskForItsSurface)
{
    DisplayManager& manager = DisplayManager::Instance();
    EXPECT_EQ(manager.DisplayCount(), 1);
    PlatformScreen* external = PlatformScreen::ConnectScreen(External());
    EXPECT_EQ(manager.DisplayCount(), 2);
    EXPECT_EQ(AvailableDisplayScreens(), (std::vector<void*>{PlatformScreen::Main(), external}));

    DisplayConnection* connection = manager.Display(external);
    ASSERT_NE(connection, nullptr);
    // Connecting a screen only registers it; context, window and surface wait until something asks
    // for them.
    EXPECT_EQ(connection->GetContext(), nullptr);
    PlatformGLLayer& mainLayer = *Main().GetView()->GetGLLayer();
    const int mainPresents = mainLayer.GetPresentCount();
    manager.PresentAllButMain(); // no context yet: nothing happens
    EXPECT_EQ(mainLayer.GetPresentCount(), mainPresents);

    int width = 0, height = 0;
    // This is more than a query: the first call for an external screen also builds its context,
    // window and surface, as the checks below show.
    DisplayGetSystemSize(external, &width, &height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    ASSERT_NE(connection->GetContext(), nullptr);
    EXPECT_EQ(connection->GetContext()->GetApi(), kGlesApi20);
    ASSERT_NE(connection->GetWindow(), nullptr);
    EXPECT_TRUE(connection->GetWindow()->IsVisible());
    EXPECT_EQ(connection->GetView()->GetSuperview(), connection->GetWindow());
    // The engine keeps drawing into the main screen.
    EXPECT_TRUE(Main().GetContext()->IsCurrent());
    // Building the external surface switches contexts on the way, so the default framebuffer must
    // again be the main one, or the engine would draw into the wrong screen.
    EXPECT_EQ(GetShellDefaultFramebuffer(), Surface().systemFB);
    void* color = nullptr;
    void* depth = nullptr;
    DisplayGetRenderingBuffersImpl(external, &color, &depth);
    EXPECT_EQ(color, connection->GetSurface().vezerColorBuffer);
    EXPECT_EQ(depth, connection->GetSurface().vezerDepthBuffer);
    EXPECT_NE(color, nullptr);

    manager.PresentAllButMain();
    // The count is 1 and not 2 because the earlier call, made before there was a context,
    // presented nothing.
    EXPECT_EQ(connection->GetView()->GetGLLayer()->GetPresentCount(), 1);
    EXPECT_EQ(mainLayer.GetPresentCount(), mainPresents);
    EXPECT_TRUE(Main().GetContext()->IsCurrent());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Displays, ExternalRenderingResolutionAppliesAtItsNextPresentAndSystemSizeStays)
{
    PlatformScreen* external = PlatformScreen::ConnectScreen(External());
    // Also brings up the surface of a screen nobody has asked about yet, but at its full size. The
    // request for 20 x 15 is only noted, so the target width still reads 40 until the next
    // present.
    DisplaySetRenderingResolutionImpl(external, 20, 15);
    DisplayConnection& connection = *DisplayManager::Instance().Display(external);
    EXPECT_TRUE(connection.NeedsRecreateSurface());
    EXPECT_EQ(connection.GetSurface().targetW, 40u);
    connection.Present();
    EXPECT_FALSE(connection.NeedsRecreateSurface());
    EXPECT_EQ(connection.GetSurface().targetW, 20u);
    EXPECT_EQ(connection.GetSurface().targetH, 15u);
    // A separate target framebuffer exists now because 20 x 15 differs from the screen's own 40 x
    // 30.
    EXPECT_NE(connection.GetSurface().targetFB, 0u);
    EXPECT_EQ(connection.GetRequestedRenderingSize(), Vector2f(20.0f, 15.0f));
    int width = 0, height = 0;
    DisplayGetSystemSize(external, &width, &height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);

    // The main screen's resolution goes through the screen manager instead.
    CreateScreenManager();
    testing::internal::CaptureStdout();
    DisplaySetRenderingResolutionImpl(PlatformScreen::Main(), 32, 48);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Requesting Resolution: 32x48\n");
    EXPECT_EQ(GetScreenManager().GetRequestedWidth(), 32);
    EXPECT_EQ(GetScreenManager().GetRequestedHeight(), 48);
    // For the main screen the request is only recorded in the screen manager here; its surface
    // keeps the width of 64.
    EXPECT_EQ(Surface().targetW, 64u);
}

TEST_F(Displays, DisconnectingAScreenReleasesItsCamerasThenItsConnection)
{
    PlatformScreen* external = PlatformScreen::ConnectScreen(External());
    int width = 0, height = 0;
    // Called for its side effect: without it the connection would have no surface, and the buffers
    // read below would be missing.
    DisplayGetSystemSize(external, &width, &height);
    DisplayConnection& connection = *DisplayManager::Instance().Display(external);
    void* color = connection.GetSurface().vezerColorBuffer;
    void* depth = connection.GetSurface().vezerDepthBuffer;
    ASSERT_NE(color, nullptr);
    // Remembers whether a camera manager was already there, so that the end of the test destroys
    // it only if this test brought it in.
    const bool ownCameras = GetCameraManagerPtr() == nullptr;
    CreateCameraManager();
    GameObject& cameraObject = CreateGameObjectWithComponents("Display Camera", "Transform", "Camera", nullptr);
    Camera& camera = *GetComponent<Camera>(cameraObject);
    // Aims the camera at the external screen's buffers, the link that disconnecting has to undo
    // before those buffers go away.
    camera.SetTargetBuffers(nullptr, static_cast<RenderSurfaceHandle>(color), static_cast<RenderSurfaceHandle>(depth), nullptr);
    PlatformScreen::DisconnectScreen(external);
    EXPECT_EQ(camera.GetTargetColorSurface(), nullptr) << "the camera went back to the main screen";
    EXPECT_EQ(camera.GetTargetDepthSurface(), nullptr);
    EXPECT_EQ(DisplayManager::Instance().DisplayCount(), 1);
    EXPECT_EQ(AvailableDisplayScreens(), (std::vector<void*>{PlatformScreen::Main()}));

    // A screen that never had a surface sends no camera back.
    camera.SetTargetBuffers(nullptr, static_cast<RenderSurfaceHandle>(color), static_cast<RenderSurfaceHandle>(depth), nullptr);
    PlatformScreen* other = PlatformScreen::ConnectScreen(External());
    PlatformScreen::DisconnectScreen(other);
    // Nobody asked for the second screen's surface, so its removal must leave this camera's
    // targets exactly as they were set.
    EXPECT_EQ(camera.GetTargetColorSurface(), color);
    EXPECT_EQ(camera.GetTargetDepthSurface(), depth);
    // Drops the external buffers from the camera before its object is destroyed, and the object
    // goes before the camera manager.
    camera.SetTargetBuffers(nullptr, nullptr, nullptr, nullptr);
    DestroyObjectChecked(&cameraObject);
    if (ownCameras)
        DestroyCameraManager();
    // Unknown screens answer zeros.
    DisplayGetSystemSize(other, &width, &height);
    // Both variables still held 40 and 30 from the first screen, so zeros prove that the call
    // writes its outputs even for a screen it does not know.
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST_F(Displays, SecondInitializeAndForeignGameViewAreReported)
{
    testing::internal::CaptureStdout();
    // The display manager is already running at this point, so this second call only has to report
    // itself.
    DisplayManager::Initialize();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("[DisplayManager Initialize] called after creating handler"),
              std::string::npos);

    // The manager has to go first, otherwise the next Initialize would just repeat the message
    // above and the main display would keep its old view.
    DisplayManager::Destroy();
    ForeignViewController controller;
    DisplayManager::Initialize();
    testing::internal::CaptureStdout();
    // Creating the view asks the controller for it and then checks IsVezerView(), whose false
    // answer leads to the printed message.
    DisplayManager::Instance().MainDisplay()->CreateView(true, false);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("You MUST use VezerView subclass as vezer view"),
              std::string::npos);
}
