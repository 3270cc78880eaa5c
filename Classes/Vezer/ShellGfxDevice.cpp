#include "Classes/Vezer/ShellGfxDevice.h"

#include "Classes/iPhonePlayer.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Platform/EglContext.h"
#include "Platform/GlesFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
struct ShellGfxDeviceState
{
    bool created = false;
    bool insideFrame = false;
    int api = 0;
    int frames = 0;
};
ShellGfxDeviceState g_Device;

void BeginFrame()
{
    g_Device.insideFrame = true;
    ++g_Device.frames;
    VezerRenderingSurface* surface = GetMainSurface();
    if (surface == nullptr || surface->context == nullptr)
        return;
    ScopedCurrentContext scope(surface->context);
    BindSurfaceFramebuffer(*surface);
    GLES_CHK(glViewport(0, 0, GLsizei(surface->targetW), GLsizei(surface->targetH)));
    GlesScopedCapabilityOff scissor(GL_SCISSOR_TEST);
    GLES_CHK(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    GLES_CHK(glDepthMask(GL_TRUE));
    GLES_CHK(glClearColor(kShellClearColor[0] / 255.0f, kShellClearColor[1] / 255.0f, kShellClearColor[2] / 255.0f,
                          kShellClearColor[3] / 255.0f));
    GLES_CHK(glClearDepthf(1.0f));
    GLES_CHK(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
}

void EndFrame() { g_Device.insideFrame = false; }

// The shell's clear-and-present device: never invalid, keeps no statistics.
class ShellGfxDevice : public GfxDevice
{
public:
    bool PresentsImmediately() override { return true; }
    void BeginFrame() override
    {
        ::BeginFrame();
        m_InsideFrame = true;
    }
    void EndFrame() override
    {
        ::EndFrame();
        m_InsideFrame = false;
    }
    void PresentFrame() override { EnginePresentFrame(); }
    bool IsValidState() override { return true; }
    void FinishRendering() override {}
    void InvalidateState() override {}
};
ShellGfxDevice g_ShellDevice;
} // namespace

bool CreateShellGfxDevice(int api)
{
    EglContext* current = EglContext::GetCurrent();
    if ((api != 1 && api != 2) || current == nullptr || int(current->GetApi()) != api)
        return false;
    g_Device = ShellGfxDeviceState{};
    g_Device.created = true;
    g_Device.api = api;
    SetGfxDevice(&g_ShellDevice);
    return true;
}

void DestroyShellGfxDevice()
{
    if (!g_Device.created)
        return;
    if (GetGfxDevicePtr() == &g_ShellDevice)
        SetGfxDevice(nullptr);
    g_Device = ShellGfxDeviceState{};
}

bool IsShellGfxDeviceCreated() { return g_Device.created; }

int GetShellGfxDeviceFrameCount() { return g_Device.frames; }
