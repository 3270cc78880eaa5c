#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct Vector3f;

// The script's LOD: a height and a reference to a Renderer array (16 bytes on this host).
struct ManagedLOD
{
    float screenRelativeHeight;
    MonoArray* renderers;
};

// The native side of VezerEngine.LODGroup. Every member takes its group with the raising lookup.
void LODGroup_INTERNAL_get_localReferencePoint(MonoObject* self, Vector3f* value);
void LODGroup_INTERNAL_set_localReferencePoint(MonoObject* self, const Vector3f* value);
float LODGroup_get_size(MonoObject* self);
void LODGroup_set_size(MonoObject* self, float size);
int LODGroup_get_lodCount(MonoObject* self);
ManagedBoolean LODGroup_get_enabled(MonoObject* self);
void LODGroup_set_enabled(MonoObject* self, ManagedBoolean value);
void LODGroup_RecalculateBounds(MonoObject* self);
// At most 8 levels (more log a warning and are ignored); heights clamped to 0..1 and strictly
// decreasing, else an error and the group unchanged; renderers that are not live renderers are
// stored as none. The bounds are recalculated after a change.
void LODGroup_SetLODS(MonoObject* self, MonoArray* lods);
void LODGroup_ForceLOD(MonoObject* self, int index);
