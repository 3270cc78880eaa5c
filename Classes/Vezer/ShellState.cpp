/*
 * Plain globals behind setters and getters hold the shell's state, with no locking. Only the
 * version flags have an effect beyond being stored, because setting them also switches how the
 * platform application asks about rotation.
 */
#include "Classes/Vezer/ShellState.h"

#include "Platform/DeviceInfo.h"
#include "Platform/PlatformApplication.h"

namespace
{
bool g_EngineStarted = false;
bool g_Paused = false;
ShellRuntimeFlags g_RuntimeFlags = {};
} // namespace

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

// Goes through SetShellRuntimeFlags, so the platform application is told as well. With "5.1" the
// first two flags are true and the last two false; null is read as "0" and clears all four.
void SetShellRuntimeFlagsFromVersion(const char* systemVersion)
{
    const char* v = systemVersion != nullptr ? systemVersion : "0";
    ShellRuntimeFlags flags;
    flags.ios43OrNewer = CompareVersionTexts(v, "4.3") >= 0;
    flags.ios50OrNewer = CompareVersionTexts(v, "5.0") >= 0;
    flags.ios60OrNewer = CompareVersionTexts(v, "6.0") >= 0;
    flags.ios70OrNewer = CompareVersionTexts(v, "7.0") >= 0;
    SetShellRuntimeFlags(flags);
}
