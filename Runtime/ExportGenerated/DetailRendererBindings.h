#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.DetailRenderer: the wrapper keeps the engine renderer's address in
// its IntPtr field. A member called on a disposed wrapper raises NullReferenceException; a missing
// camera or data is passed on as null. Main thread.
void* DetailRenderer_INTERNAL_CALL_DetailRenderer(MonoObject* terrainData, const Vector3f* position, int lightmapIndex);
void DetailRenderer_Dispose(MonoObject* self);
void DetailRenderer_Render(MonoObject* self, MonoObject* camera, float viewDistance, int layer, float detailObjectDensity);
void DetailRenderer_ReloadAllDetails(MonoObject* self);
void DetailRenderer_ReloadDirtyDetails(MonoObject* self);
int DetailRenderer_get_lightmapIndex(MonoObject* self);
void DetailRenderer_set_lightmapIndex(MonoObject* self, int value);
