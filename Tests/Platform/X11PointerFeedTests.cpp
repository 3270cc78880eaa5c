// A window's mouse reaches the input feed as one touch: checked under a virtual frame buffer of
// the test's own (skipped when Xvfb is not installed), with pointer events sent to the window.
#include "Platform/InputFeed.h"
#include "Platform/PlatformTouch.h"
#include "Platform/X11PointerFeed.h"
#include "Platform/X11Window.h"

#include "Common/X11PointerEvents.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// An Xvfb on a display number it picks itself (-displayfd), stopped by its process id.
class Xvfb
{
public:
    bool Start()
    {
        if (access("/usr/bin/Xvfb", X_OK) != 0)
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
            // connects during the reset.
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp", "-noreset",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (m_Pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        m_Display = ":" + number;
        return !number.empty();
    }
    ~Xvfb()
    {
        if (m_Pid > 0)
        {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
    }
    const std::string& Name() const { return m_Display; }

private:
    pid_t m_Pid = -1;
    std::string m_Display;
};

struct Call
{
    int phase;
    Vector2f location;
};
std::vector<Call> gCalls;
void Record(const PlatformTouchSet& touches, const PlatformTouchSet*)
{
    for (size_t i = 0; i < touches.count; ++i)
        gCalls.push_back({touches.items[i]->phase, touches.items[i]->location});
}

TEST(X11PointerFeed, LeftButtonDragIsOneTouchInViewPoints)
{
    Xvfb server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not available";
    std::unique_ptr<X11Display> display(X11Display::Open(server.Name().c_str()));
    ASSERT_NE(display, nullptr);
    {
        X11Window window(*display, 200, 100, "pointer");
        ASSERT_TRUE(window.IsCreated());
        std::unique_ptr<X11PointerFeed> feed = X11PointerFeed::Watch(window);
        ASSERT_NE(feed, nullptr);

        gCalls.clear();
        ResetInputFeed();
        SetTouchEventHandler(Record);
        Display* sender = XOpenDisplay(server.Name().c_str());
        ASSERT_NE(sender, nullptr);
        const Window target = Window(window.GetNativeWindow());
        SendPointerEvent(sender, target, MotionNotify, 1, 1, 0, 900);  // not pressed: nothing
        SendPointerEvent(sender, target, ButtonPress, 3, 3, Button3, 950);  // not the left button: nothing
        SendPointerEvent(sender, target, ButtonPress, 20, 40, Button1, 1000);
        SendPointerEvent(sender, target, MotionNotify, 60, 40, 0, 1016);
        SendPointerEvent(sender, target, ButtonRelease, 60, 50, Button1, 1032);

        // The server hands the events over asynchronously; they arrive within moments.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (gCalls.size() < 3 && std::chrono::steady_clock::now() < deadline)
        {
            feed->Pump(100.0f, 50.0f, 200, 100);  // a view of half the window's pixels
            if (gCalls.size() < 3)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        XCloseDisplay(sender);
        SetTouchEventHandler(nullptr);
        ResetInputFeed();

        ASSERT_EQ(gCalls.size(), 3u);
        EXPECT_EQ(gCalls[0].phase, kPlatformTouchBegan);
        EXPECT_EQ(gCalls[0].location, Vector2f(10.0f, 20.0f));
        EXPECT_EQ(gCalls[1].phase, kPlatformTouchMoved);
        EXPECT_EQ(gCalls[1].location, Vector2f(30.0f, 20.0f));
        EXPECT_EQ(gCalls[2].phase, kPlatformTouchEnded);
        EXPECT_EQ(gCalls[2].location, Vector2f(30.0f, 25.0f));
    }
}
}
