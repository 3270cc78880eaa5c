#pragma once

// Which way the game faces. The engine decides the orientation (a fixed one, or automatic
// rotation within an allowed set, through the screen manager); the platform decides when the
// device has turned. These functions join the two: the rotation answers of the shell's view
// controllers, the forced orientation (turning the root view itself), the content orientation the
// views show, and a movie's rotation carried over to the game.
//
// Orientation numbers: 1 portrait, 2 portrait upside down, 3 landscape left, 4 landscape right,
// 5 automatic rotation, 0 unknown. Engine mask bits 1, 2, 4, 8 for 1..4; platform mask bits
// 1 << orientation (2, 4, 8, 16). Values outside 1..4 count as portrait here. Main thread only.

#include "Platform/PlatformView.h"

class PlatformViewController;

// 3 and 4 stay (bits 4 and 8), 2 stays (bit 2), anything else becomes 1 (bit 1).
int NormalizeInterfaceOrientation(int orientation, int* maskBit = nullptr);
// The orientation when 1..4, else 1.
int ClampStatusBarOrientation(int orientation);
// 1 identity, 2 a half turn, 3 a quarter turn (pi/2), 4 the other quarter turn (-pi/2).
PlatformAffineTransform OrientationTransform(int orientation);
// The main screen's bounds; for 3 and 4 with x and y, width and height swapped.
Rectf OrientedScreenBounds(int orientation);
// The view's transform and bounds for the orientation.
void ApplyViewOrientation(PlatformView* view, int orientation);

// The content orientation the views show (0 until first applied).
int GetShellOrientation();
// The engine's allowed set changed (called by the screen manager).
void MarkOrientationChanged();
bool IsOrientationMaskChanged();
// A movie rotated: the next frame applies the orientation once.
void SetMovieOrientation(int orientation);
int GetMovieOrientation();

// The controller's interface orientation becomes the content orientation, the screen manager's
// orientation and the forced orientation.
void ApplyControllerOrientation(PlatformViewController* controller);
// Turns the game to the orientation: waits for GL once the engine has started, then (in an
// animation transaction, with the on-screen keyboard told) turns the game view and sets the
// status bar.
void ForceOrientation(int orientation);
// Once per frame: applies a movie's orientation, a requested fixed orientation, or (automatic
// rotation) lets the platform re-ask the controllers after the allowed set changed.
void ApplyRequestedOrientation();

float GetMainScreenScale();
void SetContentScaleFromScreen(PlatformView* view);

// The answers of the rotation methods the shell adds to its controllers, from the engine's
// requested orientation and allowed set.
bool VezerShouldAutorotateToInterfaceOrientation(int orientation);
unsigned VezerSupportedInterfaceOrientations();
bool VezerShouldAutorotate();

// Without an application controller, a forced orientation turns the main display's view:
// ApplyViewOrientation on it, then its layout.
void TurnMainDisplayView(int orientation);

// Back to the state at load (for tests).
void ResetOrientationState();
