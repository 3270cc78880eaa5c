/*
 * Lets scripts read and change a LOD group: each function turns the script object into its native
 * group and forwards to it, and a table at the end publishes the functions by script name. When
 * the lookup yields no group, getters give zero or false and other calls do nothing. Setting the
 * levels is the one involved path: a full native list is built and checked first, then handed over
 * in one step, so a rejected list never reaches the group.
 */
#include "Runtime/ExportGenerated/LODGroupBindings.h"

#include <vector>

#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Ten levels passed in are cut to the first 8; the warning text prints this same constant.
constexpr int kMaximumScriptLODs = 8;

} // namespace

void LODGroup_INTERNAL_get_localReferencePoint(MonoObject* self, Vector3f* value)
{
    // Without a group the caller's vector is left unwritten.
    if (LODGroup* group = RequireNativeObject<LODGroup>(self))
        *value = group->GetLocalReferencePoint();
}

void LODGroup_INTERNAL_set_localReferencePoint(MonoObject* self, const Vector3f* value)
{
    if (LODGroup* group = RequireNativeObject<LODGroup>(self))
        group->SetLocalReferencePoint(*value);
}

float LODGroup_get_size(MonoObject* self)
{
    LODGroup* group = RequireNativeObject<LODGroup>(self);
    return group != nullptr ? group->GetSize() : 0.0f;
}

void LODGroup_set_size(MonoObject* self, float size)
{
    if (LODGroup* group = RequireNativeObject<LODGroup>(self))
        group->SetSize(size);
}

int LODGroup_get_lodCount(MonoObject* self)
{
    LODGroup* group = RequireNativeObject<LODGroup>(self);
    return group != nullptr ? group->GetLODCount() : 0;
}

ManagedBoolean LODGroup_get_enabled(MonoObject* self)
{
    LODGroup* group = RequireNativeObject<LODGroup>(self);
    return group != nullptr && group->GetEnabled();
}

void LODGroup_set_enabled(MonoObject* self, ManagedBoolean value)
{
    // Any nonzero value counts as true.
    if (LODGroup* group = RequireNativeObject<LODGroup>(self))
        group->SetEnabled(value != 0);
}

void LODGroup_RecalculateBounds(MonoObject* self)
{
    if (LODGroup* group = RequireNativeObject<LODGroup>(self))
        group->RecalculateBounds();
}

void LODGroup_SetLODS(MonoObject* self, MonoArray* lods)
{
    LODGroup* group = RequireNativeObject<LODGroup>(self);
    if (group == nullptr)
        return;
    // A null array counts as length 0, so it goes on to set an empty list of levels.
    int count = ManagedArrayLengthOrZero(lods);
    if (count > kMaximumScriptLODs)
    {
        WarningString(Format("SetLODs: Attempting to set more then the maximum number of LODS (%i) clamping", kMaximumScriptLODs).c_str());
        count = kMaximumScriptLODs;
    }
    std::vector<LOD> levels(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const ManagedLOD& element = *ManagedArrayElement<ManagedLOD>(lods, i);
        float height = element.screenRelativeHeight;
        // For example -0.2 becomes 0 and 1.5 becomes 1. A NaN fails both comparisons and so also
        // becomes 1.
        height = height < 0.0f ? 0.0f : (height < 1.0f ? height : 1.0f);
        // The test uses clamped heights, so 1.5 followed by 1.2 is rejected as 1 against 1. Since
        // a height must be below the one before, only the last level can be 0.
        if (i >= 1 && !(height < levels[size_t(i) - 1].screenRelativeHeight))
        {
            ErrorString("SetLODs: Attempting to set LOD where the screen relative size is greater then or equal to a higher detail LOD level.");
            return;
        }
        levels[size_t(i)].screenRelativeHeight = height;
        const int rendererCount = ManagedArrayLengthOrZero(element.renderers);
        levels[size_t(i)].renderers.resize(size_t(rendererCount));
        for (int r = 0; r < rendererCount; ++r)
        {
            // This conversion does not raise. A null or dead entry keeps its slot with ID 0, so
            // later renderers keep their positions.
            Renderer* renderer = ManagedWrapperToTyped<Renderer>(*ManagedArrayElement<MonoObject*>(element.renderers, r));
            levels[size_t(i)].renderers[size_t(r)].renderer = PPtr<Object>(renderer != nullptr ? renderer->GetInstanceID() : 0);
        }
    }
    // The levels go in first so that the bounds are computed from the new renderers.
    group->SetLODs(levels);
    group->RecalculateBounds();
}

void LODGroup_ForceLOD(MonoObject* self, int index)
{
    if (LODGroup* group = RequireNativeObject<LODGroup>(self))
        group->ForceLOD(index);
}

namespace
{
// Each string must match the script's class and method name exactly, because the call is bound by
// that text.
const InternalCallEntry kLODGroupCallEntries[] = {
    // VezerEngine.LODGroup
    {"VezerEngine.LODGroup::INTERNAL_get_localReferencePoint", VEZER_ICALL(LODGroup_INTERNAL_get_localReferencePoint)},
    {"VezerEngine.LODGroup::INTERNAL_set_localReferencePoint", VEZER_ICALL(LODGroup_INTERNAL_set_localReferencePoint)},
    {"VezerEngine.LODGroup::get_size", VEZER_ICALL(LODGroup_get_size)},
    {"VezerEngine.LODGroup::set_size", VEZER_ICALL(LODGroup_set_size)},
    {"VezerEngine.LODGroup::get_lodCount", VEZER_ICALL(LODGroup_get_lodCount)},
    {"VezerEngine.LODGroup::get_enabled", VEZER_ICALL(LODGroup_get_enabled)},
    {"VezerEngine.LODGroup::set_enabled", VEZER_ICALL(LODGroup_set_enabled)},
    {"VezerEngine.LODGroup::RecalculateBounds", VEZER_ICALL(LODGroup_RecalculateBounds)},
    {"VezerEngine.LODGroup::SetLODS", VEZER_ICALL(LODGroup_SetLODS)},
    {"VezerEngine.LODGroup::ForceLOD", VEZER_ICALL(LODGroup_ForceLOD)},
};
} // namespace

const InternalCallTable kLODGroupInternalCalls = kLODGroupCallEntries;
