#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.OcclusionArea (raising lookup): its centre and size as plain
// fields. Main thread.
void OcclusionArea_INTERNAL_get_center(MonoObject* self, Vector3f* value);
void OcclusionArea_INTERNAL_set_center(MonoObject* self, const Vector3f* value);
void OcclusionArea_INTERNAL_get_size(MonoObject* self, Vector3f* value);
void OcclusionArea_INTERNAL_set_size(MonoObject* self, const Vector3f* value);
