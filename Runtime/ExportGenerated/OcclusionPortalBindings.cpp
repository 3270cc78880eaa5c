#include "Runtime/ExportGenerated/OcclusionPortalBindings.h"

#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ManagedWrappers.h"

ManagedBoolean OcclusionPortal_get_open(MonoObject* self)
{
    OcclusionPortal* portal = RequireNativeObject<OcclusionPortal>(self);
    return portal != nullptr && portal->IsOpen();
}

void OcclusionPortal_set_open(MonoObject* self, ManagedBoolean open)
{
    if (OcclusionPortal* portal = RequireNativeObject<OcclusionPortal>(self))
        portal->SetOpen(open != 0);
}

namespace
{
const InternalCallEntry kOcclusionPortalCallEntries[] = {
    // VezerEngine.OcclusionPortal
    {"VezerEngine.OcclusionPortal::get_open", VEZER_ICALL(OcclusionPortal_get_open)},
    {"VezerEngine.OcclusionPortal::set_open", VEZER_ICALL(OcclusionPortal_set_open)},
};
} // namespace

const InternalCallTable kOcclusionPortalInternalCalls = kOcclusionPortalCallEntries;
