#include "Runtime/ExportGenerated/OcclusionAreaBindings.h"

#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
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

namespace
{
const InternalCallEntry kOcclusionAreaCallEntries[] = {
    // VezerEngine.OcclusionArea
    {"VezerEngine.OcclusionArea::INTERNAL_get_center", VEZER_ICALL(OcclusionArea_INTERNAL_get_center)},
    {"VezerEngine.OcclusionArea::INTERNAL_set_center", VEZER_ICALL(OcclusionArea_INTERNAL_set_center)},
    {"VezerEngine.OcclusionArea::INTERNAL_get_size", VEZER_ICALL(OcclusionArea_INTERNAL_get_size)},
    {"VezerEngine.OcclusionArea::INTERNAL_set_size", VEZER_ICALL(OcclusionArea_INTERNAL_set_size)},
};
} // namespace

const InternalCallTable kOcclusionAreaInternalCalls = kOcclusionAreaCallEntries;
