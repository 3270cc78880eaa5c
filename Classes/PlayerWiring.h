#pragma once

// The player's wiring: the one place that says which implementation serves each interface a lower
// layer owns. The process entry wires the process; the start-up wires the engine's services before
// the engine starts and the application controller the input feed; the tear-down unwires them.
// Subsystems that make themselves install what they make in their creation step (the graphics
// device in InitializeGfxDevice, the screen manager in CreateScreenManager), which the start-up
// calls. Main thread only.

// The process: the console's mirror into the system log when standard output is not a file,
// interrupt and termination signals that stop the run (RequestShellStop), and the crash reporter
// (before the managed runtime, which takes the access-fault signals over for its own null checks;
// a fault it cannot handle ends in an abort, which leaves the report).
void WireProcess();

// What the engine asks of the layers above it: the application shell (PlayerApplicationShell),
// the scripts' touches and sensors (DeviceInputIPhone), the script host (MonoScriptingHost, with
// its classes registered) and the player's side of the scripting API (the player's
// PlayerControl). Before the engine starts; again is harmless.
void WirePlayerServices();
// The application shell and the device input alone (for tests of the shell).
void WireApplicationShell();
// Uninstalls what WirePlayerServices installed, where it is still installed; the script host only
// once the managed runtime is down (while it runs, engine objects' wrappers hold its handles).
void UnwirePlayerServices();

// The input feed's touches go to the game view's handlers and its view is the main display's.
void WireInputFeed();
