#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct Vector2f;

// The native of VezerEngine.Cursor: records the texture (null or a dead wrapper: the default
// cursor) and the hotspot in the engine's cursor table; the mode is not used.
void Cursor_INTERNAL_CALL_SetCursor(MonoObject* texture, const Vector2f* hotspot, int mode);
