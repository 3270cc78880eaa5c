#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.TerrainRenderer: the wrapper keeps the engine renderer's address
// in its IntPtr field. A member called on a wrapper whose renderer was disposed (or never made)
// raises NullReferenceException; a missing camera, material or data is passed on as null. Main
// thread.
void* TerrainRenderer_INTERNAL_CALL_TerrainRenderer(int instanceID, MonoObject* terrainData, const Vector3f* position, int lightmapIndex);
void TerrainRenderer_Dispose(MonoObject* self);
void TerrainRenderer_ReloadPrecomputedError(MonoObject* self);
void TerrainRenderer_ReloadBounds(MonoObject* self);
void TerrainRenderer_ReloadAll(MonoObject* self);
void TerrainRenderer_Internal_RenderStep1(MonoObject* self, MonoObject* camera, int maxLodLevel, float tolerance, float splatDistance);
void TerrainRenderer_RenderStep2(MonoObject* self);
void TerrainRenderer_RenderStep3(MonoObject* self, MonoObject* camera, int layer, ManagedBoolean castShadows, MonoObject* material);
void TerrainRenderer_SetNeighbors(MonoObject* self, MonoObject* left, MonoObject* top, MonoObject* right, MonoObject* bottom);
MonoObject* TerrainRenderer_get_terrainData(MonoObject* self);
void TerrainRenderer_set_terrainData(MonoObject* self, MonoObject* value);
int TerrainRenderer_get_lightmapIndex(MonoObject* self);
void TerrainRenderer_set_lightmapIndex(MonoObject* self, int value);
void TerrainRenderer_SetLightmapSize(MonoObject* self, int size);
