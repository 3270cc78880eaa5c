/*
 * Keeps a window, view, GL context and rendering surface for each registered screen and builds
 * them when they are first needed. Screen notifications reach the manager through callbacks, while
 * script calls look up a connection by its screen pointer and let EnsureDisplaySurface build what
 * it lacks. Resolution changes are only noted at first: an external connection applies them at the
 * end of its next Present, the main one goes through the screen manager and
 * RecreateMainSurfaceFromSettings. External contexts share the main context's objects, so the main
 * connection is deleted last. Functions that may run early test Exists before Instance, because
 * Instance creates a missing manager.
 */
#include "Classes/Vezer/DisplayManager.h"

#include "Classes/VezerAppController.h"
#include "Classes/Vezer/ShellState.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/EglContext.h"
#include "Platform/PlatformGLLayer.h"
#include "Platform/PlatformNotifications.h"
#include "Platform/PlatformScreen.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/ExportGenerated/DisplayBindings.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// Null before Initialize or the first Instance, and again after Destroy. It is set only once the
// constructor has returned, so nothing the constructor calls may use Instance: that would start
// building another manager.
DisplayManager* g_DisplayManager = nullptr;

// The manager registers itself as the observer, so this callback and the two below cast the
// pointer back to it. The notification's object must be the screen concerned.
void OnScreenDidConnect(void* observer, const PlatformNotification& notification)
{
    static_cast<DisplayManager*>(observer)->ScreenDidConnect(static_cast<PlatformScreen*>(notification.object));
}

void OnScreenDidDisconnect(void* observer, const PlatformNotification& notification)
{
    static_cast<DisplayManager*>(observer)->ScreenDidDisconnect(static_cast<PlatformScreen*>(notification.object));
}

void OnScreenModeDidChange(void* observer, const PlatformNotification& notification)
{
    static_cast<DisplayManager*>(observer)->ScreenModeDidChange(static_cast<PlatformScreen*>(notification.object));
}
} // namespace

// DisplayConnection --------------------------------------------------------------------------

DisplayConnection::DisplayConnection(PlatformScreen* screen)
    : m_Screen(screen), m_ScreenSize(0.0f, 0.0f), m_RequestedRenderingSize(-1.0f, -1.0f)
{
    // In a zeroed surface the context is null and systemFB is 0, which the other methods read as
    // nothing built yet.
    std::memset(&m_Surface, 0, sizeof(m_Surface));
    if (screen != nullptr && screen->HasCurrentMode())
        m_ScreenSize = Vector2f(float(screen->GetModeWidth()), float(screen->GetModeHeight()));
}

DisplayConnection::~DisplayConnection()
{
    // GL objects can only be released while their context exists, so the context goes after them.
    // The view follows later because the surface's layer comes from it.
    if (m_Surface.context != nullptr)
    {
        ReleaseScreenSurface(m_Surface);
        ReleaseTargetSurface(m_Surface);
        ReleaseDepthBuffer(m_Surface);
        ReleaseEngineSurfaceRecords(m_Surface);
        m_Context.reset();
        std::memset(&m_Surface, 0, sizeof(m_Surface));
    }
    delete m_View;
    delete m_Window;
}

// Converts the view's size in points to pixels: bounds of 320 x 480 at scale 2 give 640 x 960.
// Points are rounded before scaling, so a width of 320.4 gives 640 as well. Without a view, the
// size taken from the screen's mode stays.
void DisplayConnection::ComputeScreenSize()
{
    if (m_View == nullptr || m_Screen == nullptr)
        return;
    const Rectf& bounds = m_View->GetBounds();
    const float scale = m_Screen->GetScale();
    m_ScreenSize = Vector2f(std::round(bounds.width) * scale, std::round(bounds.height) * scale);
}

DisplayConnection* DisplayConnection::CreateView(bool useGLView, bool showRightAway)
{
    if (m_View != nullptr)
        return this;
    const Rectf bounds = m_Screen != nullptr ? m_Screen->GetBounds() : Rectf(0, 0, 0, 0);
    m_Window = new PlatformWindow(bounds);
    m_Window->SetScreen(m_Screen);
    if (m_Screen != nullptr && m_Screen->IsMain())
    {
        // The application controller makes the game view; without one (the shell on its own) a
        // plain GL view stands in.
        VezerAppController* controller = GetAppController();
        m_View = controller != nullptr ? controller->InitVezerView() : ShellDefaultMainView(bounds);
        // A game view of the application controller's own must be the game view class.
        const GLView* glView = dynamic_cast<const GLView*>(m_View);
        // The cast also gives null for a null view, so a controller that returns no view ends in
        // this assertion too.
        if (controller != nullptr && (glView == nullptr || !glView->IsVezerView()))
            AssertString("You MUST use VezerView subclass as vezer view");
    }
    else
    {
        m_View = useGLView ? new GLView(bounds) : new PlatformView(bounds);
        m_View->SetContentScaleFactor(m_Screen != nullptr ? m_Screen->GetScale() : 1.0f);
    }
    // A view made without showRightAway must be put on the window by the caller, as a later
    // CreateView returns at the top and does not show it.
    if (showRightAway && m_View != nullptr)
    {
        m_Window->AddSubview(m_View);
        m_Window->MakeKeyAndVisible();
    }
    ComputeScreenSize();
    return this;
}

void DisplayConnection::CreateContext(EglContext* shareContext)
{
    if (m_Surface.context != nullptr)
        return;
    m_Surface.layer = m_View != nullptr ? m_View->GetGLLayer() : nullptr;
    if (m_Surface.layer != nullptr)
        m_Surface.layer->SetScreen(m_Screen);
    X11Display* x11 = m_Screen != nullptr ? m_Screen->GetX11Display() : nullptr;
    if (shareContext != nullptr && shareContext->IsOnX11() != (x11 != nullptr))
    {
        // A headless and a windowed screen cannot share GL objects.
        WarningString("Display: the screen's context cannot share objects with the main context");
        shareContext = nullptr;
    }
    // Held locally until creation succeeds. After a failure m_Context and m_Surface.context are
    // still null, so RecreateSurface returns early and its next call tries again.
    auto context = std::make_unique<EglContext>();
    auto create = [&](GlesApiVersion api) {
        return x11 != nullptr ? context->CreateOnX11(api, *x11, shareContext) : context->Create(api, 0, 0, shareContext);
    };
    bool created = false;
    // A context that shares objects is made with the main context's API or not at all; the other
    // version is not tried.
    if (shareContext != nullptr)
        created = create(shareContext->GetApi());
    else
    {
        if (IsGLESApiAllowed(2))
            created = create(kGlesApi20);
        if (!created && IsGLESApiAllowed(1))
            created = create(kGlesApi11);
    }
    if (!created)
        return;
    m_Context = std::move(context);
    m_Surface.context = m_Context.get();
}

void DisplayConnection::RecreateSurface(bool c32, bool d24, int samples, int renderW, int renderH)
{
    DisplayManager& manager = DisplayManager::Instance();
    DisplayConnection* main = manager.MainDisplay();
    // The main connection shares with nobody. An external one shares with the main context only if
    // that exists by now: CreateContext keeps a context once made, so one made too early stays
    // unshared.
    CreateContext(main != nullptr && main != this ? main->GetContext() : nullptr);
    if (m_Surface.context == nullptr)
        return;
    ComputeScreenSize();

    const GlesSurfaceFeatures& features = GetGlesSurfaceFeatures();
    // Limited to what the device offers: 8 samples with a maximum of 4 become 4, a negative count
    // becomes 0, and without multisampling the result is 0.
    const int effectiveSamples =
        features.hasMultisample ? std::min(std::max(samples, 0), std::max(features.maxSamples, 0)) : 0;
    VezerRenderingSurface& s = m_Surface;
    const uint32_t newSystemW = uint32_t(m_ScreenSize.x);
    const uint32_t newSystemH = uint32_t(m_ScreenSize.y);
    // All comparisons must come before the new values are stored in s further down, or no change
    // would be seen.
    const bool systemSizeChanged = newSystemW != s.systemW || newSystemH != s.systemH;
    const bool msaaChanged = features.hasMultisample && effectiveSamples != s.msaaSamples;
    // A requested size of 0 or less means the screen's own. With a 640 x 960 screen and a 320 x
    // 480 target, a request of -1 x -1 counts as a change because 320 differs from 640, and the
    // target then goes back to 640 x 960.
    const bool targetSizeChanged = (renderW > 0 && uint32_t(renderW) != s.targetW) ||
                                   (renderH > 0 && uint32_t(renderH) != s.targetH) ||
                                   (renderW <= 0 && s.targetW != s.systemW) || (renderH <= 0 && s.targetH != s.systemH);
    const bool colorChanged = c32 != s.use32bitColor;
    const bool depthChanged = d24 != s.use24bitDepth;
    const bool rebuildScreen = s.systemFB == 0 || systemSizeChanged || colorChanged;
    const bool rebuildTarget = systemSizeChanged || targetSizeChanged || msaaChanged || colorChanged;
    // The depth buffer is attached to the framebuffer the engine draws into; rebuilding that
    // framebuffer (screen or target) drops the attachment, and releasing the screen surface may
    // delete the buffer itself, so it is rebuilt and re-attached with either.
    const bool rebuildDepth =
        systemSizeChanged || targetSizeChanged || msaaChanged || depthChanged || rebuildScreen || rebuildTarget;

    s.use32bitColor = c32;
    s.use24bitDepth = d24;
    s.systemW = newSystemW;
    s.systemH = newSystemH;
    s.targetW = renderW > 0 ? uint32_t(renderW) : s.systemW;
    s.targetH = renderH > 0 ? uint32_t(renderH) : s.systemH;
    s.msaaSamples = effectiveSamples;

    // The order is screen, target, depth, then records. The records are remade after any rebuild
    // and come last, so that they describe the buffers just built.
    if (rebuildScreen)
        BuildScreenSurface(s);
    if (rebuildTarget)
        BuildTargetSurface(s);
    if (rebuildDepth)
    {
        BuildDepthBuffer(s);
        BuildEngineSurfaceRecords(s);
    }
    else if (rebuildScreen || rebuildTarget)
        BuildEngineSurfaceRecords(s);
}

void DisplayConnection::Present()
{
    if (m_Surface.context == nullptr)
        return;
    ScopedCurrentContext scope(m_Surface.context);
    DisplayConnection* main = DisplayManager::Instance().MainDisplay();
    PrepareSurfaceForPresent(m_Surface, main != nullptr ? main->GetContext() : nullptr);
    PresentSurfaceRenderbuffer(m_Surface);
    // The rebuild waits until the finished frame has been shown at its old size. Colour, depth and
    // sample settings are passed on unchanged; only the size may differ.
    if (m_NeedRecreateSurface)
    {
        RecreateSurface(m_Surface.use32bitColor, m_Surface.use24bitDepth, m_Surface.msaaSamples,
                        int(m_RequestedRenderingSize.x), int(m_RequestedRenderingSize.y));
        m_NeedRecreateSurface = false;
        // Keeps the size that was built in place of the one asked for: on a 640 x 960 screen a
        // request of -1 x -1 now reads 640 x 960.
        m_RequestedRenderingSize = Vector2f(float(m_Surface.targetW), float(m_Surface.targetH));
    }
}

void DisplayConnection::ScreenModeDidChange()
{
    if (m_Screen == nullptr)
        return;
    const Rectf bounds = m_Screen->GetBounds();
    if (m_Window != nullptr)
        m_Window->SetFrame(bounds);
    if (this == DisplayManager::Instance().MainDisplay())
    {
        // The game view turns with the device: the application lays it out at its next frame.
        m_ScreenModeChanged = true;
        return;
    }
    if (m_View != nullptr)
        m_View->SetFrame(bounds);
    // Drops any resolution asked for earlier. The next Present measures the view again, so its
    // frame has to be set before then.
    RequestRenderingResolution(Vector2f(-1.0f, -1.0f));
}

// Reading clears the flag, so a change is reported to one caller only, and several changes between
// two calls count as one.
bool DisplayConnection::TakeScreenModeChange()
{
    const bool changed = m_ScreenModeChanged;
    m_ScreenModeChanged = false;
    return changed;
}

void DisplayConnection::RequestRenderingResolution(const Vector2f& size)
{
    m_RequestedRenderingSize = size;
    m_NeedRecreateSurface = true;
}

// DisplayManager -----------------------------------------------------------------------------

DisplayManager::DisplayManager()
{
    PlatformNotificationCenter& center = PlatformNotificationCenter::Default();
    center.AddObserver(this, kPlatformScreenDidConnectNotification, &OnScreenDidConnect);
    center.AddObserver(this, kPlatformScreenDidDisconnectNotification, &OnScreenDidDisconnect);
    center.AddObserver(this, kPlatformScreenModeDidChangeNotification, &OnScreenModeDidChange);
    // Screens connected before the observers were added are picked up here. If the list is empty,
    // the main screen is registered directly; m_MainDisplay can still be null when there is no
    // main screen, which is why its users test it.
    for (PlatformScreen* screen : PlatformScreen::Screens())
        RegisterScreen(screen);
    if (m_Connections.empty())
        RegisterScreen(PlatformScreen::Main());
    m_MainDisplay = Display(PlatformScreen::Main());
}

DisplayManager::~DisplayManager()
{
    // Done first, so that no notification can reach the manager while its connections are being
    // deleted.
    PlatformNotificationCenter::Default().RemoveObserver(this);
    // External connections first: their contexts share the main one's objects.
    for (auto it = m_Connections.rbegin(); it != m_Connections.rend(); ++it)
        if (it->second != m_MainDisplay)
            delete it->second;
    delete m_MainDisplay;
    m_Connections.clear();
    m_MainDisplay = nullptr;
}

// Has to run before anything calls Instance, which would create the manager itself and turn this
// call into an assertion.
void DisplayManager::Initialize()
{
    if (g_DisplayManager != nullptr)
    {
        AssertString("[DisplayManager Initialize] called after creating handler");
        return;
    }
    g_DisplayManager = new DisplayManager();
}

DisplayManager& DisplayManager::Instance()
{
    if (g_DisplayManager == nullptr)
        g_DisplayManager = new DisplayManager();
    return *g_DisplayManager;
}

bool DisplayManager::Exists() { return g_DisplayManager != nullptr; }

void DisplayManager::Destroy()
{
    delete g_DisplayManager;
    g_DisplayManager = nullptr;
}

// Null and known screens are ignored, so a repeated connect notification keeps the existing window
// and surface. The manager owns the connection but not the screen.
void DisplayManager::RegisterScreen(PlatformScreen* screen)
{
    if (screen == nullptr || Display(screen) != nullptr)
        return;
    m_Connections.emplace_back(screen, new DisplayConnection(screen));
}

// Compares addresses without reading the screen, so an unknown pointer coming from a script simply
// gives null.
DisplayConnection* DisplayManager::Display(PlatformScreen* screen) const
{
    for (const auto& entry : m_Connections)
        if (entry.first == screen)
            return entry.second;
    return nullptr;
}

void DisplayManager::UpdateDisplayListInVezer() { UpdateDisplayListInEngine(); }

void DisplayManager::PresentAll()
{
    for (const auto& entry : m_Connections)
        entry.second->Present();
}

void DisplayManager::PresentAllButMain()
{
    for (const auto& entry : m_Connections)
        if (entry.second != m_MainDisplay)
            entry.second->Present();
}

void DisplayManager::ScreenDidConnect(PlatformScreen* screen)
{
    RegisterScreen(screen);
    UpdateDisplayListInVezer();
}

void DisplayManager::ScreenDidDisconnect(PlatformScreen* screen)
{
    DisplayConnection* connection = Display(screen);
    // Cameras drawing to this screen must let go of its colour and depth records before the delete
    // below releases them. A systemFB of 0 means that no surface was built, so there are no
    // cameras to move.
    if (connection != nullptr && connection->GetSurface().systemFB != 0)
        ReleaseDisplayCameras(connection->GetSurface().vezerColorBuffer, connection->GetSurface().vezerDepthBuffer);
    // The main connection stays even when its screen goes, because m_MainDisplay points to it for
    // as long as the manager lives.
    if (connection != nullptr && connection != m_MainDisplay)
    {
        delete connection;
        m_Connections.erase(std::find_if(m_Connections.begin(), m_Connections.end(),
                                         [&](const auto& entry) { return entry.first == screen; }));
    }
    // Comes after the erase, so that the list sent to the scripts no longer holds the lost screen.
    UpdateDisplayListInVezer();
}

void DisplayManager::ScreenModeDidChange(PlatformScreen* screen)
{
    DisplayConnection* connection = Display(screen);
    if (connection != nullptr)
        connection->ScreenModeDidChange();
}

// Plain functions ----------------------------------------------------------------------------

PlatformView* ShellDefaultMainView(const Rectf& frame)
{
    // As the application controller makes its game view: the main screen's scale, resizing with
    // its window.
    GLView* view = new GLView(frame);
    view->SetContentScaleFactor(PlatformScreen::Main()->GetScale());
    view->SetAutoresizingMask(kPlatformAutoresizingFlexibleWidth | kPlatformAutoresizingFlexibleHeight);
    return view;
}

void PresentMainDisplay()
{
    // The refill frame run by RecreateMainSurfaceFromSettings also ends up here, and the first
    // test keeps it off the screen.
    if (IsRecreatingFrame() || IsShellPaused() || !DisplayManager::Exists())
        return;
    if (DisplayConnection* main = DisplayManager::Instance().MainDisplay())
        main->Present();
}

VezerRenderingSurface* GetMainSurface()
{
    if (!DisplayManager::Exists())
        return nullptr;
    DisplayConnection* main = DisplayManager::Instance().MainDisplay();
    // This points into the connection itself, so it must not be kept past DisplayManager::Destroy.
    return main != nullptr ? &main->GetSurface() : nullptr;
}

std::vector<void*> AvailableDisplayScreens()
{
    std::vector<void*> screens;
    if (!DisplayManager::Exists())
        return screens;
    DisplayManager& manager = DisplayManager::Instance();
    // A screen must be both listed by the platform and registered here, so a disconnected one
    // drops out even if the platform still lists it.
    for (PlatformScreen* screen : PlatformScreen::Screens())
        if (manager.DisplayAvailable(screen))
            screens.push_back(screen);
    return screens;
}

void UpdateDisplayListInEngine()
{
    const std::vector<void*> screens = AvailableDisplayScreens();
    RecreateScriptDisplays(screens.data(), int(screens.size()));
}

void ReleaseDisplayCameras(void* colorRecord, void* depthRecord)
{
    FinishCurrentGLContext();
    if (CameraManager* cameras = GetCameraManagerPtr())
        cameras->ReleaseTargetSurfaces(colorRecord, depthRecord);
}

bool IsDisplayAvailable(PlatformScreen* screen)
{
    return DisplayManager::Exists() && DisplayManager::Instance().DisplayAvailable(screen);
}

void EnsureDisplaySurface(DisplayConnection* connection)
{
    if (connection == nullptr)
        return;
    if (connection->GetView() == nullptr)
        connection->CreateView(true);
    // A non-zero systemFB marks a surface as built, so repeated calls from the display natives
    // stop here and leave the GL state alone.
    if (connection->GetSurface().systemFB != 0)
        return;
    // This overload asks for no multisampling and for the screen's own size.
    connection->RecreateSurface(Use32BitDisplayBuffer(), Use24BitDepthBuffer());
    // The engine keeps drawing into the main screen.
    if (DisplayConnection* main = DisplayManager::Instance().MainDisplay())
    {
        if (main->GetContext() != nullptr)
            main->GetContext()->MakeCurrent();
        BindSurfaceFramebuffer(main->GetSurface());
    }
}

void RequestMainDisplayResolution(unsigned width, unsigned height)
{
    ConsolePrintf("Requesting Resolution: %ux%u\n", width, height);
    if (ScreenManager* screenManager = GetScreenManagerPtr())
        screenManager->RequestResolution(int(width), int(height), true, -1);
}

void RecreateMainSurfaceFromSettings()
{
    if (!IsSurfaceStarted() || !DisplayManager::Exists())
        return;
    DisplayConnection* main = DisplayManager::Instance().MainDisplay();
    if (main == nullptr)
        return;
    // Without a screen manager the size stays 0 x 0, which RecreateSurface takes as the screen's
    // own.
    int w = 0, h = 0;
    if (ScreenManager* screenManager = GetScreenManagerPtr())
    {
        w = screenManager->GetWidth();
        h = screenManager->GetHeight();
    }
    main->RecreateSurface(Use32BitDisplayBuffer(), Use24BitDepthBuffer(), GetMSAASampleCount(0), w, h);
    if (IsShellEngineStarted())
    {
        // Refill the new surface before the next presented frame.
        SetRecreatingFrame(true);
        BindSurfaceFramebuffer(main->GetSurface());
        RunEngineFrame();
        FinishGraphicsRendering();
        SetRecreatingFrame(false);
    }
}

// Asking for the size has side effects: a known screen without a surface gets its view, a visible
// window and a surface first. The answer is in pixels, so 320 x 480 points at scale 2 give 640 x
// 960. Either pointer may be null.
void DisplayGetSystemSize(void* screen, int* width, int* height)
{
    DisplayConnection* connection =
        DisplayManager::Exists() ? DisplayManager::Instance().Display(static_cast<PlatformScreen*>(screen)) : nullptr;
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
    if (connection == nullptr)
        return;
    EnsureDisplaySurface(connection);
    if (width != nullptr)
        *width = int(connection->GetSurface().systemW);
    if (height != nullptr)
        *height = int(connection->GetSurface().systemH);
}

// Either out pointer may be null. The records handed out belong to the connection's surface and
// end with it, which is why ScreenDidDisconnect first takes the cameras off them.
void DisplayGetRenderingBuffersImpl(void* screen, void** colorBuffer, void** depthBuffer)
{
    DisplayConnection* connection =
        DisplayManager::Exists() ? DisplayManager::Instance().Display(static_cast<PlatformScreen*>(screen)) : nullptr;
    if (connection == nullptr)
    {
        if (colorBuffer != nullptr)
            *colorBuffer = nullptr;
        if (depthBuffer != nullptr)
            *depthBuffer = nullptr;
        return;
    }
    EnsureDisplaySurface(connection);
    if (colorBuffer != nullptr)
        *colorBuffer = connection->GetSurface().vezerColorBuffer;
    if (depthBuffer != nullptr)
        *depthBuffer = connection->GetSurface().vezerDepthBuffer;
}

void DisplaySetRenderingResolutionImpl(void* screen, int width, int height)
{
    DisplayConnection* connection =
        DisplayManager::Exists() ? DisplayManager::Instance().Display(static_cast<PlatformScreen*>(screen)) : nullptr;
    if (connection == nullptr)
        return;
    // Present does nothing without a context, so a request stored on a connection that has none
    // would just wait.
    EnsureDisplaySurface(connection);
    // The main size goes through the screen manager because RecreateMainSurfaceFromSettings reads
    // it from there; a size stored only on the connection would be replaced at the next such
    // rebuild.
    if (connection == DisplayManager::Instance().MainDisplay())
        RequestMainDisplayResolution(unsigned(width), unsigned(height));
    else
        connection->RequestRenderingResolution(Vector2f(float(width), float(height)));
}

// With false here VideoSamplingInit makes its own GL textures and leaves the cache pointer null,
// so the video sampling code does not reach the four functions below.
bool IsCVTextureCacheSupported() { return false; }
void* CreateCVTextureCache() { return nullptr; }
void FlushCVTextureCache(void* cache) {}
void* CreateTextureFromCVTextureCache(void* cache, void* imageBuffer, int width, int height, unsigned format,
                                      unsigned internalFormat, unsigned type)
{
    return nullptr;
}
unsigned GetCVTextureName(void* texture) { return 0; }

// std::abort raises SIGABRT without running destructors, so the connections and their GL objects
// are not released by this code.
void TrapUnhandledException() { std::abort(); }
