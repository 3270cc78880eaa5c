/*
 * Forwards script calls on line and trail renderers to the native components. A call arrives with
 * the managed object, RequireNativeObject turns it into the typed native renderer, and the
 * matching member is called on it; a null result leaves a setter without effect and makes a getter
 * answer zero or false. No state is kept here, as the values live in the renderers. The table at
 * the end pairs managed method names with these functions so that they can be bound as internal
 * calls.
 */
#include "Runtime/ExportGenerated/LineRendererBindings.h"

#include "Runtime/Camera/LineRenderer.h"
#include "Runtime/Camera/TrailRenderer.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ManagedWrappers.h"

void LineRenderer_INTERNAL_CALL_SetWidth(MonoObject* self, float start, float end)
{
    if (LineRenderer* line = RequireNativeObject<LineRenderer>(self))
        line->SetWidth(start, end);
}

// The colours come by address and are read after the lookup succeeds, so both pointers must be
// valid whenever the renderer exists.
void LineRenderer_INTERNAL_CALL_SetColors(MonoObject* self, const ColorRGBAf* start, const ColorRGBAf* end)
{
    if (LineRenderer* line = RequireNativeObject<LineRenderer>(self))
        line->SetColors(*start, *end);
}

void LineRenderer_INTERNAL_CALL_SetVertexCount(MonoObject* self, int count)
{
    if (LineRenderer* line = RequireNativeObject<LineRenderer>(self))
        line->SetVertexCount(count);
}

// The index is forwarded without a comparison against the count given to SetVertexCount; any range
// rule is SetPosition's own.
void LineRenderer_INTERNAL_CALL_SetPosition(MonoObject* self, int index, const Vector3f* position)
{
    if (LineRenderer* line = RequireNativeObject<LineRenderer>(self))
        line->SetPosition(index, *position);
}

ManagedBoolean LineRenderer_get_useWorldSpace(MonoObject* self)
{
    LineRenderer* line = RequireNativeObject<LineRenderer>(self);
    // The null test must stay on the left: && stops there, so a failed lookup answers false
    // without touching the pointer.
    return line != nullptr && line->GetUseWorldSpace();
}

void LineRenderer_set_useWorldSpace(MonoObject* self, ManagedBoolean value)
{
    // Comparing with zero turns the managed flag into a native bool: 0 gives false, and 1 or
    // another nonzero value gives true.
    if (LineRenderer* line = RequireNativeObject<LineRenderer>(self))
        line->SetUseWorldSpace(value != 0);
}

float TrailRenderer_get_time(MonoObject* self)
{
    TrailRenderer* trail = RequireNativeObject<TrailRenderer>(self);
    // A zero can mean a stored time of zero or a failed lookup; the number alone does not tell
    // them apart.
    return trail != nullptr ? trail->GetTime() : 0.0f;
}

void TrailRenderer_set_time(MonoObject* self, float value)
{
    if (TrailRenderer* trail = RequireNativeObject<TrailRenderer>(self))
        trail->SetTime(value);
}

float TrailRenderer_get_startWidth(MonoObject* self)
{
    TrailRenderer* trail = RequireNativeObject<TrailRenderer>(self);
    return trail != nullptr ? trail->GetStartWidth() : 0.0f;
}

void TrailRenderer_set_startWidth(MonoObject* self, float value)
{
    if (TrailRenderer* trail = RequireNativeObject<TrailRenderer>(self))
        trail->SetStartWidth(value);
}

float TrailRenderer_get_endWidth(MonoObject* self)
{
    TrailRenderer* trail = RequireNativeObject<TrailRenderer>(self);
    return trail != nullptr ? trail->GetEndWidth() : 0.0f;
}

void TrailRenderer_set_endWidth(MonoObject* self, float value)
{
    if (TrailRenderer* trail = RequireNativeObject<TrailRenderer>(self))
        trail->SetEndWidth(value);
}

ManagedBoolean TrailRenderer_get_autodestruct(MonoObject* self)
{
    TrailRenderer* trail = RequireNativeObject<TrailRenderer>(self);
    return trail != nullptr && trail->GetAutodestruct();
}

void TrailRenderer_set_autodestruct(MonoObject* self, ManagedBoolean value)
{
    if (TrailRenderer* trail = RequireNativeObject<TrailRenderer>(self))
        trail->SetAutodestruct(value != 0);
}

namespace
{
// The text is the managed class, two colons and the method name, so a rename on the managed side
// needs the same change here. The INTERNAL_CALL_ prefix is part of that name.
const InternalCallEntry kLineRendererCallEntries[] = {
    // VezerEngine.LineRenderer
    {"VezerEngine.LineRenderer::INTERNAL_CALL_SetWidth", VEZER_ICALL(LineRenderer_INTERNAL_CALL_SetWidth)},
    {"VezerEngine.LineRenderer::INTERNAL_CALL_SetColors", VEZER_ICALL(LineRenderer_INTERNAL_CALL_SetColors)},
    {"VezerEngine.LineRenderer::INTERNAL_CALL_SetVertexCount", VEZER_ICALL(LineRenderer_INTERNAL_CALL_SetVertexCount)},
    {"VezerEngine.LineRenderer::INTERNAL_CALL_SetPosition", VEZER_ICALL(LineRenderer_INTERNAL_CALL_SetPosition)},
    {"VezerEngine.LineRenderer::get_useWorldSpace", VEZER_ICALL(LineRenderer_get_useWorldSpace)},
    {"VezerEngine.LineRenderer::set_useWorldSpace", VEZER_ICALL(LineRenderer_set_useWorldSpace)},

    // VezerEngine.TrailRenderer
    {"VezerEngine.TrailRenderer::get_time", VEZER_ICALL(TrailRenderer_get_time)},
    {"VezerEngine.TrailRenderer::set_time", VEZER_ICALL(TrailRenderer_set_time)},
    {"VezerEngine.TrailRenderer::get_startWidth", VEZER_ICALL(TrailRenderer_get_startWidth)},
    {"VezerEngine.TrailRenderer::set_startWidth", VEZER_ICALL(TrailRenderer_set_startWidth)},
    {"VezerEngine.TrailRenderer::get_endWidth", VEZER_ICALL(TrailRenderer_get_endWidth)},
    {"VezerEngine.TrailRenderer::set_endWidth", VEZER_ICALL(TrailRenderer_set_endWidth)},
    {"VezerEngine.TrailRenderer::get_autodestruct", VEZER_ICALL(TrailRenderer_get_autodestruct)},
    {"VezerEngine.TrailRenderer::set_autodestruct", VEZER_ICALL(TrailRenderer_set_autodestruct)},
};
} // namespace

// Takes the whole array, so a row added above needs no count updated here.
const InternalCallTable kLineRendererInternalCalls = kLineRendererCallEntries;
