#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.TextAsset: its stored text as a string (empty when it is not
// well-formed UTF-8) and as bytes.
MonoString* TextAsset_get_text(MonoObject* self);
MonoArray* TextAsset_get_bytes(MonoObject* self);
