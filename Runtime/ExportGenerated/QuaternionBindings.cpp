#include "Runtime/ExportGenerated/QuaternionBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The rotation by twice half about axis / |axis|, folded into one division.
Quaternionf AxisAngleOfAnyLength(const Vector3f& axis, float half)
{
    float length = Magnitude(axis);
    if (!(length > 0.000001f))
        return Quaternionf::identity();
    float s = std::sin(half) / length;
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
}

// The conversions read the rotation of the unit quaternion; the engine's own conversions take
// their argument as it is.
Quaternionf NormalizedOrIdentity(const Quaternionf& q)
{
    float length = Magnitude(q);
    return length >= kVectorEpsilon ? q / length : Quaternionf::identity();
}
}

void Quaternion_INTERNAL_CALL_AngleAxis(float angleDegrees, const Vector3f* axis, Quaternionf* value)
{
    *value = AxisAngleOfAnyLength(*axis, angleDegrees / 360.0f * 2.0f * kPI * 0.5f);
}

void Quaternion_INTERNAL_CALL_AxisAngle(const Vector3f* axis, float angleRadians, Quaternionf* value)
{
    *value = AxisAngleOfAnyLength(*axis, angleRadians * 0.5f);
}

void Quaternion_INTERNAL_CALL_FromToRotation(const Vector3f* from, const Vector3f* to, Quaternionf* value)
{
    *value = QuaternionFromToRotation(*from, *to);
}

void Quaternion_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* upwards, Quaternionf* value)
{
    Quaternionf result = Quaternionf::identity();
    if (!LookRotationToQuaternion(*forward, *upwards, &result))
    {
        float length = Magnitude(*forward);
        if (length > kVectorEpsilon)
            result = Matrix3x3ToQuaternion(FromToRotationMatrix3x3(Vector3f::zAxis(), *forward / length));
        else
            LogString("Look rotation viewing vector is zero", 0, "", 62, kLogLog, 0);
    }
    *value = result;
}

void Quaternion_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t, Quaternionf* value)
{
    *value = QuaternionSlerp(*from, *to, Clamp01(t));
}

void Quaternion_INTERNAL_CALL_Lerp(const Quaternionf* from, const Quaternionf* to, float t, Quaternionf* value)
{
    *value = QuaternionLerp(*from, *to, Clamp01(t));
}

void Quaternion_INTERNAL_CALL_UnclampedSlerp(const Quaternionf* from, const Quaternionf* to, float t, Quaternionf* value)
{
    *value = QuaternionSlerp(*from, *to, t);
}

void Quaternion_INTERNAL_CALL_Inverse(const Quaternionf* rotation, Quaternionf* value) { *value = Inverse(*rotation); }

void Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation, Vector3f* value)
{
    *value = QuaternionToEuler(NormalizedOrIdentity(*rotation));
}

void Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler, Quaternionf* value)
{
    *value = EulerToQuaternion(*euler);
}

void Quaternion_INTERNAL_CALL_Internal_ToAxisAngleRad(const Quaternionf* rotation, Vector3f* axis, float* angle)
{
    QuaternionToAxisAngle(NormalizedOrIdentity(*rotation), axis, angle);
}

namespace
{
const InternalCallEntry kQuaternionCallEntries[] = {
    // VezerEngine.Quaternion
    {"VezerEngine.Quaternion::INTERNAL_CALL_AngleAxis", VEZER_ICALL(Quaternion_INTERNAL_CALL_AngleAxis)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_AxisAngle", VEZER_ICALL(Quaternion_INTERNAL_CALL_AxisAngle)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_FromToRotation", VEZER_ICALL(Quaternion_INTERNAL_CALL_FromToRotation)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_LookRotation", VEZER_ICALL(Quaternion_INTERNAL_CALL_LookRotation)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_Slerp", VEZER_ICALL(Quaternion_INTERNAL_CALL_Slerp)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_Lerp", VEZER_ICALL(Quaternion_INTERNAL_CALL_Lerp)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_UnclampedSlerp", VEZER_ICALL(Quaternion_INTERNAL_CALL_UnclampedSlerp)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_Inverse", VEZER_ICALL(Quaternion_INTERNAL_CALL_Inverse)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad", VEZER_ICALL(Quaternion_INTERNAL_CALL_Internal_ToEulerRad)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad", VEZER_ICALL(Quaternion_INTERNAL_CALL_Internal_FromEulerRad)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_Internal_ToAxisAngleRad", VEZER_ICALL(Quaternion_INTERNAL_CALL_Internal_ToAxisAngleRad)},
};
} // namespace

const InternalCallTable kQuaternionInternalCalls = kQuaternionCallEntries;
