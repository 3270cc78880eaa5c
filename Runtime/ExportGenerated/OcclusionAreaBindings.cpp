#include "Runtime/ExportGenerated/OcclusionAreaBindings.h"

#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Scripting/ManagedWrappers.h"

void OcclusionArea_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    if (OcclusionArea* area = RequireNativeObject<OcclusionArea>(self))
        *value = area->GetCenter();
}

void OcclusionArea_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    if (OcclusionArea* area = RequireNativeObject<OcclusionArea>(self))
        area->SetCenter(*value);
}

void OcclusionArea_INTERNAL_get_size(MonoObject* self, Vector3f* value)
{
    if (OcclusionArea* area = RequireNativeObject<OcclusionArea>(self))
        *value = area->GetSize();
}

void OcclusionArea_INTERNAL_set_size(MonoObject* self, const Vector3f* value)
{
    if (OcclusionArea* area = RequireNativeObject<OcclusionArea>(self))
        area->SetSize(*value);
}
