/*
 * Declares the stub functions that the gizmo and light probe group call table binds to managed
 * names. Getters for structs return their value through a pointer argument, while the probe
 * positions come back as a managed array.
 */
#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Gizmos and VezerEngine.LightProbeGroup: this player draws and keeps
// nothing; the colour reads white, the matrix the identity, the probe positions empty.
void Gizmos_INTERNAL_CALL_DrawLine(const Vector3f* from, const Vector3f* to);
void Gizmos_INTERNAL_CALL_DrawWireSphere(const Vector3f* center, float radius);
void Gizmos_INTERNAL_CALL_DrawSphere(const Vector3f* center, float radius);
void Gizmos_INTERNAL_CALL_DrawWireCube(const Vector3f* center, const Vector3f* size);
void Gizmos_INTERNAL_CALL_DrawCube(const Vector3f* center, const Vector3f* size);
// The name is not read, so a null string or an unknown icon makes no difference.
void Gizmos_INTERNAL_CALL_DrawIcon(const Vector3f* center, MonoString* name, ManagedBoolean allowScaling);
void Gizmos_INTERNAL_CALL_DrawGUITexture(const Rectf* screenRect, MonoObject* texture, int leftBorder, int rightBorder,
                                         int topBorder, int bottomBorder, MonoObject* material);
// The result is written unconditionally, so value must point to valid storage.
void Gizmos_INTERNAL_get_color(ColorRGBAf* value);
void Gizmos_INTERNAL_set_color(const ColorRGBAf* value);
void Gizmos_INTERNAL_get_matrix(Matrix4x4f* value);
void Gizmos_INTERNAL_set_matrix(const Matrix4x4f* value);
void Gizmos_INTERNAL_CALL_DrawFrustum(const Vector3f* center, float fov, float maxRange, float minRange, float aspect);
// self is ignored: no receiver lookup happens, and a dead receiver raises nothing.
MonoArray* LightProbeGroup_get_probePositions(MonoObject* self);
void LightProbeGroup_set_probePositions(MonoObject* self, MonoArray* positions);
