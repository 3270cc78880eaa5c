#include "Runtime/ExportGenerated/GizmosBindings.h"

#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"

void Gizmos_INTERNAL_CALL_DrawLine(const Vector3f*, const Vector3f*) {}
void Gizmos_INTERNAL_CALL_DrawWireSphere(const Vector3f*, float) {}
void Gizmos_INTERNAL_CALL_DrawSphere(const Vector3f*, float) {}
void Gizmos_INTERNAL_CALL_DrawWireCube(const Vector3f*, const Vector3f*) {}
void Gizmos_INTERNAL_CALL_DrawCube(const Vector3f*, const Vector3f*) {}
void Gizmos_INTERNAL_CALL_DrawIcon(const Vector3f*, MonoString*, ManagedBoolean) {}
void Gizmos_INTERNAL_CALL_DrawGUITexture(const Rectf*, MonoObject*, int, int, int, int, MonoObject*) {}
void Gizmos_INTERNAL_get_color(ColorRGBAf* value) { *value = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f); }
void Gizmos_INTERNAL_set_color(const ColorRGBAf*) {}
void Gizmos_INTERNAL_get_matrix(Matrix4x4f* value) { *value = Matrix4x4f::identity(); }
void Gizmos_INTERNAL_set_matrix(const Matrix4x4f*) {}
void Gizmos_INTERNAL_CALL_DrawFrustum(const Vector3f*, float, float, float, float) {}

MonoArray* LightProbeGroup_get_probePositions(MonoObject*)
{
    ScriptingManager* manager = GetScriptingManager();
    return NewManagedArray(manager != nullptr ? manager->GetWellKnownClasses().vector3 : nullptr, 0);
}

void LightProbeGroup_set_probePositions(MonoObject*, MonoArray*) {}
