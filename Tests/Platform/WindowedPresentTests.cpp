// A GL layer on a windowed screen shows its renderbuffer in an X11 window: checked under a
// virtual frame buffer started for the test (skipped when Xvfb is not installed), by reading the
// window's pixels back from the X server.
#include "Platform/EglContext.h"
#include "Platform/GlesFunctions.h"
#include "Platform/PlatformGLLayer.h"
#include "Platform/PlatformNotifications.h"
#include "Platform/PlatformScreen.h"
#include "Platform/PlatformView.h"
#include "Platform/X11Window.h"

#include "Common/VirtualFrameBuffer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <memory>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class GLTestView : public PlatformView
{
public:
    explicit GLTestView(const Rectf& frame) : PlatformView(frame, true) {}
};

unsigned long WindowPixel(X11Window& window, int x, int y)
{
    Display* display = static_cast<Display*>(window.GetDisplay().GetNativeDisplay());
    XSync(display, False);
    XImage* image = XGetImage(display, window.GetNativeWindow(), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return pixel;
}

// One server for the suite: starting it is most of the time these tests take.
class WindowedPresent : public testing::TestWithParam<GlesApiVersion>
{
protected:
    static void SetUpTestSuite()
    {
        // The GL driver is unloaded when its last EGL display is terminated, and it loses a few
        // allocations of its own each time (the leak checker reports them from an unloaded
        // module). Opening the process-wide surfaceless display first keeps the driver loaded,
        // whichever test of the binary draws first.
        EglDisplayAvailable();
        s_Server = new VirtualFrameBuffer;
        if (!s_Server->Start())
        {
            delete s_Server;
            s_Server = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete s_Server;
        s_Server = nullptr;
    }
    static VirtualFrameBuffer* s_Server;
};
VirtualFrameBuffer* WindowedPresent::s_Server = nullptr;

std::string ApiName(const testing::TestParamInfo<GlesApiVersion>& info)
{
    return info.param == kGlesApi20 ? "Gles20" : "Gles11";
}

// A screen of 48 x 32 pixels on the suite's server and a layer on it with a context, a stored
// renderbuffer and a framebuffer drawing into it; each test draws and presents.
struct WindowedLayer
{
    PlatformScreen* screen = nullptr;
    std::unique_ptr<GLTestView> view;
    EglContext context;
    const GlesFramebufferFunctions* gl = nullptr;
    GLuint renderbuffer = 0, framebuffer = 0;

    bool Make(const std::string& display, GlesApiVersion api)
    {
        PlatformScreenConfig config;
        config.pixelWidth = 48;
        config.pixelHeight = 32;
        config.scale = 1.0f;
        config.x11Display = display;
        screen = PlatformScreen::ConnectScreen(config);
        if (screen->GetX11Display() == nullptr)
            return false;
        view = std::make_unique<GLTestView>(screen->GetBounds());
        Layer().SetScreen(screen);
        if (!context.CreateOnX11(api, *screen->GetX11Display()) || !context.MakeCurrent())
            return false;
        gl = &GetGlesFramebufferFunctions(api);
        gl->GenRenderbuffers(1, &renderbuffer);
        gl->BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        if (!Layer().StoreRenderbuffer(context))
            return false;
        gl->GenFramebuffers(1, &framebuffer);
        gl->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        return true;
    }
    PlatformGLLayer& Layer() { return *view->GetGLLayer(); }
    // Clears the framebuffer to the colour and presents it.
    bool PresentCleared(float r, float g, float b)
    {
        gl->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        gl->BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        return Layer().PresentRenderbuffer(context);
    }
    ~WindowedLayer()
    {
        if (gl != nullptr)
        {
            gl->DeleteFramebuffers(1, &framebuffer);
            Layer().DetachRenderbuffer(context);
            gl->DeleteRenderbuffers(1, &renderbuffer);
        }
        context.Destroy();
        view.reset();
        if (screen != nullptr)
            PlatformScreen::DisconnectScreen(screen);
    }
};
} // namespace

INSTANTIATE_TEST_SUITE_P(Apis, WindowedPresent, testing::Values(kGlesApi20, kGlesApi11), ApiName);

TEST_P(WindowedPresent, PresentedRenderbufferAppearsInTheLayersWindow)
{
    if (s_Server == nullptr)
        GTEST_SKIP() << "Xvfb is not available";
    WindowedLayer drawn;
    ASSERT_TRUE(drawn.Make(s_Server->Display(), GetParam()));
    PlatformGLLayer& layer = drawn.Layer();
    ASSERT_NE(layer.GetX11Window(), nullptr);
    EXPECT_EQ(layer.GetX11Window()->GetWidth(), 48);
    EXPECT_TRUE(drawn.context.HasWindow());

    ASSERT_TRUE(drawn.PresentCleared(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(WindowPixel(*layer.GetX11Window(), 5, 5), 0xFF0000ul);
    EXPECT_EQ(WindowPixel(*layer.GetX11Window(), 47, 31), 0xFF0000ul);

    // A larger drawable resizes the window; the next frame fills it.
    drawn.view->SetBounds(Rectf(0, 0, 64, 40));
    ASSERT_TRUE(layer.StoreRenderbuffer(drawn.context));
    EXPECT_EQ(layer.GetX11Window()->GetWidth(), 64);
    ASSERT_TRUE(drawn.PresentCleared(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(WindowPixel(*layer.GetX11Window(), 63, 39), 0x0000FFul);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(layer.GetPresentCount(), 2);
}

// The window's user makes it larger: the next frame fills the whole window (scaled up), and the
// screen takes the window's size, announced once.
TEST_P(WindowedPresent, AWindowResizedByItsUserIsFilledAndGivesTheScreenItsSize)
{
    if (s_Server == nullptr)
        GTEST_SKIP() << "Xvfb is not available";
    int modeChanges = 0;
    PlatformNotificationCenter::Default().AddObserver(&modeChanges, kPlatformScreenModeDidChangeNotification,
                                                      [](void* observer, const PlatformNotification&) { ++*static_cast<int*>(observer); });
    {
        WindowedLayer drawn;
        ASSERT_TRUE(drawn.Make(s_Server->Display(), GetParam()));
        X11Window& window = *drawn.Layer().GetX11Window();
        ASSERT_TRUE(drawn.PresentCleared(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(modeChanges, 0);

        Display* user = XOpenDisplay(s_Server->Display().c_str());
        ASSERT_NE(user, nullptr);
        XResizeWindow(user, Window(window.GetNativeWindow()), 96, 64);
        XSync(user, False);
        XCloseDisplay(user);
        XSync(static_cast<Display*>(drawn.screen->GetX11Display()->GetNativeDisplay()), False);

        ASSERT_TRUE(drawn.PresentCleared(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(window.GetWidth(), 96);
        EXPECT_EQ(window.GetHeight(), 64);
        EXPECT_EQ(WindowPixel(window, 95, 63), 0x00FF00ul);
        EXPECT_EQ(WindowPixel(window, 2, 2), 0x00FF00ul);
        EXPECT_EQ(drawn.screen->GetModeWidth(), 96);
        EXPECT_EQ(drawn.screen->GetModeHeight(), 64);
        ASSERT_TRUE(drawn.PresentCleared(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(modeChanges, 1) << "the same size is announced once";
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    PlatformNotificationCenter::Default().RemoveObserver(&modeChanges);
}
