#pragma once

// What the shell's display, surface, orientation and screenshot code needs from the engine and from
// the application controller, as one table of plain function pointers. Every entry has a default
// that lets the shell run on its own (no engine frame, no graphics device, player settings at
// their defaults); the engine-side shell interface replaces the entries when it wires the shell to
// the engine. Main thread only.

#include <cstdint>

class PlatformView;
struct Rectf;

struct ShellGraphicsHooks
{
    // Engine frame and graphics device ---------------------------------------------------------
    // One engine frame (the engine-side RunEngineFrame). Default: nothing.
    void (*runEngineFrame)();
    // Waits until all submitted GL work is done. Default: glFinish on the current context.
    void (*finishGraphicsRendering)();
    // Whether an OpenGL ES API (1 or 2) may be used. Default: both.
    bool (*isGLESApiAllowed)(int api);
    // Whether the current context lists the extension. Default: its extension text.
    bool (*hasGLExtension)(const char* name);
    // The graphics devices' default framebuffer, written each time the shell binds a surface.
    // Default: kept for GetShellDefaultFramebuffer.
    void (*setDefaultFramebuffer)(uint32_t framebuffer);
    // The engine-side colour and depth surface records of a surface (api 1 for OpenGL ES 1.1, else
    // 2.0), given the old record (reused or null), a texture or 0, a renderbuffer or 0, the size
    // and the 32-bit colour or 24-bit depth flag. Default: small records of the shell's own.
    void* (*createColorSurface)(int api, void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                bool use32bitColor);
    void* (*createDepthSurface)(int api, void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                bool use24bitDepth);
    void (*destroyColorSurface)(int api, void* record);
    void (*destroyDepthSurface)(int api, void* record);
    // Draws the target texture stretched over the bound system framebuffer of the main context,
    // bilinearly, after clearing it to (0, 0, 0, 0) with depth testing off. Default: the shell's
    // own GL draw (GlesHelper); the engine's version goes through its blit material.
    void (*blitLowerResTarget)(uint32_t texture, int width, int height, int screenWidth, int screenHeight);
    // Whether render textures may have non-power-of-two sizes. Default: true.
    bool (*supportsNPOTRenderTextures)();

    // Player and quality settings ----------------------------------------------------------------
    bool (*use32BitDisplayBuffer)();     // default true
    bool (*use24BitDepthBuffer)();       // default true
    int (*getMSAASampleCount)(int defaultCount); // default: defaultCount
    bool (*useOSAutorotation)();         // default false
    int (*getActivityIndicatorStyleSetting)(); // default -1 (none)

    // Cameras ------------------------------------------------------------------------------------
    // The camera manager's window rectangle. Default: kept here.
    void (*setCameraWindowRect)(const Rectf& rect);
    void (*getCameraWindowRect)(Rectf& rect);
    // Cameras that render into a display's colour or depth record go back to the main screen.
    // Default: nothing (there are no cameras).
    void (*releaseDisplayCameras)(void* colorRecord, void* depthRecord);
    // Super-sampled screenshots: before the tiles (remember cameras and textures, sharpen mip bias),
    // one tile (jitter the cameras' projections by (u, v) of size and render the cameras and the
    // immediate-mode GUI into the bound framebuffer), after the tiles (restore). Defaults: nothing
    // (each tile is the frame already drawn).
    void (*beginSuperSizeCapture)(int superSize);
    void (*renderSuperSizeTile)(int u, int v, int superSize);
    void (*endSuperSizeCapture)();

    // Application controller ---------------------------------------------------------------------
    // Rebuilds the main surface at the engine's settings (the game view's surface rebuild).
    // Default: RecreateMainSurfaceFromSettings (DisplayManager.h).
    void (*recreateMainSurface)();
    // The main screen's game view, made for the given frame. Default: a plain GL view.
    PlatformView* (*createMainView)(const Rectf& frame);
    // The game view is turned to a forced orientation. Default: ApplyViewOrientation on the main
    // display's view and its layout.
    void (*onForcedOrientation)(int orientation);
    // Hands the list of available screens to the managed display class; false when it has no such
    // method. Default: false.
    bool (*recreateDisplaysInEngine)(void* const* screens, int count);
    // The engine is paused (true) or resumed (false). Default: nothing.
    void (*setEnginePaused)(bool paused);

    // On-screen keyboard around a forced rotation. Defaults: nothing.
    void (*startKeyboardReorientation)();
    void (*finishKeyboardReorientation)();
};

ShellGraphicsHooks& GetShellGraphicsHooks();
// Every entry back to its default.
void ResetShellGraphicsHooks();

// The framebuffer the default setDefaultFramebuffer last kept.
uint32_t GetShellDefaultFramebuffer();

// The default engine-side surface record.
struct ShellSurfaceRecord
{
    uint32_t texture;
    uint32_t renderbuffer;
    int width;
    int height;
    bool highPrecision; // 32-bit colour or 24-bit depth
    bool isColor;
};

// Shell state written by the application controller and read here --------------------------------

// Set once the first level is loaded.
void SetShellEngineStarted(bool started);
bool IsShellEngineStarted();
// Set while the application is inactive: no frame touches GL and the main display is not presented.
void SetShellPaused(bool paused);
bool IsShellPaused();

// System-version flags: the running system is at least 4.3, 5.0, 6.0, 7.0. False at load.
struct ShellRuntimeFlags
{
    bool ios43OrNewer;
    bool ios50OrNewer;
    bool ios60OrNewer;
    bool ios70OrNewer;
};
const ShellRuntimeFlags& GetShellRuntimeFlags();
// Sets the flags from a system version text ("6.1"), numerically compared; the platform
// application then asks its controllers the rotation questions of that system.
void SetShellRuntimeFlagsFromVersion(const char* systemVersion);
void SetShellRuntimeFlags(const ShellRuntimeFlags& flags);
