/*
 * Lets the managed TreeRenderer create, drive and destroy an engine TreeRenderer. The constructor
 * native returns a raw pointer, later calls find the renderer again through the managed object,
 * and Cleanup deletes it and clears the field. Lookups that fail end the call before anything is
 * drawn or changed.
 */
#include "Runtime/ExportGenerated/TreeRendererBindings.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/NativeRendererWrapper.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeRenderer.h"

namespace
{
TreeRenderer* TreeSelf(MonoObject* self) { return RequireNativeRenderer<TreeRenderer>(self); }
} // namespace

// Ownership of the new renderer passes to the caller as an untyped pointer; the delete in
// TreeRenderer_Cleanup is its counterpart. The position is read only once the terrain data is
// known to be alive.
void* TreeRenderer_INTERNAL_CALL_TreeRenderer(MonoObject* terrainData, const Vector3f* position, int lightmapIndex)
{
    TerrainData* data = RequireNativeObject<TerrainData>(terrainData);
    return data != nullptr ? new TreeRenderer(*data, *position, lightmapIndex) : nullptr;
}

void TreeRenderer_ReloadTrees(MonoObject* self)
{
    if (TreeRenderer* renderer = TreeSelf(self))
        renderer->ReloadTrees();
}

void TreeRenderer_Render(MonoObject* self, MonoObject* camera, MonoArray* lights, const TreeRenderArguments* arguments)
{
    TreeRenderer* renderer = TreeSelf(self);
    if (renderer == nullptr)
        return;
    Camera* engineCamera = RequireNativeObject<Camera>(camera);
    if (engineCamera == nullptr)
        return;
    Light* engineLights[TreeRenderer::kMaxLights] = {};
    // Lights beyond kMaxLights are dropped, which keeps the loop inside the fixed array.
    const int count = std::min(ManagedArrayLengthOrZero(lights), TreeRenderer::kMaxLights);
    // A destroyed light keeps its place as null and still counts: a live, a destroyed and a live
    // light give count 3 with null in slot 1, so Render has to accept null entries.
    for (int i = 0; i < count; ++i)
        engineLights[i] = ManagedWrapperToTyped<Light>(*ManagedArrayElement<MonoObject*>(lights, i));
    renderer->Render(*engineCamera, engineLights, count, *arguments);
}

void TreeRenderer_RenderShadowCasters(MonoObject* self, MonoObject* light, MonoObject* camera, float cullDistance, int maxMeshTrees, int layer)
{
    TreeRenderer* renderer = TreeSelf(self);
    if (renderer == nullptr)
        return;
    Light* engineLight = RequireNativeObject<Light>(light);
    // The camera is looked up only when the light is alive. A non-null camera therefore implies a
    // non-null light, which is why one test below covers both dereferences.
    Camera* engineCamera = engineLight != nullptr ? RequireNativeObject<Camera>(camera) : nullptr;
    if (engineCamera != nullptr)
        renderer->RenderShadowCasters(*engineLight, *engineCamera, cullDistance, maxMeshTrees, layer);
}

void TreeRenderer_Cleanup(MonoObject* self)
{
    if (TreeRenderer* renderer = TreeSelf(self))
    {
        // The order matters: the renderer cleans up while it still exists, is then deleted, and
        // the managed field is cleared last so that later calls do not find the freed pointer.
        renderer->Cleanup();
        delete renderer;
        NativeRendererField<TreeRenderer>(self) = nullptr;
    }
}

void TreeRenderer_InjectTree(MonoObject* self, const TreeInstance* tree)
{
    if (TreeRenderer* renderer = TreeSelf(self))
        renderer->InjectTree(*tree);
}

// The arguments are not used: the trees are taken from the data again.
void TreeRenderer_INTERNAL_CALL_RemoveTrees(MonoObject* self, const Vector3f*, float, int)
{
    // The terrain data must already be without the removed trees when this runs, as the reload
    // takes whatever it holds.
    if (TreeRenderer* renderer = TreeSelf(self))
        renderer->ReloadTrees();
}

void TreeRenderer_InvalidateImposters(MonoObject* self)
{
    if (TreeRenderer* renderer = TreeSelf(self))
        renderer->InvalidateImposters();
}

int TreeRenderer_get_lightmapIndex(MonoObject* self)
{
    TreeRenderer* renderer = TreeSelf(self);
    // A dead renderer gives -1 beside the exception.
    return renderer != nullptr ? renderer->GetLightmapIndex() : -1;
}

void TreeRenderer_set_lightmapIndex(MonoObject* self, int value)
{
    if (TreeRenderer* renderer = TreeSelf(self))
        renderer->SetLightmapIndex(value);
}

namespace
{
// Rows follow the same naming rule as the Transform table: the managed method name is the function
// name without "TreeRenderer_".
const InternalCallEntry kTreeRendererCallEntries[] = {
    {"VezerEngine.TreeRenderer::INTERNAL_CALL_TreeRenderer", VEZER_ICALL(TreeRenderer_INTERNAL_CALL_TreeRenderer)},
    {"VezerEngine.TreeRenderer::ReloadTrees", VEZER_ICALL(TreeRenderer_ReloadTrees)},
    {"VezerEngine.TreeRenderer::Render", VEZER_ICALL(TreeRenderer_Render)},
    {"VezerEngine.TreeRenderer::RenderShadowCasters", VEZER_ICALL(TreeRenderer_RenderShadowCasters)},
    {"VezerEngine.TreeRenderer::Cleanup", VEZER_ICALL(TreeRenderer_Cleanup)},
    {"VezerEngine.TreeRenderer::InjectTree", VEZER_ICALL(TreeRenderer_InjectTree)},
    {"VezerEngine.TreeRenderer::INTERNAL_CALL_RemoveTrees", VEZER_ICALL(TreeRenderer_INTERNAL_CALL_RemoveTrees)},
    {"VezerEngine.TreeRenderer::InvalidateImposters", VEZER_ICALL(TreeRenderer_InvalidateImposters)},
    {"VezerEngine.TreeRenderer::get_lightmapIndex", VEZER_ICALL(TreeRenderer_get_lightmapIndex)},
    {"VezerEngine.TreeRenderer::set_lightmapIndex", VEZER_ICALL(TreeRenderer_set_lightmapIndex)},
};
} // namespace

const InternalCallTable kTreeRendererInternalCalls = kTreeRendererCallEntries;
