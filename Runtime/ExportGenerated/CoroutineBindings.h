#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Coroutine: the finaliser's release of the record the object holds
// in its first field; the field is cleared.
void Coroutine_ReleaseCoroutine(MonoObject* self);
