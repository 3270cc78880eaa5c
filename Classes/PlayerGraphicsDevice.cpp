#include "Classes/PlayerGraphicsDevice.h"

#include "Classes/PlayerWiring.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/DeviceInfo.h"
#include "Platform/EglContext.h"
#include "Platform/PlatformScreen.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GLESCommon/GLContextCapsSource.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GLES20Caps.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Math/Rect.h"

#include <GLES2/gl2.h>

#include <memory>
#include <thread>

namespace
{
std::unique_ptr<GfxDevice> g_Device;

// The driver's GLSL compiler sets up its built-in functions on a context's first compile (about
// ten milliseconds) and keeps them while any context that has compiled lives. A second headless
// context compiles one small program on a thread of its own while the engine loads its scripts,
// so that the main context's first program compiles at the usual cost; it is destroyed once the
// first level (and with it the main context's first programs) has loaded.
class CompilerWarmUp
{
public:
    // At exit after a start that never finished it: the process ends, its context with it.
    ~CompilerWarmUp()
    {
        if (m_Thread.joinable())
            m_Thread.join();
        (void)m_Context.release();
    }
    void Start()
    {
        if (m_Thread.joinable() || m_Context != nullptr)
            return;
        m_Context = std::make_unique<EglContext>();
        m_Thread = std::thread([context = m_Context.get()] {
            if (context->Create(kGlesApi20, 0, 0) && context->MakeCurrent())
            {
                CompileSmallProgram();
                EglContext::ReleaseCurrent();
            }
        });
    }
    void Finish()
    {
        if (m_Thread.joinable())
            m_Thread.join();
        m_Context.reset();
    }

private:
    static void CompileSmallProgram()
    {
        const char* vertex = "attribute vec4 p;\nuniform mat4 m;\nvarying vec2 t;\nvoid main() { t = p.xy; gl_Position = m * p; }\n";
        const char* fragment = "precision mediump float;\nvarying vec2 t;\nuniform sampler2D s;\nvoid main() { gl_FragColor = texture2D(s, t); }\n";
        const GLuint program = glCreateProgram();
        for (const auto& [type, text] : {std::pair<GLenum, const char*>(GL_VERTEX_SHADER, vertex), {GL_FRAGMENT_SHADER, fragment}})
        {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        glDeleteProgram(program);
    }

    std::thread m_Thread;
    std::unique_ptr<EglContext> m_Context; // made and used by the thread until it ends
};
CompilerWarmUp g_CompilerWarmUp;

// Opening the headless display loads the GL driver: its library, the code generator's it links
// (their relocations) and the driver's screen, tens of milliseconds on the main thread that need
// nothing the engine's start makes. A thread of its own opens it beside the engine's start, and the
// main context is made once it is open (the display is opened once per process, so the main thread
// then finds it open). The driver's loading reads the environment: nothing may set a variable
// while it runs (the managed runtime's start does, so it comes first).
class DisplayOpening
{
public:
    ~DisplayOpening() { Finish(); }
    void Start()
    {
        if (!m_Thread.joinable())
            m_Thread = std::thread([] { (void)EglDisplayAvailable(); });
    }
    void Finish()
    {
        if (m_Thread.joinable())
            m_Thread.join();
    }

private:
    std::thread m_Thread;
};
DisplayOpening g_DisplayOpening;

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

// The engine never keeps a device that is gone.
void ReleaseGraphicsDevice()
{
    if (g_Device == nullptr)
        return;
    UnwireGraphicsDevice();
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

GfxDevice* GetPlayerGraphicsDevice() { return g_Device.get(); }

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

void StartOpeningGraphicsDisplay()
{
    const DisplayConnection* main = DisplayManager::Exists() ? DisplayManager::Instance().MainDisplay() : nullptr;
    if (main != nullptr && main->GetScreen() != nullptr && main->GetScreen()->GetX11Display() == nullptr)
        g_DisplayOpening.Start();
}

bool CreateGraphicsDevice()
{
    g_DisplayOpening.Finish();
    DisplayConnection* main = DisplayManager::Instance().MainDisplay();
    if (main == nullptr)
        return false;
    // OpenGL ES 2.0 when allowed, else 1.1 when allowed; the first the system makes is used.
    main->CreateContext(nullptr);
    EglContext* context = main->GetContext();
    if (context == nullptr || !context->MakeCurrent())
        return false;
    if (context->GetApi() == kGlesApi20 && !context->IsOnX11())
        g_CompilerWarmUp.Start();

    const Vector2f& screenSize = main->GetScreenSize();
    SetEngineScreenFromMainScreen(int(screenSize.x), int(screenSize.y));
    return WireGraphicsDevice() && InitializeGfxDevice();
}

void SetEngineScreenFromMainScreen(int screenWidth, int screenHeight)
{
    int width = 0, height = 0;
    ComputeRenderingSize(GetTargetResolution(), GetDeviceGeneration(), screenWidth, screenHeight, width, height);
    if (ScreenManagerIPhone* screen = GetScreenManagerIPhone())
        screen->SetNativeResolution(width, height);
    SetCameraWindowRect(Rectf(0.0f, 0.0f, float(width), float(height)));
}

void FinishGraphicsWarmUp()
{
    g_DisplayOpening.Finish();
    g_CompilerWarmUp.Finish();
}

void DestroyGraphicsDevice()
{
    FinishGraphicsWarmUp();
    ReleaseGraphicsDevice();
}

void EnginePresentFrame() { PresentMainDisplay(); }
