#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Animator. Main thread.

// The CRC-32 of the name's bytes (its UTF-16 units when all are ASCII, else its UTF-8 up to the
// first zero byte); 0 for null and "".
int Animator_StringToHash(MonoString* name);
