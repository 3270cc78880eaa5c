#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

struct TreeInstance;
struct TreeRenderArguments;

// The native side of VezerEngine.TreeRenderer: the wrapper keeps the engine renderer's address in
// its IntPtr field. The constructor needs live data, Render a live camera, RenderShadowCasters a
// live light and camera (NullReferenceException otherwise); a member called after Cleanup raises
// NullReferenceException. Main thread.
void* TreeRenderer_INTERNAL_CALL_TreeRenderer(MonoObject* terrainData, const Vector3f* position, int lightmapIndex);
void TreeRenderer_ReloadTrees(MonoObject* self);
void TreeRenderer_Render(MonoObject* self, MonoObject* camera, MonoArray* lights, const TreeRenderArguments* arguments);
void TreeRenderer_RenderShadowCasters(MonoObject* self, MonoObject* light, MonoObject* camera, float cullDistance, int maxMeshTrees, int layer);
void TreeRenderer_Cleanup(MonoObject* self);
void TreeRenderer_InjectTree(MonoObject* self, const TreeInstance* tree);
void TreeRenderer_INTERNAL_CALL_RemoveTrees(MonoObject* self, const Vector3f* position, float radius, int prototypeIndex);
void TreeRenderer_InvalidateImposters(MonoObject* self);
int TreeRenderer_get_lightmapIndex(MonoObject* self);
void TreeRenderer_set_lightmapIndex(MonoObject* self, int value);
