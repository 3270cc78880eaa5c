#pragma once

// The player's wiring: the one place that says which implementation serves each interface a lower
// layer owns. The process entry wires the process; the start-up wires the engine's services before
// the engine starts, the graphics device when its context exists, and the application controller
// its events; the tear-down unwires them. The installs a subsystem makes of its own internal
// interfaces, by its class initialisation, are listed at the top of PlayerWiring.cpp. Main thread
// only.

// Interrupt and termination signals stop the run (RequestShellStop) from here on, also when they
// come before the application runs (the first display-link tick ends it); the first thing the
// process does, so that no stop ends it without the normal shut-down. A frame that holds the loop
// past 2 s of a stop (a script that never returns) ends the process with 128 + the signal, as does
// a second stop signal at once; both say so in one line on standard error. Starts the stop
// watchdog thread.
void WireStopSignals();

// The process: the heap kept between frames, the console's mirror into the system log when
// standard output is not a file and the crash reporter
// (before the managed runtime, which takes the access-fault signals over for its own null checks;
// a fault it cannot handle ends in an abort, which leaves the report).
void WireProcess();

// What the engine asks of the layers above it: the application shell (PlayerApplicationShell),
// the scripts' touches and sensors (DeviceInputIPhone), the script host (MonoScriptingHost, with
// its classes registered, and its side of animation, MonoAnimationScriptCalls), the player's side
// of the scripting API (the player's PlayerControl) and the GUI layer's renderer. Before the engine
// starts; again is harmless.
void WirePlayerServices();
// The application shell and the device input alone (for tests of the shell).
void WireApplicationShell();
// Uninstalls what WirePlayerServices installed, where it is still installed; the script host only
// once the managed runtime is down (while it runs, engine objects' wrappers hold its handles).
void UnwirePlayerServices();

// Under an input script ("-inputScript" on the command line) the run's clock follows its frames:
// the main run loop waits on a manual clock, which jumps to the next display refresh instead of
// sleeping; the engine's real-time clock (the time manager's, Time.realtimeSinceStartup) reads
// that clock; background loads complete in the frame they are first seen in (their work takes
// real time, which no longer passes between frames). Each frame then advances real time by
// exactly one frame step (1/30 s at 30 frames a second) however long it took, so a scripted run
// takes only as long as its frames need and plays the same on a loaded machine. The clock starts
// at the system clock's time, so work already queued keeps its place; a console line says so.
// The scripts' shared random generator starts from a fixed seed, not the calendar's second, so
// that what the scripts draw replays too. Nothing without the switch. UnwireFrameClock (and UnwirePlayerServices) undoes it.
void WireFrameClockUnderInputScript();
void UnwireFrameClock();
bool IsFrameClockWired();

// The engine's graphics device: the one for the current context's API, made by
// MakeGfxDeviceForCurrentContext (Classes/PlayerGraphicsDevice.h) and installed; false when none
// could be made (no current context). The device creation step (CreateGraphicsDevice) runs it
// before the engine's InitializeGfxDevice. UnwireGraphicsDevice uninstalls that device where it is
// still installed; the device's release (DestroyGraphicsDevice, or a new device replacing it)
// runs it first, so the engine never keeps a destroyed device.
bool WireGraphicsDevice();
void UnwireGraphicsDevice();

// The engine's screen manager is the shell's ScreenManagerIPhone: makes and installs one (the
// application shell's CreateScreenManager, at engine start; GetScreenManagerPtr gives it afterwards).
void CreateScreenManager();

// What the platform delivers to the application controller: local notifications and a failed
// remote registration, as its delegate calls (through the global controller: a delivery after the
// controller is gone does nothing); the input feed's touches, to the game view's handlers, and the
// feed's view, the main display's.
void WireControllerEvents();
