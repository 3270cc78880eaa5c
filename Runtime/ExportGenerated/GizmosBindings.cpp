/*
 * Answers the gizmo and light probe group calls with stubs, so that scripts using them still find
 * a native function behind each name. Draw calls and setters have empty bodies, while getters
 * produce constants. No state links the two, so a value that was set is not what a later get
 * returns.
 */
#include "Runtime/ExportGenerated/GizmosBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"

// The parameters of the empty calls are unnamed because nothing reads them. Their types still have
// to agree with the header and with what the managed caller passes.
void Gizmos_INTERNAL_CALL_DrawLine(const Vector3f*, const Vector3f*) {}
void Gizmos_INTERNAL_CALL_DrawWireSphere(const Vector3f*, float) {}
void Gizmos_INTERNAL_CALL_DrawSphere(const Vector3f*, float) {}
void Gizmos_INTERNAL_CALL_DrawWireCube(const Vector3f*, const Vector3f*) {}
void Gizmos_INTERNAL_CALL_DrawCube(const Vector3f*, const Vector3f*) {}
void Gizmos_INTERNAL_CALL_DrawIcon(const Vector3f*, MonoString*, ManagedBoolean) {}
void Gizmos_INTERNAL_CALL_DrawGUITexture(const Rectf*, MonoObject*, int, int, int, int, MonoObject*) {}
// Writes opaque white whatever was set before. The pointer is not checked, so the caller must
// supply the storage.
void Gizmos_INTERNAL_get_color(ColorRGBAf* value) { *value = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f); }
void Gizmos_INTERNAL_set_color(const ColorRGBAf*) {}
// Also writes through an unchecked pointer; the result does not depend on earlier set calls.
void Gizmos_INTERNAL_get_matrix(Matrix4x4f* value) { *value = Matrix4x4f::identity(); }
void Gizmos_INTERNAL_set_matrix(const Matrix4x4f*) {}
void Gizmos_INTERNAL_CALL_DrawFrustum(const Vector3f*, float, float, float, float) {}

MonoArray* LightProbeGroup_get_probePositions(MonoObject*)
{
    // The manager can be absent, in which case a null element class is passed instead of the
    // Vector3 class. The requested length is 0 either way.
    ScriptingManager* manager = GetScriptingManager();
    return NewManagedArray(manager != nullptr ? manager->GetWellKnownClasses().vector3 : nullptr, 0);
}

// The positions are dropped, so the getter above still asks for an array of length 0 afterwards.
void LightProbeGroup_set_probePositions(MonoObject*, MonoArray*) {}

namespace
{
// Functions are bound by text: each string must match the managed class and method name exactly.
const InternalCallEntry kGizmosCallEntries[] = {
    // VezerEngine.Gizmos
    {"VezerEngine.Gizmos::INTERNAL_CALL_DrawLine", VEZER_ICALL(Gizmos_INTERNAL_CALL_DrawLine)},
    {"VezerEngine.Gizmos::INTERNAL_CALL_DrawWireSphere", VEZER_ICALL(Gizmos_INTERNAL_CALL_DrawWireSphere)},
    {"VezerEngine.Gizmos::INTERNAL_CALL_DrawSphere", VEZER_ICALL(Gizmos_INTERNAL_CALL_DrawSphere)},
    {"VezerEngine.Gizmos::INTERNAL_CALL_DrawWireCube", VEZER_ICALL(Gizmos_INTERNAL_CALL_DrawWireCube)},
    {"VezerEngine.Gizmos::INTERNAL_CALL_DrawCube", VEZER_ICALL(Gizmos_INTERNAL_CALL_DrawCube)},
    {"VezerEngine.Gizmos::INTERNAL_CALL_DrawIcon", VEZER_ICALL(Gizmos_INTERNAL_CALL_DrawIcon)},
    {"VezerEngine.Gizmos::INTERNAL_CALL_DrawGUITexture", VEZER_ICALL(Gizmos_INTERNAL_CALL_DrawGUITexture)},
    {"VezerEngine.Gizmos::INTERNAL_get_color", VEZER_ICALL(Gizmos_INTERNAL_get_color)},
    {"VezerEngine.Gizmos::INTERNAL_set_color", VEZER_ICALL(Gizmos_INTERNAL_set_color)},
    {"VezerEngine.Gizmos::INTERNAL_get_matrix", VEZER_ICALL(Gizmos_INTERNAL_get_matrix)},
    {"VezerEngine.Gizmos::INTERNAL_set_matrix", VEZER_ICALL(Gizmos_INTERNAL_set_matrix)},
    {"VezerEngine.Gizmos::INTERNAL_CALL_DrawFrustum", VEZER_ICALL(Gizmos_INTERNAL_CALL_DrawFrustum)},

    // VezerEngine.LightProbeGroup
    {"VezerEngine.LightProbeGroup::get_probePositions", VEZER_ICALL(LightProbeGroup_get_probePositions)},
    {"VezerEngine.LightProbeGroup::set_probePositions", VEZER_ICALL(LightProbeGroup_set_probePositions)},
};
} // namespace

const InternalCallTable kGizmosInternalCalls = kGizmosCallEntries;
