#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Debug: a message at level 0 (plain), 1 (warning) or any other
// (error), with the context object's instance ID; an exception through the exception log.
void Debug_Internal_Log(int level, MonoString* message, MonoObject* context);
void Debug_Internal_LogException(MonoObject* exception, MonoObject* context);
