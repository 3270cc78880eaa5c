#pragma once

// The input feed: where the platform's input comes from on this system. Between frames it plays
// the input script's events of the coming frame (touches to the view's touch handler, sensor
// readings to the sensor source, typing and button presses to the system keyboard) and runs the
// main thread's deferred calls; a window's pointer reaches it as one touch (press, drag, release),
// the window's keys as key presses and releases.
// Main thread only.

#include <cstdint>
#include <string>

struct PlatformTouchSet;
class PlatformView;
class InputScript;

// The view's touch handler: the changed touches and every touch of the event.
typedef void (*TouchEventHandler)(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches);
// Null: touch events go nowhere.
void SetTouchEventHandler(TouchEventHandler handler);

// The keys' handler: a key by the engine's name of it ("escape", "a", "left shift"), pressed or
// released. Null: key events go nowhere.
typedef void (*KeyEventHandler)(const char* name, bool down);
void SetKeyEventHandler(KeyEventHandler handler);
// A window's key, pressed or released, to the keys' handler.
void InputFeedKey(const char* name, bool down);

// The view touches land in: the provider's view when it answers one (the shell's main view), else
// the feed's own headless view, 320 x 480 points until the script's "view" line or
// SetInputViewSize, with multiple touch enabled.
typedef PlatformView* (*InputViewProvider)();
void SetInputViewProvider(InputViewProvider provider);
PlatformView& GetInputFeedView();
// Sizes the headless view (points).
void SetInputViewSize(float width, float height);

// Takes the script: its view size, and the sensors it feeds become available. Before the engine
// starts (the motion updates look at the sensors once, at start).
void SetInputScript(const InputScript& script);
// "-inputScript <file>" and "-inputEvents <lines separated by ';'>" of the stored command line;
// false when a given file cannot be read. Without either the script stays empty.
bool LoadInputScriptFromCommandLine();

// Before each frame's input update: runs the deferred main-thread calls, hands out pending sensor
// readings, plays the window pointer's events held back for this frame, reads the pointer of the
// window the view shows in (when it has one) and the script's pointer events of the next frame,
// then the script's other events of that frame (the first call plays frame 1).
void InputFeedBeginFrame();
// The frame the last InputFeedBeginFrame played (0 before the first).
uint32_t GetInputFeedFrame();

// A window's pointer, in the view's points (origin top-left): press, motion while pressed,
// release; timestamp in seconds of the monotonic clock. Motion without a press is ignored. Each
// frame shows one state of the pointer: a press that would land in the frame showing the previous
// release (a quick second click) waits for the next frame, and so does a move in the press's own
// frame (a fast drag: the press frame shows the touch beginning where the button went down); what
// follows either waits behind it.
void InputFeedPointerDown(float x, float y, double timestamp);
void InputFeedPointerMove(float x, float y, double timestamp);
void InputFeedPointerUp(float x, float y, double timestamp);
// The pointer left the window or the window lost focus while pressed.
void InputFeedPointerCancel(double timestamp);

// Drops the script, lifts every finger without telling anyone and starts counting frames again.
void ResetInputFeed();
