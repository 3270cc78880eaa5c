#include "Runtime/ExportGenerated/DetailRendererBindings.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/NativeRendererWrapper.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainData.h"

namespace
{
DetailRenderer* DetailSelf(MonoObject* self) { return RequireNativeRenderer<DetailRenderer>(self); }
} // namespace

void* DetailRenderer_INTERNAL_CALL_DetailRenderer(MonoObject* terrainData, const Vector3f* position, int lightmapIndex)
{
    TerrainData* data = ManagedWrapperToTyped<TerrainData>(terrainData);
    return new DetailRenderer(data != nullptr ? data->GetInstanceID() : 0, *position, lightmapIndex);
}

void DetailRenderer_Dispose(MonoObject* self)
{
    if (DetailRenderer* renderer = DetailSelf(self))
    {
        renderer->Dispose();
        renderer->ReloadAllDetails();
        delete renderer;
        NativeRendererField<DetailRenderer>(self) = nullptr;
    }
}

void DetailRenderer_Render(MonoObject* self, MonoObject* camera, float viewDistance, int layer, float detailObjectDensity)
{
    if (DetailRenderer* renderer = DetailSelf(self))
        renderer->Render(ManagedWrapperToTyped<Camera>(camera), viewDistance, layer, detailObjectDensity);
}

void DetailRenderer_ReloadAllDetails(MonoObject* self)
{
    if (DetailRenderer* renderer = DetailSelf(self))
        renderer->ReloadAllDetails();
}

void DetailRenderer_ReloadDirtyDetails(MonoObject* self)
{
    if (DetailRenderer* renderer = DetailSelf(self))
        renderer->ReloadDirtyDetails();
}

int DetailRenderer_get_lightmapIndex(MonoObject* self)
{
    DetailRenderer* renderer = DetailSelf(self);
    return renderer != nullptr ? renderer->GetLightmapIndex() : 0;
}

void DetailRenderer_set_lightmapIndex(MonoObject* self, int value)
{
    if (DetailRenderer* renderer = DetailSelf(self))
        renderer->SetLightmapIndex(value);
}

namespace
{
const InternalCallEntry kDetailRendererCallEntries[] = {
    {"VezerEngine.DetailRenderer::INTERNAL_CALL_DetailRenderer", VEZER_ICALL(DetailRenderer_INTERNAL_CALL_DetailRenderer)},
    {"VezerEngine.DetailRenderer::Dispose", VEZER_ICALL(DetailRenderer_Dispose)},
    {"VezerEngine.DetailRenderer::Render", VEZER_ICALL(DetailRenderer_Render)},
    {"VezerEngine.DetailRenderer::ReloadAllDetails", VEZER_ICALL(DetailRenderer_ReloadAllDetails)},
    {"VezerEngine.DetailRenderer::ReloadDirtyDetails", VEZER_ICALL(DetailRenderer_ReloadDirtyDetails)},
    {"VezerEngine.DetailRenderer::get_lightmapIndex", VEZER_ICALL(DetailRenderer_get_lightmapIndex)},
    {"VezerEngine.DetailRenderer::set_lightmapIndex", VEZER_ICALL(DetailRenderer_set_lightmapIndex)},
};
} // namespace

const InternalCallTable kDetailRendererInternalCalls = kDetailRendererCallEntries;
