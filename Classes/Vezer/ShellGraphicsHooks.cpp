/*
 * One global table, g_Hooks, carries the shell's calls to the engine and the controller, and this
 * code fills it with defaults that work without either. The small functions at the top are those
 * defaults: some do nothing, some give a fixed answer, and a few keep what they are given in
 * globals so that it can be read back. Engine code replaces entries through the reference from
 * GetShellGraphicsHooks. The started, paused and system-version state sits beside the table and is
 * independent of it.
 */
#include "Classes/Vezer/ShellGraphicsHooks.h"

#include "Classes/UI/OrientationSupport.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Platform/DeviceInfo.h"
#include "Platform/PlatformApplication.h"
#include "Runtime/Math/Rect.h"

namespace
{
uint32_t g_DefaultFramebuffer = 0;
Rectf g_CameraWindowRect(0.0f, 0.0f, 0.0f, 0.0f);
bool g_EngineStarted = false;
bool g_Paused = false;
ShellRuntimeFlags g_RuntimeFlags = {};

// Empty functions stand in for null, so a default entry can be called without a test.
void Nothing() {}
void NothingInt(int) {}
void NothingBool(bool) {}
void NothingIntIntInt(int, int, int) {}
bool AnyApi(int api) { return api == 1 || api == 2; }
bool True() { return true; }
bool False() { return false; }
int PassDefault(int value) { return value; }
int NoStyle() { return -1; }
void KeepFramebuffer(uint32_t framebuffer) { g_DefaultFramebuffer = framebuffer; }
void KeepCameraRect(const Rectf& rect) { g_CameraWindowRect = rect; }
// Gives back what KeepCameraRect stored last, or an empty rectangle before the first store.
void GiveCameraRect(Rectf& rect) { rect = g_CameraWindowRect; }
void NoCameras(void*, void*) {}
bool NoManagedDisplays(void* const*, int) { return false; }

ShellSurfaceRecord* MakeRecord(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height, bool high,
                               bool color)
{
    // A record passed in is reused at the same address; null makes a new one, which FreeRecord
    // later deletes. The api number that the callers below receive plays no part, as both APIs
    // share one record type.
    ShellSurfaceRecord* record = old != nullptr ? static_cast<ShellSurfaceRecord*>(old) : new ShellSurfaceRecord;
    *record = ShellSurfaceRecord{texture, renderbuffer, width, height, high, color};
    return record;
}

void* MakeColorRecord(int, void* old, uint32_t texture, uint32_t renderbuffer, int width, int height, bool use32)
{
    return MakeRecord(old, texture, renderbuffer, width, height, use32, true);
}

void* MakeDepthRecord(int, void* old, uint32_t texture, uint32_t renderbuffer, int width, int height, bool use24)
{
    return MakeRecord(old, texture, renderbuffer, width, height, use24, false);
}

void FreeRecord(int, void* record) { delete static_cast<ShellSurfaceRecord*>(record); }

ShellGraphicsHooks MakeDefaults()
{
    // The struct has no initial values, so an entry not assigned here would hold an indeterminate
    // pointer. Whoever adds a hook to the struct must add its default here too.
    ShellGraphicsHooks h;
    h.runEngineFrame = &Nothing;
    h.finishGraphicsRendering = &FinishCurrentGLContext;
    h.isGLESApiAllowed = &AnyApi;
    h.hasGLExtension = &CurrentGLContextHasExtension;
    h.setDefaultFramebuffer = &KeepFramebuffer;
    h.createColorSurface = &MakeColorRecord;
    h.createDepthSurface = &MakeDepthRecord;
    h.destroyColorSurface = &FreeRecord;
    h.destroyDepthSurface = &FreeRecord;
    h.blitLowerResTarget = &ShellBlitLowerResTarget;
    h.supportsNPOTRenderTextures = &True;
    h.use32BitDisplayBuffer = &True;
    h.use24BitDepthBuffer = &True;
    h.getMSAASampleCount = &PassDefault;
    h.useOSAutorotation = &False;
    h.getActivityIndicatorStyleSetting = &NoStyle;
    h.setCameraWindowRect = &KeepCameraRect;
    h.getCameraWindowRect = &GiveCameraRect;
    h.releaseDisplayCameras = &NoCameras;
    h.beginSuperSizeCapture = &NothingInt;
    h.renderSuperSizeTile = &NothingIntIntInt;
    h.endSuperSizeCapture = &Nothing;
    h.recreateMainSurface = &RecreateMainSurfaceFromSettings;
    h.createMainView = &ShellDefaultMainView;
    h.onForcedOrientation = &ShellDefaultForcedOrientation;
    h.recreateDisplaysInEngine = &NoManagedDisplays;
    h.setEnginePaused = &NothingBool;
    h.startKeyboardReorientation = &Nothing;
    h.finishKeyboardReorientation = &Nothing;
    return h;
}

// Filled during static initialisation. MakeDefaults only takes function addresses, so it does not
// depend on other globals being ready.
ShellGraphicsHooks g_Hooks = MakeDefaults();
} // namespace

ShellGraphicsHooks& GetShellGraphicsHooks() { return g_Hooks; }

void ResetShellGraphicsHooks()
{
    // Replaced hooks are lost here, and the values kept by the default hooks are cleared with
    // them. The started and paused states and the version flags are left as they are.
    g_Hooks = MakeDefaults();
    g_DefaultFramebuffer = 0;
    g_CameraWindowRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

uint32_t GetShellDefaultFramebuffer() { return g_DefaultFramebuffer; }

void SetShellEngineStarted(bool started) { g_EngineStarted = started; }
bool IsShellEngineStarted() { return g_EngineStarted; }
void SetShellPaused(bool paused) { g_Paused = paused; }
bool IsShellPaused() { return g_Paused; }

const ShellRuntimeFlags& GetShellRuntimeFlags() { return g_RuntimeFlags; }

void SetShellRuntimeFlags(const ShellRuntimeFlags& flags)
{
    g_RuntimeFlags = flags;
    // Systems from 6.0 on ask controllers for orientation masks instead of one orientation at a time.
    PlatformApplication::Shared().SetUsesOrientationMasks(flags.ios60OrNewer);
}

void SetShellRuntimeFlagsFromVersion(const char* systemVersion)
{
    // Null counts as version "0", which is below each threshold and leaves all four flags false.
    // The flags build on each other: "6.1" sets 4.3, 5.0 and 6.0 but not 7.0.
    const char* v = systemVersion != nullptr ? systemVersion : "0";
    ShellRuntimeFlags flags;
    flags.ios43OrNewer = CompareVersionTexts(v, "4.3") >= 0;
    flags.ios50OrNewer = CompareVersionTexts(v, "5.0") >= 0;
    flags.ios60OrNewer = CompareVersionTexts(v, "6.0") >= 0;
    flags.ios70OrNewer = CompareVersionTexts(v, "7.0") >= 0;
    SetShellRuntimeFlags(flags);
}
