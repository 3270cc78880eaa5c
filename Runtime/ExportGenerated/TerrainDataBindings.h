#pragma once

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.TerrainData's height map and users, VezerEngine.TerrainCollider
// and VezerEngine.Tree: each converts its receiver with the throwing conversion. Every rectangle a
// script passes is checked against the height map (sizes at least 0, sums in 64 bits) and its array
// against the rectangle; GetHeights and SetHeights raise the out-of-bounds script error, the
// delayed write refuses with a VezerException too rather than write outside the map. Main thread.
void TerrainData_Internal_Create(MonoObject* mono);
ManagedBoolean TerrainData_HasUser(MonoObject* self, MonoObject* user);
void TerrainData_AddUser(MonoObject* self, MonoObject* user);
void TerrainData_RemoveUser(MonoObject* self, MonoObject* user);
int TerrainData_get_heightmapWidth(MonoObject* self);
int TerrainData_get_heightmapHeight(MonoObject* self);
int TerrainData_get_heightmapResolution(MonoObject* self);
void TerrainData_set_heightmapResolution(MonoObject* self, int value);
void TerrainData_INTERNAL_get_heightmapScale(MonoObject* self, Vector3f* value);
void TerrainData_INTERNAL_get_size(MonoObject* self, Vector3f* value);
void TerrainData_INTERNAL_set_size(MonoObject* self, const Vector3f* value);
float TerrainData_GetHeight(MonoObject* self, int x, int y);
float TerrainData_GetInterpolatedHeight(MonoObject* self, float x, float y);
MonoArray* TerrainData_GetHeights(MonoObject* self, int xBase, int yBase, int width, int height);
void TerrainData_Internal_SetHeights(MonoObject* self, int xBase, int yBase, int width, int height, MonoArray* heights);
void TerrainData_Internal_SetHeightsDelayLOD(MonoObject* self, int xBase, int yBase, int width, int height, MonoArray* heights);
MonoArray* TerrainData_ComputeDelayedLod(MonoObject* self);
float TerrainData_GetSteepness(MonoObject* self, float x, float y);
void TerrainData_INTERNAL_CALL_GetInterpolatedNormal(MonoObject* self, float x, float y, Vector3f* value);
int TerrainData_GetAdjustedSize(MonoObject* self, int size);
void TerrainData_RecalculateTreePositions(MonoObject* self);
// Trees: the instances copied bitwise both ways (36-byte records); prototypes converted element by
// element, a null element raising NullReferenceException "(null)".
MonoArray* TerrainData_get_treeInstances(MonoObject* self);
void TerrainData_set_treeInstances(MonoObject* self, MonoArray* value);
MonoArray* TerrainData_get_treePrototypes(MonoObject* self);
void TerrainData_set_treePrototypes(MonoObject* self, MonoArray* value);
ManagedBoolean TerrainData_HasTreeInstances(MonoObject* self);
struct TreeInstance;
void TerrainData_INTERNAL_CALL_AddTree(MonoObject* self, const TreeInstance* tree);
int TerrainData_INTERNAL_CALL_RemoveTrees(MonoObject* self, const Vector2f* position, float radius, int prototypeIndex);
void TerrainData_RemoveTreePrototype(MonoObject* self, int index);
void TerrainData_RefreshPrototypes(MonoObject* self);
// Splats: the alpha-map region checked against the alpha maps and the array against the region.
MonoArray* TerrainData_get_splatPrototypes(MonoObject* self);
void TerrainData_set_splatPrototypes(MonoObject* self, MonoArray* value);
int TerrainData_get_alphamapLayers(MonoObject* self);
int TerrainData_get_alphamapResolution(MonoObject* self);
void TerrainData_set_alphamapResolution(MonoObject* self, int value);
int TerrainData_get_baseMapResolution(MonoObject* self);
void TerrainData_set_baseMapResolution(MonoObject* self, int value);
int TerrainData_get_alphamapTextureCount(MonoObject* self);
MonoArray* TerrainData_GetAlphamaps(MonoObject* self, int x, int y, int width, int height);
void TerrainData_Internal_SetAlphamaps(MonoObject* self, int x, int y, int width, int height, MonoArray* map);
void TerrainData_RecalculateBasemapIfDirty(MonoObject* self);
void TerrainData_SetBasemapDirty(MonoObject* self, ManagedBoolean dirty);
MonoObject* TerrainData_GetAlphamapTexture(MonoObject* self, int index);

MonoObject* TerrainCollider_get_terrainData(MonoObject* self);
void TerrainCollider_set_terrainData(MonoObject* self, MonoObject* value);

MonoObject* Tree_get_data(MonoObject* self);
void Tree_set_data(MonoObject* self, MonoObject* value);
