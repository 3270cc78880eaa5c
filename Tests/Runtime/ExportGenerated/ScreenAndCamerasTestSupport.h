#pragma once

// A 16 x 16 screen and the camera manager for the time of a script test that renders cameras.

#include <memory>

#include "Runtime/Camera/CameraManager.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptDeviceTestSupport.h"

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


// The script host on the OpenGL ES 2.0 device with that screen and camera manager.
class ScriptES20ScreenTest : public ScriptES20Test
{
protected:
    void SetUp() override
    {
        ScriptES20Test::SetUp();
        if (HasFatalFailure())
            return;
        m_Screen = std::make_unique<ScreenAndCameras>();
    }
    void TearDown() override
    {
        m_Screen.reset();
        // The scripts' shaders keep device state of this test's device, which goes with it.
        CleanupShaders();
        ScriptES20Test::TearDown();
    }

    std::unique_ptr<ScreenAndCameras> m_Screen;
};
