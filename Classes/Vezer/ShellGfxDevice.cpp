#include "Classes/Vezer/ShellGfxDevice.h"

#include "Classes/iPhonePlayer.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Platform/EglContext.h"
#include "Platform/GlesFunctions.h"
#include "Runtime/Misc/PlayerHooks.h"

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

bool IsInsideFrame() { return g_Device.insideFrame; }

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

void PresentFrame() { EnginePresentFrame(); }

const GfxDeviceHooks kShellGfxDeviceHooks = {
    [] { return true; },  // presentsImmediately
    [] { return true; },  // isValidState
    &IsInsideFrame,
    &BeginFrame,
    &EndFrame,
    &PresentFrame,
    nullptr,  // resetFrameStats: no statistics are kept
    nullptr,  // handleInvalidState: never invalid
    nullptr,  // updateTemporaryRenderTextures: no render textures
};
} // namespace

bool CreateShellGfxDevice(int api)
{
    EglContext* current = EglContext::GetCurrent();
    if ((api != 1 && api != 2) || current == nullptr || int(current->GetApi()) != api)
        return false;
    g_Device = ShellGfxDeviceState{};
    g_Device.created = true;
    g_Device.api = api;
    SetPlayerHooks(&kShellGfxDeviceHooks);
    return true;
}

void DestroyShellGfxDevice()
{
    if (!g_Device.created)
        return;
    if (GetPlayerHooks<GfxDeviceHooks>() == &kShellGfxDeviceHooks)
        SetPlayerHooks<GfxDeviceHooks>(nullptr);
    g_Device = ShellGfxDeviceState{};
}

bool IsShellGfxDeviceCreated() { return g_Device.created; }

int GetShellGfxDeviceFrameCount() { return g_Device.frames; }
