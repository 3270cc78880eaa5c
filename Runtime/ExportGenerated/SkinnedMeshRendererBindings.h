#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct AABB;

// The native side of VezerEngine.SkinnedMeshRenderer. Every member takes its renderer with the
// raising lookup (a dead renderer raises NullReferenceException with an empty message). Bones are
// stored as given and read back through a class check, so a stored non-transform reads as null; a
// root bone or mesh of the wrong class is stored as none. Main thread.
MonoArray* SkinnedMeshRenderer_get_bones(MonoObject* self);
// A null array clears the bone list.
void SkinnedMeshRenderer_set_bones(MonoObject* self, MonoArray* bones);
MonoObject* SkinnedMeshRenderer_get_rootBone(MonoObject* self);
void SkinnedMeshRenderer_set_rootBone(MonoObject* self, MonoObject* transform);
int SkinnedMeshRenderer_get_quality(MonoObject* self);
void SkinnedMeshRenderer_set_quality(MonoObject* self, int quality);
MonoObject* SkinnedMeshRenderer_get_sharedMesh(MonoObject* self);
void SkinnedMeshRenderer_set_sharedMesh(MonoObject* self, MonoObject* mesh);
ManagedBoolean SkinnedMeshRenderer_get_updateWhenOffscreen(MonoObject* self);
void SkinnedMeshRenderer_set_updateWhenOffscreen(MonoObject* self, ManagedBoolean value);
void SkinnedMeshRenderer_INTERNAL_get_localBounds(MonoObject* self, AABB* value);
void SkinnedMeshRenderer_INTERNAL_set_localBounds(MonoObject* self, const AABB* value);
// The current pose into the mesh (a null or dead mesh raises NullReferenceException).
void SkinnedMeshRenderer_BakeMesh(MonoObject* self, MonoObject* mesh);
