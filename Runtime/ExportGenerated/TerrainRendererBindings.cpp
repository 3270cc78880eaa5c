/*
 * Lets scripts drive a native terrain renderer that a managed wrapper refers to by raw address.
 * The constructor call allocates the renderer and returns its address, the later calls fetch it
 * again through Self, and Dispose deletes it and clears the wrapper's field. Camera, material and
 * terrain data arguments are ordinary engine object wrappers, converted on each call. The terrain
 * data is kept as an instance ID, not a pointer, so it is looked up again whenever a script reads
 * it.
 */
#include "Runtime/ExportGenerated/TerrainRendererBindings.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/NativeRendererWrapper.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"

namespace
{
// Returns a reference to the wrapper's own field, so that Dispose can overwrite the stored
// address.
TerrainRenderer*& PointerField(MonoObject* wrapper) { return NativeRendererField<TerrainRenderer>(wrapper); }
TerrainRenderer* RendererOf(MonoObject* wrapper) { return NativeRendererOf<TerrainRenderer>(wrapper); }
TerrainRenderer* Self(MonoObject* self) { return RequireNativeRenderer<TerrainRenderer>(self); }
} // namespace

// The leading int is ignored; the ID stored comes from terrainData itself, or is 0 when there is
// none. The new renderer belongs to the wrapper from here on, and Dispose is what deletes it.
void* TerrainRenderer_INTERNAL_CALL_TerrainRenderer(int, MonoObject* terrainData, const Vector3f* position, int lightmapIndex)
{
    TerrainData* data = ManagedWrapperToTyped<TerrainData>(terrainData);
    return new TerrainRenderer(data != nullptr ? data->GetInstanceID() : 0, *position, lightmapIndex);
}

void TerrainRenderer_Dispose(MonoObject* self)
{
    if (TerrainRenderer* renderer = Self(self))
    {
        // Both cleanups need the renderer alive, so they come before the delete. The field is
        // cleared last, so a later call on this wrapper finds null and raises instead of following
        // a freed address.
        renderer->ReleaseAll();
        renderer->GetSplatMaterials().Cleanup();
        delete renderer;
        PointerField(self) = nullptr;
    }
}

void TerrainRenderer_ReloadPrecomputedError(MonoObject* self)
{
    if (TerrainRenderer* renderer = Self(self))
        renderer->ReloadPrecomputedError();
}

void TerrainRenderer_ReloadBounds(MonoObject* self)
{
    if (TerrainRenderer* renderer = Self(self))
        renderer->ReloadBounds();
}

void TerrainRenderer_ReloadAll(MonoObject* self)
{
    if (TerrainRenderer* renderer = Self(self))
        renderer->ReloadAll();
}

void TerrainRenderer_Internal_RenderStep1(MonoObject* self, MonoObject* camera, int maxLodLevel, float tolerance, float splatDistance)
{
    // The receiver is converted before the camera, so a disposed renderer raises whether or not a
    // camera was given. With no camera the step is skipped without an error.
    TerrainRenderer* renderer = Self(self);
    Camera* engineCamera = ManagedWrapperToTyped<Camera>(camera);
    if (renderer != nullptr && engineCamera != nullptr)
        renderer->RenderStep1(*engineCamera, maxLodLevel, tolerance, splatDistance);
}

void TerrainRenderer_RenderStep2(MonoObject* self)
{
    if (TerrainRenderer* renderer = Self(self))
        renderer->RenderStep2();
}

void TerrainRenderer_RenderStep3(MonoObject* self, MonoObject* camera, int layer, ManagedBoolean castShadows, MonoObject* material)
{
    TerrainRenderer* renderer = Self(self);
    Camera* engineCamera = ManagedWrapperToTyped<Camera>(camera);
    // Camera and material are treated differently: without a camera nothing is drawn, while a
    // missing material still reaches RenderStep3 as null.
    if (renderer != nullptr && engineCamera != nullptr)
        renderer->RenderStep3(*engineCamera, layer, castShadows != 0, ManagedWrapperToTyped<Material>(material));
}

void TerrainRenderer_SetNeighbors(MonoObject* self, MonoObject* left, MonoObject* top, MonoObject* right, MonoObject* bottom)
{
    // Neighbours are looked up with RendererOf, not Self, because a side without a renderer is
    // allowed and is passed on as null.
    if (TerrainRenderer* renderer = Self(self))
        renderer->SetNeighbors(RendererOf(left), RendererOf(top), RendererOf(right), RendererOf(bottom));
}

MonoObject* TerrainRenderer_get_terrainData(MonoObject* self)
{
    TerrainRenderer* renderer = Self(self);
    return renderer != nullptr ? ObjectToManagedWrapper(DereferencePPtr(renderer->GetTerrainDataInstanceID())) : nullptr;
}

void TerrainRenderer_set_terrainData(MonoObject* self, MonoObject* value)
{
    if (TerrainRenderer* renderer = Self(self))
    {
        // Null clears the link by storing ID 0.
        TerrainData* data = ManagedWrapperToTyped<TerrainData>(value);
        renderer->SetTerrainDataInstanceID(data != nullptr ? data->GetInstanceID() : 0);
    }
}

int TerrainRenderer_get_lightmapIndex(MonoObject* self)
{
    TerrainRenderer* renderer = Self(self);
    // The -1 is a placeholder for the case where Self found no renderer.
    return renderer != nullptr ? renderer->GetLightmapIndex() : -1;
}

void TerrainRenderer_set_lightmapIndex(MonoObject* self, int value)
{
    if (TerrainRenderer* renderer = Self(self))
        renderer->SetLightmapIndex(value);
}

// The size is ignored. Self is called only for its check, so that a disposed wrapper raises here
// as it does in the other members.
void TerrainRenderer_SetLightmapSize(MonoObject* self, int) { Self(self); }

namespace
{
// The names carry no parameter list, so each function's parameters must be kept in step by hand
// with the managed declaration it serves.
const InternalCallEntry kTerrainRendererCallEntries[] = {
    {"VezerEngine.TerrainRenderer::INTERNAL_CALL_TerrainRenderer", VEZER_ICALL(TerrainRenderer_INTERNAL_CALL_TerrainRenderer)},
    {"VezerEngine.TerrainRenderer::Dispose", VEZER_ICALL(TerrainRenderer_Dispose)},
    {"VezerEngine.TerrainRenderer::ReloadPrecomputedError", VEZER_ICALL(TerrainRenderer_ReloadPrecomputedError)},
    {"VezerEngine.TerrainRenderer::ReloadBounds", VEZER_ICALL(TerrainRenderer_ReloadBounds)},
    {"VezerEngine.TerrainRenderer::ReloadAll", VEZER_ICALL(TerrainRenderer_ReloadAll)},
    {"VezerEngine.TerrainRenderer::Internal_RenderStep1", VEZER_ICALL(TerrainRenderer_Internal_RenderStep1)},
    {"VezerEngine.TerrainRenderer::RenderStep2", VEZER_ICALL(TerrainRenderer_RenderStep2)},
    {"VezerEngine.TerrainRenderer::RenderStep3", VEZER_ICALL(TerrainRenderer_RenderStep3)},
    {"VezerEngine.TerrainRenderer::SetNeighbors", VEZER_ICALL(TerrainRenderer_SetNeighbors)},
    {"VezerEngine.TerrainRenderer::get_terrainData", VEZER_ICALL(TerrainRenderer_get_terrainData)},
    {"VezerEngine.TerrainRenderer::set_terrainData", VEZER_ICALL(TerrainRenderer_set_terrainData)},
    {"VezerEngine.TerrainRenderer::get_lightmapIndex", VEZER_ICALL(TerrainRenderer_get_lightmapIndex)},
    {"VezerEngine.TerrainRenderer::set_lightmapIndex", VEZER_ICALL(TerrainRenderer_set_lightmapIndex)},
    {"VezerEngine.TerrainRenderer::SetLightmapSize", VEZER_ICALL(TerrainRenderer_SetLightmapSize)},
};
} // namespace

const InternalCallTable kTerrainRendererInternalCalls = kTerrainRendererCallEntries;
