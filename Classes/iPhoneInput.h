#pragma once

// The touch table: every finger on the screen in one of 16 slots, stamped with the input frame it
// was last written in, and its mirror in the input manager as mouse buttons, a mouse position and
// GUI mouse events. The view's touch handlers feed it between frames (ProcessTouchEvents); once per
// frame, before the player loop, UpdateTouchFrame closes the open input frame, which the readers
// then show. Main thread only, except GetInputFrame (any thread).

#include <cstddef>
#include <cstdint>

#include "Runtime/Input/DeviceInput.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

struct PlatformTouch;
struct PlatformTouchSet;
class PlatformView;

constexpr int kTouchSlotCount = 16;

// One slot of the table. The first six fields are laid out exactly as Touch and are copied out as
// one block.
struct TouchRecord
{
    int32_t fingerId;        // the slot index, never changed
    Vector2f position;
    Vector2f deltaPosition;
    float deltaTime;
    int32_t tapCount;
    int32_t phase;
    const void* touch;       // the platform touch owning the slot; null: free
    uint32_t frame;          // the input frame the slot was last written in
    float timestamp;         // seconds of the last event, never negative
    int32_t pendingPhase;    // an end phase held back for one input frame; 0 when none
};

// Resets all 16 slots (free, phase cancelled), sets the input frame to 1 and clears the
// acceleration events. Once, before the first frame.
void InitTouches();
// As InitTouches but keeps the input frame; also stops the device-orientation notifications.
// When the engine quits.
void ResetTouchesAndAcceleration();

// One handler call of the view: touches are the changed ones, allTouches every touch of the event
// (null or empty: none). Fills the slots for the open input frame.
void ProcessTouchEvents(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches);
// Closes the input frame (stationary fingers, held-back ends) and runs the mouse emulation.
void UpdateTouchFrame();

// A key of the window by the engine's name, pressed or released, into the input manager's key
// states (the input feed's keys' handler). A name the engine does not know is ignored.
void FeedWindowKey(const char* name, bool down);

// The open input frame; frame GetInputFrame() - 1 is the one the readers show. Starts at 1.
uint32_t GetInputFrame();

// Visible touches of the last closed input frame, in slot order.
unsigned GetTouchCount();
// Copies the index-th visible touch; false (out untouched) when there is none.
bool InputGetTouch(unsigned index, Touch& out);
// Slots with a touch whose phase is not ended or cancelled, whatever their stamp.
int GetActiveTouchCount();

// The multiple-touch property of the main touch view: the view touches land in (the input feed's
// view, which is the main display's view once the shell has made it).
bool InputGetMultiTouchEnabled();
void InputSetMultiTouchEnabled(bool enabled);

// A point of the view in screen pixels with the origin at the bottom-left:
// (x / boundsWidth * screenWidth, screenHeight * (1 - y / boundsHeight)).
Vector2f ViewPointToScreen(float x, float y, const PlatformView& view);
// The screen size in pixels the conversions use: the screen manager's, or,
// when there is none, the main touch view's bounds.
void GetTouchScreenSize(float& width, float& height);

// The mouse emulation writes the input manager's keys, mouse position and mouse delta (nothing
// while there is no input manager) and queues GUI events (the GUI event dispatcher).

// The main display's view, where the input feed's touches land once there is one; null before.
PlatformView* MainDisplayView();
