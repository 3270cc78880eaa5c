#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Projector: plain fields (the setters store only) and the material,
// where an object of another class is stored as none. Raising lookup of the projector. Main thread.
float Projector_get_nearClipPlane(MonoObject* self);
void Projector_set_nearClipPlane(MonoObject* self, float value);
float Projector_get_farClipPlane(MonoObject* self);
void Projector_set_farClipPlane(MonoObject* self, float value);
float Projector_get_fieldOfView(MonoObject* self);
void Projector_set_fieldOfView(MonoObject* self, float value);
float Projector_get_aspectRatio(MonoObject* self);
void Projector_set_aspectRatio(MonoObject* self, float value);
ManagedBoolean Projector_get_orthographic(MonoObject* self);
void Projector_set_orthographic(MonoObject* self, ManagedBoolean value);
float Projector_get_orthographicSize(MonoObject* self);
void Projector_set_orthographicSize(MonoObject* self, float value);
int Projector_get_ignoreLayers(MonoObject* self);
void Projector_set_ignoreLayers(MonoObject* self, int value);
MonoObject* Projector_get_material(MonoObject* self);
void Projector_set_material(MonoObject* self, MonoObject* material);
