#include "Classes/PlayerGraphicsDevice.h"

#include "Classes/ScreenManagerIPhone.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/DeviceInfo.h"
#include "Platform/EglContext.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GLESCommon/GLContextCapsSource.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GLES20Caps.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Math/Rect.h"

#include <memory>

namespace
{
std::unique_ptr<GfxDevice> g_Device;

// The main display's surface as the OpenGL ES devices' screen.
class MainSurfacePresentTarget final : public GfxPresentTarget
{
public:
    bool BindScreenSurface(int& width, int& height) override
    {
        VezerRenderingSurface* surface = GetMainSurface();
        if (surface == nullptr || surface->context == nullptr || EglContext::GetCurrent() != surface->context)
            return false;
        BindSurfaceFramebuffer(*surface);
        width = int(surface->targetW);
        height = int(surface->targetH);
        return true;
    }
    void PresentScreenSurface() override { EnginePresentFrame(); }
    void DrawTextureOverScreen(uint32_t texture, int width, int height, int screenWidth, int screenHeight) override
    {
        DrawTextureOverBoundFramebuffer(texture, width, height, screenWidth, screenHeight);
    }
    bool IsScreenResolveNeeded(uint32_t framebuffer) override { return IsRenderTextureMSAAResolveNeeded(framebuffer); }
    bool ResolveScreenInto(uint32_t framebuffer, uint32_t colorTexture, uint32_t colorRenderbuffer, uint32_t depthTexture,
                           uint32_t depthRenderbuffer) override
    {
        return ResolveRenderTextureMSAA(framebuffer, colorTexture, colorRenderbuffer, depthTexture, depthRenderbuffer);
    }
};
MainSurfacePresentTarget g_PresentTarget;

void ReleaseGraphicsDevice()
{
    if (g_Device == nullptr)
        return;
    if (GetGfxDevicePtr() == g_Device.get())
        SetGfxDevice(nullptr);
    g_Device.reset();
}
} // namespace

// The device for the current context's API: the OpenGL ES 2.0 device or the 1.1 device, each
// after its capability detection.
GfxDevice* MakeGfxDeviceForCurrentContext()
{
    EglContext* context = EglContext::GetCurrent();
    if (context == nullptr)
        return nullptr;
    ReleaseGraphicsDevice();
    if (context->GetApi() == kGlesApi20)
    {
        GLES20EntryPoints& gl = GetGLES20EntryPoints();
        g_Device = std::make_unique<GfxDeviceGLES20>(gl, &g_PresentTarget);
        GLContextCapsSource source(gl);
        DetectGLES20Caps(GetGraphicsCaps(), source, gl);
    }
    else
        g_Device = CreateGLESGfxDevice(&g_PresentTarget);
    return g_Device.get();
}


void ComputeRenderingSize(int targetResolution, int generation, int screenWidth, int screenHeight, int& width, int& height)
{
    // Generation 7 is the first tablet, 8 the phones of machine family "iPhone3,".
    float scale = 1.0f;
    switch (targetResolution)
    {
    case 3: scale = generation == 8 ? 0.6f : (generation == 7 ? 0.5f : 0.75f); break;
    case 4: scale = generation == 8 ? 0.8f : (generation == 7 ? 0.75f : 1.0f); break;
    case 5: width = 320; height = 480; return;
    case 6: width = 640; height = 960; return;
    case 7: width = 768; height = 1024; return;
    default: break;
    }
    width = int(float(screenWidth) * scale);
    height = int(float(screenHeight) * scale);
}

bool CreateGraphicsDevice()
{
    DisplayConnection* main = DisplayManager::Instance().MainDisplay();
    if (main == nullptr)
        return false;
    int width = 0, height = 0;
    const Vector2f& screenSize = main->GetScreenSize();
    ComputeRenderingSize(GetTargetResolution(), GetDeviceGeneration(), int(screenSize.x), int(screenSize.y), width, height);
    // OpenGL ES 2.0 when allowed, else 1.1 when allowed; the first the system makes is used.
    main->CreateContext(nullptr);
    EglContext* context = main->GetContext();
    if (context == nullptr || !context->MakeCurrent())
        return false;

    if (ScreenManagerIPhone* screen = GetScreenManagerIPhone())
        screen->SetNativeResolution(width, height);
    SetCameraWindowRect(Rectf(0.0f, 0.0f, float(width), float(height)));
    return InitializeGfxDevice();
}

void DestroyGraphicsDevice()
{
    ReleaseGraphicsDevice();
}

void EnginePresentFrame() { PresentMainDisplay(); }
