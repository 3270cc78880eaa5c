#pragma once

// The native side of VezerEngine.Time: fields of the time manager, read and written as its setters
// clamp them; without a time manager getters answer 0 and setters do nothing. Scripts read time,
// deltaTime, smoothDeltaTime, fixedTime and frameCount in place (VezerEngine.Time), from the manager
// in its slot at the offsets this file's table gives them; the getters below answer the same.
float Time_get_time();
float Time_get_timeSinceLevelLoad();
float Time_get_deltaTime();
float Time_get_fixedTime();
float Time_get_fixedDeltaTime();
void Time_set_fixedDeltaTime(float value);
float Time_get_maximumDeltaTime();
void Time_set_maximumDeltaTime(float value);
float Time_get_smoothDeltaTime();
float Time_get_timeScale();
void Time_set_timeScale(float value);
int Time_get_frameCount();
int Time_get_renderedFrameCount();
float Time_get_realtimeSinceStartup();
int Time_get_captureFramerate();
void Time_set_captureFramerate(int value);
