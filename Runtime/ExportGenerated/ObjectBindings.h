#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Object.
bool Object_CompareBaseObjectsInternal(MonoObject* lhs, MonoObject* rhs);
