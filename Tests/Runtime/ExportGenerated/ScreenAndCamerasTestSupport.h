#pragma once

// A 16 x 16 screen and the camera manager for the time of a script test that renders cameras.

#include "Runtime/Camera/CameraManager.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Math/Rect.h"

class ScreenAndCameras
{
public:
    ScreenAndCameras()
    {
        m_OwnScreen = GetScreenManagerPtr() == nullptr;
        if (m_OwnScreen)
            InstallScreenManager(new ScreenManager);
        m_Width = GetScreenManager().GetWidth();
        m_Height = GetScreenManager().GetHeight();
        GetScreenManager().SetScreenSize(16, 16);
        m_OwnCameras = GetCameraManagerPtr() == nullptr;
        CreateCameraManager();
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 16.0f, 16.0f));
    }
    ~ScreenAndCameras()
    {
        GetCameraManager().SetCurrentCamera(nullptr);
        if (m_OwnCameras)
            DestroyCameraManager();
        GetScreenManager().SetScreenSize(m_Width, m_Height);
        if (m_OwnScreen)
            ReleaseScreenManager();
    }

private:
    bool m_OwnScreen = false;
    bool m_OwnCameras = false;
    int m_Width = 0;
    int m_Height = 0;
};

