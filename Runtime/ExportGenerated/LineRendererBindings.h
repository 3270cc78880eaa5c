#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct ColorRGBAf;
struct Vector3f;

// The native side of VezerEngine.LineRenderer and VezerEngine.TrailRenderer. Every member takes
// its renderer with the raising lookup (NullReferenceException with an empty message).
void LineRenderer_INTERNAL_CALL_SetWidth(MonoObject* self, float start, float end);
// Bytes by rounding each clamped channel; the bounds stay as they are.
void LineRenderer_INTERNAL_CALL_SetColors(MonoObject* self, const ColorRGBAf* start, const ColorRGBAf* end);
void LineRenderer_INTERNAL_CALL_SetVertexCount(MonoObject* self, int count);
void LineRenderer_INTERNAL_CALL_SetPosition(MonoObject* self, int index, const Vector3f* position);
ManagedBoolean LineRenderer_get_useWorldSpace(MonoObject* self);
void LineRenderer_set_useWorldSpace(MonoObject* self, ManagedBoolean value);

// Stored as given (a negative time too); the trail uses them at its next update.
float TrailRenderer_get_time(MonoObject* self);
void TrailRenderer_set_time(MonoObject* self, float value);
float TrailRenderer_get_startWidth(MonoObject* self);
void TrailRenderer_set_startWidth(MonoObject* self, float value);
float TrailRenderer_get_endWidth(MonoObject* self);
void TrailRenderer_set_endWidth(MonoObject* self, float value);
ManagedBoolean TrailRenderer_get_autodestruct(MonoObject* self);
void TrailRenderer_set_autodestruct(MonoObject* self, ManagedBoolean value);
