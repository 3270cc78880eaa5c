#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct ColorRGBAf;

// The natives of VezerEngine.Handheld, also serving the movie and vibration calls of
// VezerEngine.iPhoneUtils. Main thread.

// The colour becomes four bytes (each channel clamped to 0..1, NaN as 0, times 255 plus 0.5,
// truncated) and the request goes to the movie player with the control- and scaling-mode indexes.
bool Handheld_INTERNAL_CALL_PlayFullScreenMovie(MonoString* path, const ColorRGBAf* background, int controlMode, int scalingMode);
// The system's vibration sound.
void Handheld_Vibrate();
// The player settings' flag; its default, and nothing stored, while no player settings are loaded.
bool Handheld_get_use32BitDisplayBuffer();
void Handheld_set_use32BitDisplayBuffer(ManagedBoolean use);
// The player settings' loading-indicator style (negative shows none); -1 without player settings.
void Handheld_SetActivityIndicatorStyleImpl(int style);
int Handheld_GetActivityIndicatorStyle();
// The shell's loading indicator, in the stored style.
void Handheld_StartActivityIndicator();
void Handheld_StopActivityIndicator();
