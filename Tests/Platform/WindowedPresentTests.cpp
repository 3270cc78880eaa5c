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

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string FindInPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size())
    {
        const size_t end = dirs.find(':', start);
        const std::string candidate = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return std::string();
}

// An Xvfb of our own on a display number it picks itself (-displayfd), stopped by its process id.
class VirtualFrameBuffer
{
public:
    bool Start()
    {
        const std::string xvfb = FindInPath("Xvfb");
        if (xvfb.empty())
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        m_Pid = fork();
        if (m_Pid == 0)
        {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // -noreset: a server that resets when its last client leaves drops a client that
            // connects during the reset, as the next test's screen does right away.
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp", "-noreset",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (m_Pid < 0)
        {
            close(fds[0]);
            return false;
        }
        char buffer[32] = {};
        size_t got = 0;
        while (got < sizeof(buffer) - 1)
        {
            const ssize_t n = read(fds[0], buffer + got, 1);
            if (n <= 0 || buffer[got] == '\n')
                break;
            ++got;
        }
        close(fds[0]);
        if (got == 0)
            return false;
        m_Display = ":" + std::string(buffer, got);
        return true;
    }
    ~VirtualFrameBuffer()
    {
        if (m_Pid > 0)
        {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return m_Display; }

private:
    pid_t m_Pid = -1;
    std::string m_Display;
};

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
} // namespace

INSTANTIATE_TEST_SUITE_P(Apis, WindowedPresent, testing::Values(kGlesApi20, kGlesApi11), ApiName);

TEST_P(WindowedPresent, PresentedRenderbufferAppearsInTheLayersWindow)
{
    if (s_Server == nullptr)
        GTEST_SKIP() << "Xvfb is not available";
    PlatformScreenConfig config;
    config.pixelWidth = 48;
    config.pixelHeight = 32;
    config.scale = 1.0f;
    config.x11Display = s_Server->Display();
    PlatformScreen* screen = PlatformScreen::ConnectScreen(config);
    ASSERT_NE(screen->GetX11Display(), nullptr);
    {
        GLTestView view(screen->GetBounds());
        PlatformGLLayer& layer = *view.GetGLLayer();
        layer.SetScreen(screen);
        EglContext context;
        ASSERT_TRUE(context.CreateOnX11(GetParam(), *screen->GetX11Display()));
        ASSERT_TRUE(context.MakeCurrent());
        const GlesFramebufferFunctions& gl = GetGlesFramebufferFunctions(GetParam());
        GLuint renderbuffer = 0, framebuffer = 0;
        gl.GenRenderbuffers(1, &renderbuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        ASSERT_TRUE(layer.StoreRenderbuffer(context));
        ASSERT_NE(layer.GetX11Window(), nullptr);
        EXPECT_EQ(layer.GetX11Window()->GetWidth(), 48);
        EXPECT_TRUE(context.HasWindow());
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);

        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        ASSERT_TRUE(layer.PresentRenderbuffer(context));
        EXPECT_EQ(WindowPixel(*layer.GetX11Window(), 5, 5), 0xFF0000ul);
        EXPECT_EQ(WindowPixel(*layer.GetX11Window(), 47, 31), 0xFF0000ul);

        // A larger drawable resizes the window; the next frame fills it.
        view.SetBounds(Rectf(0, 0, 64, 40));
        ASSERT_TRUE(layer.StoreRenderbuffer(context));
        EXPECT_EQ(layer.GetX11Window()->GetWidth(), 64);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(layer.PresentRenderbuffer(context));
        EXPECT_EQ(WindowPixel(*layer.GetX11Window(), 63, 39), 0x0000FFul);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(layer.GetPresentCount(), 2);

        gl.DeleteFramebuffers(1, &framebuffer);
        layer.DetachRenderbuffer(context);
        gl.DeleteRenderbuffers(1, &renderbuffer);
        context.Destroy();
    }
    PlatformScreen::DisconnectScreen(screen);
}

// The window's user makes it larger: the next frame fills the whole window (scaled up), and the
// screen takes the window's size, announced once.
TEST_P(WindowedPresent, AWindowResizedByItsUserIsFilledAndGivesTheScreenItsSize)
{
    if (s_Server == nullptr)
        GTEST_SKIP() << "Xvfb is not available";
    PlatformScreenConfig config;
    config.pixelWidth = 48;
    config.pixelHeight = 32;
    config.scale = 1.0f;
    config.x11Display = s_Server->Display();
    PlatformScreen* screen = PlatformScreen::ConnectScreen(config);
    ASSERT_NE(screen->GetX11Display(), nullptr);
    int modeChanges = 0;
    PlatformNotificationCenter::Default().AddObserver(&modeChanges, kPlatformScreenModeDidChangeNotification,
                                                      [](void* observer, const PlatformNotification&) { ++*static_cast<int*>(observer); });
    {
        GLTestView view(screen->GetBounds());
        PlatformGLLayer& layer = *view.GetGLLayer();
        layer.SetScreen(screen);
        EglContext context;
        ASSERT_TRUE(context.CreateOnX11(GetParam(), *screen->GetX11Display()));
        ASSERT_TRUE(context.MakeCurrent());
        const GlesFramebufferFunctions& gl = GetGlesFramebufferFunctions(GetParam());
        GLuint renderbuffer = 0, framebuffer = 0;
        gl.GenRenderbuffers(1, &renderbuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        ASSERT_TRUE(layer.StoreRenderbuffer(context));
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        ASSERT_TRUE(layer.PresentRenderbuffer(context));
        EXPECT_EQ(modeChanges, 0);

        Display* user = XOpenDisplay(s_Server->Display().c_str());
        ASSERT_NE(user, nullptr);
        XResizeWindow(user, Window(layer.GetX11Window()->GetNativeWindow()), 96, 64);
        XSync(user, False);
        XCloseDisplay(user);
        XSync(static_cast<Display*>(screen->GetX11Display()->GetNativeDisplay()), False);

        ASSERT_TRUE(layer.PresentRenderbuffer(context));
        EXPECT_EQ(layer.GetX11Window()->GetWidth(), 96);
        EXPECT_EQ(layer.GetX11Window()->GetHeight(), 64);
        EXPECT_EQ(WindowPixel(*layer.GetX11Window(), 95, 63), 0x00FF00ul);
        EXPECT_EQ(WindowPixel(*layer.GetX11Window(), 2, 2), 0x00FF00ul);
        EXPECT_EQ(screen->GetModeWidth(), 96);
        EXPECT_EQ(screen->GetModeHeight(), 64);
        ASSERT_TRUE(layer.PresentRenderbuffer(context));
        EXPECT_EQ(modeChanges, 1) << "the same size is announced once";

        gl.DeleteFramebuffers(1, &framebuffer);
        layer.DetachRenderbuffer(context);
        gl.DeleteRenderbuffers(1, &renderbuffer);
        context.Destroy();
    }
    PlatformNotificationCenter::Default().RemoveObserver(&modeChanges);
    PlatformScreen::DisconnectScreen(screen);
}
