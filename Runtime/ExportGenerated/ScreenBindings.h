#pragma once

#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Screen over the screen manager and the shell's screen settings.
// Without a screen manager the getters answer zeros (and the fixed values) and the setters do
// nothing.
MonoArray* Screen_get_resolutions();
Resolution Screen_get_currentResolution();
void Screen_SetResolution(int width, int height, ManagedBoolean fullscreen, int preferredRefreshRate);
ManagedBoolean Screen_get_showCursor();
void Screen_set_showCursor(ManagedBoolean value);
ManagedBoolean Screen_get_lockCursor();
void Screen_set_lockCursor(ManagedBoolean value);
int Screen_get_width();
int Screen_get_height();
float Screen_get_dpi();
ManagedBoolean Screen_get_fullScreen();
void Screen_set_fullScreen(ManagedBoolean value);
ManagedBoolean Screen_get_autorotateToPortrait();
void Screen_set_autorotateToPortrait(ManagedBoolean value);
ManagedBoolean Screen_get_autorotateToPortraitUpsideDown();
void Screen_set_autorotateToPortraitUpsideDown(ManagedBoolean value);
ManagedBoolean Screen_get_autorotateToLandscapeLeft();
void Screen_set_autorotateToLandscapeLeft(ManagedBoolean value);
ManagedBoolean Screen_get_autorotateToLandscapeRight();
void Screen_set_autorotateToLandscapeRight(ManagedBoolean value);
int Screen_get_orientation();
void Screen_set_orientation(int orientation);
int Screen_get_sleepTimeout();
void Screen_set_sleepTimeout(int timeout);
