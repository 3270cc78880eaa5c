#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Debug: a message at level 0 (plain), 1 (warning) or any other
// (error), with the context object's instance ID; an exception through the exception log.
void Debug_Internal_Log(int level, MonoString* message, MonoObject* context);
void Debug_Internal_LogException(MonoObject* exception, MonoObject* context);
// Registered and drawing nothing in the player.
void Debug_INTERNAL_CALL_DrawLine(const void* start, const void* end, const void* color, float duration, ManagedBoolean depthTest);
// Bit 0 of the build settings' debug-build flag; false without build settings.
ManagedBoolean Debug_get_isDebugBuild();
// Logs that the console file cannot be opened on this platform.
void Debug_OpenConsoleFile();

// The native side of VezerEngine.UnhandledExceptionHandler: on the main thread the shell's trap
// (the process ends at once; without a shell it aborts); on other threads the exception of the
// event's arguments goes to the exception log (that thread then ends alone).
void UnhandledExceptionHandler_HandleUnhandledException(MonoObject* sender, MonoObject* arguments);
