#pragma once

// One display connection per connected screen (the main screen's and one per external screen): the
// screen's window, its view and its rendering surface. DisplayManager is the process-wide registry
// of connections: it follows screens connecting, disconnecting and changing size, presents every
// connection's surface once per frame and hands the list of screens to the engine. Main thread
// only.

#include "Classes/Vezer/GlesHelper.h"
#include "Platform/PlatformView.h"
#include "Runtime/Math/Vector2.h"

#include <memory>
#include <utility>
#include <vector>

class EglContext;
class PlatformScreen;
class PlatformWindow;

// A view whose layer is a GL layer; the base of the game view and the view of external screens.
class GLView : public PlatformView
{
public:
    explicit GLView(const Rectf& frame) : PlatformView(frame, true) {}
    // The game view of the main screen answers true.
    virtual bool IsVezerView() const { return false; }
    // The game view hears rotations (the content orientation it is turned to, then that the turn
    // is over); other GL views ignore them.
    virtual void WillRotateTo(int orientation) {}
    virtual void DidRotate() {}
};

class DisplayConnection
{
public:
    // init: stores the screen; screenSize is its current mode's size (0 x 0 without one); no window,
    // view or context yet; the surface zero-filled; requestedRenderingSize (-1, -1).
    explicit DisplayConnection(PlatformScreen* screen);
    // dealloc: releases the surface's GL objects and context, then the view and the window.
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    DisplayConnection* CreateView(bool useGLView) { return CreateView(useGLView, true); }
    // Makes the window and the view (the game view for the main screen) when there is none; shows
    // them at once when asked; recomputes screenSize from the view.
    DisplayConnection* CreateView(bool useGLView, bool showRightAway);
    // Makes the surface's context when it has none: of the share context's API in its share
    // group, else OpenGL ES 2.0 or 1.1 as allowed, 2.0 first. The view's layer becomes the
    // surface's layer.
    void CreateContext(EglContext* shareContext);

    void RecreateSurface(bool use32bitColor) { RecreateSurface(use32bitColor, false); }
    void RecreateSurface(bool use32bitColor, bool use24bitDepth) { RecreateSurface(use32bitColor, use24bitDepth, 0); }
    void RecreateSurface(bool use32bitColor, bool use24bitDepth, int msaaSampleCount)
    {
        RecreateSurface(use32bitColor, use24bitDepth, msaaSampleCount, -1, -1);
    }
    // Rebuilds what changed: the screen surface, the target and multisampled framebuffers, the
    // depth buffer and the engine-side records. A render width or height of 0 or less means the
    // screen's own.
    void RecreateSurface(bool use32bitColor, bool use24bitDepth, int msaaSampleCount, int renderW, int renderH);
    // Resolves, up-scales and shows the surface; then applies a requested rendering resolution.
    void Present();
    // Stores the size; the next Present rebuilds the surface at it.
    void RequestRenderingResolution(const Vector2f& size);
    // The screen's mode changed size: the window takes the screen's bounds; an external screen's
    // view does too and its next Present rebuilds the surface at the screen's size; the main
    // screen's change is kept for the application's next frame (TakeScreenModeChange).
    void ScreenModeDidChange();
    // Whether the main screen's size changed since the last call.
    bool TakeScreenModeChange();

    PlatformScreen* GetScreen() const { return m_Screen; }
    PlatformWindow* GetWindow() const { return m_Window; }
    PlatformView* GetView() const { return m_View; }
    EglContext* GetContext() const { return m_Context.get(); }
    const Vector2f& GetScreenSize() const { return m_ScreenSize; }
    VezerRenderingSurface& GetSurface() { return m_Surface; }
    bool NeedsRecreateSurface() const { return m_NeedRecreateSurface; }
    const Vector2f& GetRequestedRenderingSize() const { return m_RequestedRenderingSize; }

private:
    void ComputeScreenSize();

    PlatformScreen* m_Screen;
    PlatformWindow* m_Window = nullptr;
    PlatformView* m_View = nullptr;
    Vector2f m_ScreenSize;
    VezerRenderingSurface m_Surface;
    bool m_NeedRecreateSurface = false;
    bool m_ScreenModeChanged = false;
    Vector2f m_RequestedRenderingSize;
    std::unique_ptr<EglContext> m_Context;
};

class DisplayManager
{
public:
    // Creates the instance; a second call reports "[DisplayManager Initialize] called after creating
    // handler" through the assertion handler and does nothing else.
    static void Initialize();
    // The instance, created on first use.
    static DisplayManager& Instance();
    static bool Exists();
    // Deletes the instance and every connection (engine clean-up and tests).
    static void Destroy();

    // A connection for the screen, kept under it.
    void RegisterScreen(PlatformScreen* screen);
    DisplayConnection* Display(PlatformScreen* screen) const;
    bool DisplayAvailable(PlatformScreen* screen) const { return Display(screen) != nullptr; }
    int DisplayCount() const { return int(m_Connections.size()); }
    DisplayConnection* MainDisplay() const { return m_MainDisplay; }
    void UpdateDisplayListInVezer();
    void PresentAll();
    void PresentAllButMain();
    void ScreenDidConnect(PlatformScreen* screen);
    void ScreenDidDisconnect(PlatformScreen* screen);
    void ScreenModeDidChange(PlatformScreen* screen);

private:
    DisplayManager();
    ~DisplayManager();

    // Connections in the order their screens were registered.
    std::vector<std::pair<PlatformScreen*, DisplayConnection*>> m_Connections;
    DisplayConnection* m_MainDisplay = nullptr;
};

// Presents the main connection unless the application is paused or a refill frame runs; called at
// the end of each rendered engine frame.
void PresentMainDisplay();
// The main connection's surface; null before the display manager exists.
VezerRenderingSurface* GetMainSurface();
// The connections' screens that are available, in the order of the screen list; empty before the
// display manager exists.
std::vector<void*> AvailableDisplayScreens();
// Hands them to the scripts' display list (the managed "RecreateDisplays").
void UpdateDisplayListInEngine();
// Waits for GL, then sends the cameras that render into either record back to the main screen.
void ReleaseDisplayCameras(void* colorRecord, void* depthRecord);
bool IsDisplayAvailable(PlatformScreen* screen);
// Gives a connection a shown GL view and a surface at the player settings when it has none, then
// binds the main surface again.
void EnsureDisplaySurface(DisplayConnection* connection);
// Prints "Requesting Resolution: %ux%u\n" and asks the screen manager for the size; the next
// surface check rebuilds the main surface at it.
void RequestMainDisplayResolution(unsigned width, unsigned height);
// The main surface rebuilt at the engine's screen size, colour and depth settings and sample count
// (nothing before StartRenderingSurface), then, once the engine has started, refilled with one
// frame that is not presented.
void RecreateMainSurfaceFromSettings();
// The main screen's view without an application controller: a GL view at the main screen's scale
// that resizes with its window.
PlatformView* ShellDefaultMainView(const Rectf& frame);

// Natives of the managed display class; the screen is the pointer the display list handed out.
// Unknown screens give zeros / nulls.
void DisplayGetSystemSize(void* screen, int* width, int* height);
void DisplayGetRenderingBuffersImpl(void* screen, void** colorBuffer, void** depthBuffer);
void DisplaySetRenderingResolutionImpl(void* screen, int width, int height);

// Video texture caches of the platform's video frameworks. There are none here, so the cache is
// never supported and the callers upload pixels themselves.
bool IsCVTextureCacheSupported();
void* CreateCVTextureCache();
void FlushCVTextureCache(void* cache);
void* CreateTextureFromCVTextureCache(void* cache, void* imageBuffer, int width, int height, unsigned format,
                                      unsigned internalFormat, unsigned type);
unsigned GetCVTextureName(void* texture);

// A managed exception nobody handled, on the main thread: ends the process at once (abnormal
// termination, no engine shut-down, no exit handlers).
[[noreturn]] void TrapUnhandledException();
