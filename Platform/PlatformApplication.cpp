#include "Platform/PlatformApplication.h"

#include "Platform/PlatformNotifications.h"
#include "Platform/PlatformRunLoop.h"
#include "Platform/PlatformScreen.h"
#include "Platform/PlatformView.h"
#include "Platform/PlatformViewController.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

const char* const kPlatformDeviceOrientationDidChangeNotification = "PlatformDeviceOrientationDidChangeNotification";

namespace
{
// The system turns a root view to face the user: the screen's bounds, width and height swapped
// for the landscape orientations, and a quarter turn (half turn upside down).
void TurnViewForOrientation(PlatformView& view, PlatformScreen* screen, int orientation)
{
    const float pi = 3.14159265358979f;
    float angle = 0.0f;
    if (orientation == 2)
        angle = pi;
    else if (orientation == 3)
        angle = pi * 0.5f;
    else if (orientation == 4)
        angle = -pi * 0.5f;
    Rectf bounds = screen != nullptr ? screen->GetBounds() : view.GetBounds();
    if (orientation == 3 || orientation == 4)
        bounds = Rectf(bounds.y, bounds.x, bounds.height, bounds.width);
    view.SetTransform(PlatformAffineTransform::MakeRotation(angle));
    view.SetBounds(bounds);
}

// A script's text reaches another program here, so only the schemes a browser or mail program
// takes go, and no text a URL never holds (control characters would reach the opener's own
// parsing).
bool MayHandToDesktop(const std::string& url)
{
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F)
            return false;
    const std::string start = ToLowerCopy(url.substr(0, 7));
    for (const char* scheme : {"http:", "https:", "mailto:"})
        if (StartsWithPrefix(start, scheme))
            return true;
    return false;
}

bool HasDesktopDisplay()
{
    return !PlatformScreen::MainScreenConfigFromEnvironment().x11Display.empty();
}

// The first executable "xdg-open" in an absolute folder of PATH (never one relative to the
// working folder); empty when there is none.
std::string FindDesktopOpener()
{
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return std::string();
    for (const std::string& folder : SplitString(path, ':'))
    {
        const std::string candidate = folder + "/xdg-open";
        if (folder[0] == '/' && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::string();
}

// Starts the opener on the URL in a process group of its own (the game's Ctrl-C does not reach
// the browser it starts), with default signal handling and an empty signal mask, and only the
// standard streams open. A thread of its own reaps it, so the caller never waits.
bool StartDesktopOpener(const std::string& opener, const std::string& url)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    std::string program = opener, argument = url;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawn(&child, opener.c_str(), &files, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0)
        return false;
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
        {
        }
    }).detach();
    return true;
}
} // namespace

PlatformApplication& PlatformApplication::Shared()
{
    static PlatformApplication application;
    return application;
}

int PlatformApplication::Run(PlatformApplicationDelegate& delegate)
{
    m_Delegate = &delegate;
    m_Terminating = false;
    delegate.DidFinishLaunching();
    BecomeActive();
    PlatformRunLoop& loop = PlatformRunLoop::Main();
    while (!m_Terminating)
    {
        loop.Run();
        // Nothing to wait for (no link, timer or source yet): idle a little instead of spinning.
        if (!m_Terminating)
            loop.GetClock().WaitUntil(loop.Now() + 0.01);
    }
    delegate.WillTerminate();
    return 0;
}

void PlatformApplication::OpenURL(const std::string& url)
{
    m_OpenedURLs.push_back(url);
    if (!HasDesktopDisplay() || !MayHandToDesktop(url))
        return;
    const std::string opener = FindDesktopOpener();
    if (!opener.empty() && StartDesktopOpener(opener, url))
        return;
    if (m_ToldNoURLHandler)
        return;
    m_ToldNoURLHandler = true;
    LogStringMsg(Format("No URL handler on this host; xdg-open (from xdg-utils) could not be started, so '%s' was not opened.", url.c_str()).c_str());
}

void PlatformApplication::Terminate()
{
    m_Terminating = true;
    PlatformRunLoop::Main().Stop();
}

void PlatformApplication::ResignActive()
{
    m_Active = false;
    if (m_Delegate != nullptr)
        m_Delegate->WillResignActive();
}

void PlatformApplication::BecomeActive()
{
    m_Active = true;
    if (m_Delegate != nullptr)
        m_Delegate->DidBecomeActive();
}

void PlatformApplication::EnterBackground()
{
    if (m_Delegate != nullptr)
        m_Delegate->DidEnterBackground();
}

void PlatformApplication::EnterForeground()
{
    if (m_Delegate != nullptr)
        m_Delegate->WillEnterForeground();
}

void PlatformApplication::ReceiveMemoryWarning()
{
    if (m_Delegate != nullptr)
        m_Delegate->DidReceiveMemoryWarning();
}

void PlatformApplication::SimulateDeviceOrientation(int orientation)
{
    m_DeviceOrientation = orientation;
    if (m_GeneratingOrientation)
        PlatformNotificationCenter::Default().Post(kPlatformDeviceOrientationDidChangeNotification, nullptr);
    AttemptRotationToDeviceOrientation();
}

void PlatformApplication::AttemptRotationToDeviceOrientation()
{
    ++m_AttemptRotationCount;
    const int o = m_DeviceOrientation;
    if (o < 1 || o > 4)
        return;
    // A copy: a rotation callback may make or remove windows.
    const std::vector<PlatformWindow*> windows = PlatformWindow::AllWindows();
    for (PlatformWindow* window : windows)
    {
        PlatformViewController* controller = window->GetRootViewController();
        if (!window->IsVisible() || controller == nullptr || controller->GetInterfaceOrientation() == o)
            continue;
        bool allowed;
        if (m_UsesOrientationMasks)
        {
            const unsigned bit = 1u << o;
            const unsigned appMask = m_Delegate != nullptr ? m_Delegate->SupportedInterfaceOrientationsForWindow(window) : 30u;
            allowed = controller->ShouldAutorotate() && (controller->SupportedInterfaceOrientations() & appMask & bit) != 0;
        }
        else
            allowed = controller->ShouldAutorotateToInterfaceOrientation(o);
        if (!allowed)
            continue;
        const int from = controller->GetInterfaceOrientation();
        controller->WillRotateToInterfaceOrientation(o, 0.3);
        controller->SetInterfaceOrientation(o);
        if (controller->GetView() != nullptr)
            TurnViewForOrientation(*controller->GetView(), window->GetScreen(), o);
        if (window->IsKeyWindow())
            m_StatusBarOrientation = o;
        controller->DidRotateFromInterfaceOrientation(from);
    }
}

void PlatformApplication::CommitTransaction()
{
    if (m_TransactionDepth > 0)
        --m_TransactionDepth;
    ++m_CommittedTransactions;
}

void PlatformApplication::Reset() { *this = PlatformApplication(); }
