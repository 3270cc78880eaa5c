#include "Platform/PlatformApplication.h"

#include "Platform/PlatformNotifications.h"
#include "Platform/PlatformRunLoop.h"
#include "Platform/PlatformScreen.h"
#include "Platform/PlatformView.h"
#include "Platform/PlatformViewController.h"

#include <cmath>
#include <vector>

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
