/*
 * Passes script vector calls straight to the engine's math functions. Slerp and RotateTowards
 * write their result through a separate pointer, while the two orthonormalize calls work in place
 * on the vectors they are given. The table at the end pairs these functions with their managed
 * names.
 */
#include "Runtime/ExportGenerated/Vector3Bindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/Vector3.h"

// With t = 1.5 the clamp gives 1, so the result stops at the end direction instead of swinging
// past it.
void Vector3_INTERNAL_CALL_Slerp(const Vector3f* from, const Vector3f* to, float t, Vector3f* value)
{
    *value = Slerp(*from, *to, Clamp01(t));
}

void Vector3_INTERNAL_CALL_Internal_OrthoNormalize2(Vector3f* a, Vector3f* b) { OrthoNormalize(a, b); }

void Vector3_INTERNAL_CALL_Internal_OrthoNormalize3(Vector3f* a, Vector3f* b, Vector3f* c) { OrthoNormalize3(a, b, c); }

void Vector3_INTERNAL_CALL_RotateTowards(const Vector3f* current, const Vector3f* target, float maxRadiansDelta,
                                         float maxMagnitudeDelta, Vector3f* value)
{
    *value = RotateTowards(*current, *target, maxRadiansDelta, maxMagnitudeDelta);
}

namespace
{
// Lookup is by name, so a string must match the managed class and method exactly.
const InternalCallEntry kVector3CallEntries[] = {
    // VezerEngine.Vector3
    {"VezerEngine.Vector3::INTERNAL_CALL_Slerp", VEZER_ICALL(Vector3_INTERNAL_CALL_Slerp)},
    {"VezerEngine.Vector3::INTERNAL_CALL_Internal_OrthoNormalize2", VEZER_ICALL(Vector3_INTERNAL_CALL_Internal_OrthoNormalize2)},
    {"VezerEngine.Vector3::INTERNAL_CALL_Internal_OrthoNormalize3", VEZER_ICALL(Vector3_INTERNAL_CALL_Internal_OrthoNormalize3)},
    {"VezerEngine.Vector3::INTERNAL_CALL_RotateTowards", VEZER_ICALL(Vector3_INTERNAL_CALL_RotateTowards)},
};
} // namespace

const InternalCallTable kVector3InternalCalls = kVector3CallEntries;
