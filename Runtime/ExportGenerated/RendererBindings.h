#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

class Material;
struct Matrix4x4f;
class Renderer;
struct AABB;
struct Vector4f;

// The native side of VezerEngine.Renderer. Every member takes its renderer with the raising lookup
// (a dead renderer raises NullReferenceException with an empty message). A material or transform
// argument of the wrong class, or a dead one, is stored as none.
ManagedBoolean Renderer_get_enabled(MonoObject* self);
void Renderer_set_enabled(MonoObject* self, ManagedBoolean value);
ManagedBoolean Renderer_get_castShadows(MonoObject* self);
void Renderer_set_castShadows(MonoObject* self, ManagedBoolean value);
ManagedBoolean Renderer_get_receiveShadows(MonoObject* self);
void Renderer_set_receiveShadows(MonoObject* self, ManagedBoolean value);
MonoObject* Renderer_get_material(MonoObject* self);
void Renderer_set_material(MonoObject* self, MonoObject* material);
MonoObject* Renderer_get_sharedMaterial(MonoObject* self);
void Renderer_set_sharedMaterial(MonoObject* self, MonoObject* material);
MonoArray* Renderer_get_sharedMaterials(MonoObject* self);
// A null array raises NullReferenceException "material array is null" and changes nothing.
void Renderer_set_sharedMaterials(MonoObject* self, MonoArray* materials);
MonoArray* Renderer_get_materials(MonoObject* self);
void Renderer_set_materials(MonoObject* self, MonoArray* materials);
void Renderer_SetSubsetIndex(MonoObject* self, int index, int subSetIndexForMaterial);
int Renderer_get_staticBatchIndex(MonoObject* self);
ManagedBoolean Renderer_get_isPartOfStaticBatch(MonoObject* self);
MonoObject* Renderer_get_staticBatchRootTransform(MonoObject* self);
void Renderer_set_staticBatchRootTransform(MonoObject* self, MonoObject* transform);
void Renderer_INTERNAL_get_worldToLocalMatrix(MonoObject* self, Matrix4x4f* value);
void Renderer_INTERNAL_get_localToWorldMatrix(MonoObject* self, Matrix4x4f* value);
AABB Renderer_get_bounds(MonoObject* self);
int Renderer_get_lightmapIndex(MonoObject* self);
void Renderer_set_lightmapIndex(MonoObject* self, int index);
void Renderer_INTERNAL_get_lightmapTilingOffset(MonoObject* self, Vector4f* value);
void Renderer_INTERNAL_set_lightmapTilingOffset(MonoObject* self, const Vector4f* value);
ManagedBoolean Renderer_get_isVisible(MonoObject* self);
ManagedBoolean Renderer_get_useLightProbes(MonoObject* self);
void Renderer_set_useLightProbes(MonoObject* self, ManagedBoolean value);
MonoObject* Renderer_get_lightProbeAnchor(MonoObject* self);
void Renderer_set_lightProbeAnchor(MonoObject* self, MonoObject* transform);
void Renderer_SetPropertyBlock(MonoObject* self, MonoObject* properties);
// Without a pass set by Material.SetPass: "Render requires material.SetPass before!", nothing drawn.
void Renderer_Render(MonoObject* self, int material);
