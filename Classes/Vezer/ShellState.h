#pragma once

// The shell's own state that its display, surface, orientation and controller code share: whether
// the engine has started, whether the application is paused, and the system-version flags. Main
// thread only.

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
