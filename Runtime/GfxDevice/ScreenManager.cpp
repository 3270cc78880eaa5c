/*
 * Holds screen requests until Update applies them through the virtual SetResolutionImmediate, and
 * owns the single installed manager. In the request fields -1 means nothing is pending.
 * GetScreenManager dereferences the global, so it may be called only while a manager is installed.
 */
#include "Runtime/GfxDevice/ScreenManager.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"

#include "Runtime/Misc/ApplicationShell.h"

namespace
{
ScreenManager* g_ScreenManager = nullptr;
}

void ScreenManager::Update()
{
    if (m_RequestedWidth != -1 && m_RequestedHeight != -1)
    {
        SetResolutionImmediate(m_RequestedWidth, m_RequestedHeight, m_RequestedFullScreenOfResolution,
                               m_RequestedRefreshRate);
        m_RequestedWidth = -1;
        m_RequestedHeight = -1;
    }
    // Handled after the resolution, so a separate full-screen request overrides the flag that came
    // with it.
    if (m_RequestedFullScreen != -1)
    {
        SetIsFullScreenImmediate(m_RequestedFullScreen != 0);
        m_RequestedFullScreen = -1;
    }
}

void ScreenManager::SetCursorInsideWindow(bool inside)
{
    m_CursorInsideWindow = inside;
    // Runs after the flag is stored, so an overriding SetShowCursor can act on the new value.
    SetShowCursor(GetShowCursor());
}

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullScreenOfResolution = fullScreen;
    m_RequestedRefreshRate = refreshRate;
}

void ScreenManager::SetIsFullScreenImmediate(bool fullScreen)
{
    if (fullScreen && GetGraphicsCaps().trailingFlags[kCapsFlagNoFullScreen])
        fullScreen = false;
    if (fullScreen != IsFullScreen())
        SetResolutionImmediate(GetWidth(), GetHeight(), fullScreen, 0);
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    // Forbidding the lock also releases it; allowing it again does not restore it.
    if (!allow)
        SetLockCursor(false);
}

void ScreenManager::SetAllowedOrientation(int bit, bool enabled)
{
    if (ApplicationShell* shell = GetApplicationShell())
        shell->MarkOrientationChanged();
    if (enabled)
        m_AllowedOrientations |= bit;
    else
        m_AllowedOrientations &= ~bit;
}

ScreenManager* GetScreenManagerPtr() { return g_ScreenManager; }
ScreenManager& GetScreenManager() { return *g_ScreenManager; }

void InstallScreenManager(ScreenManager* manager)
{
    // Takes ownership. Installing the current manager again must not delete it.
    if (g_ScreenManager != manager)
        delete g_ScreenManager;
    g_ScreenManager = manager;
}

void ReleaseScreenManager()
{
    delete g_ScreenManager;
    g_ScreenManager = nullptr;
}
