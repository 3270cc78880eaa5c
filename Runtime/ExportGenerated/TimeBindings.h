#pragma once

#include <cstdint>

// The native side of VezerEngine.Time: fields of the time manager, read and written as its setters
// clamp them; without a time manager getters answer 0 and setters do nothing. Scripts read the plain
// fields (time, deltaTime, smoothDeltaTime, fixedTime, frameCount) in place, in the manager held by
// the slot whose address is given, at the byte offsets given.
intptr_t Time_GetManagerSlotAddress();
int Time_GetTimeOffset();
int Time_GetDeltaTimeOffset();
int Time_GetSmoothDeltaTimeOffset();
int Time_GetFixedTimeOffset();
int Time_GetFrameCountOffset();
float Time_get_timeSinceLevelLoad();
float Time_get_fixedDeltaTime();
void Time_set_fixedDeltaTime(float value);
float Time_get_maximumDeltaTime();
void Time_set_maximumDeltaTime(float value);
float Time_get_timeScale();
void Time_set_timeScale(float value);
int Time_get_renderedFrameCount();
float Time_get_realtimeSinceStartup();
int Time_get_captureFramerate();
void Time_set_captureFramerate(int value);
