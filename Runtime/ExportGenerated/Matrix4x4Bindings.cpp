/*
 * Hands managed matrix calls to the engine's matrix type, reading arguments and writing results
 * through the caller's pointers. No state is kept between calls, so each result depends on its
 * arguments alone.
 */
#include "Runtime/ExportGenerated/Matrix4x4Bindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
constexpr float kIdentityTolerance = 0.00001f;
}

void Matrix4x4_INTERNAL_CALL_Inverse(const Matrix4x4f* m, Matrix4x4f* result)
{
    // The flag is dropped: a singular matrix leaves the zero matrix.
    Matrix4x4f::Invert(*m, *result);
}

// Runs the same inversion as Inverse but returns the flag, so a script can tell a singular matrix
// from a successful result without inspecting the output.
ManagedBoolean Matrix4x4_INTERNAL_CALL_Invert(const Matrix4x4f* m, Matrix4x4f* destination)
{
    return Matrix4x4f::Invert(*m, *destination);
}

void Matrix4x4_INTERNAL_CALL_Transpose(const Matrix4x4f* m, Matrix4x4f* result)
{
    *result = *m;
    // Transpose works in place, so the source is copied into result first and m keeps its values.
    // Passing one matrix as both arguments also works: it is then transposed where it stands.
    result->Transpose();
}

ManagedBoolean Matrix4x4_get_isIdentity(const Matrix4x4f* self)
{
    return Matrix4x4GetIsIdentity(*self, kIdentityTolerance);
}

void Matrix4x4_INTERNAL_CALL_TRS(const Vector3f* position, const Quaternionf* rotation, const Vector3f* scale, Matrix4x4f* result)
{
    result->SetTRS(*position, *rotation, *scale);
}

void Matrix4x4_INTERNAL_CALL_Ortho(float left, float right, float bottom, float top, float zNear, float zFar, Matrix4x4f* result)
{
    result->SetOrtho(left, right, bottom, top, zNear, zFar);
}

// The arguments go through unconverted, so SetPerspective receives the angle in degrees.
void Matrix4x4_INTERNAL_CALL_Perspective(float fov, float aspect, float zNear, float zFar, Matrix4x4f* result)
{
    result->SetPerspective(fov, aspect, zNear, zFar);
}

namespace
{
const InternalCallEntry kMatrix4x4CallEntries[] = {
    // VezerEngine.Matrix4x4
    {"VezerEngine.Matrix4x4::INTERNAL_CALL_Inverse", VEZER_ICALL(Matrix4x4_INTERNAL_CALL_Inverse)},
    {"VezerEngine.Matrix4x4::INTERNAL_CALL_Invert", VEZER_ICALL(Matrix4x4_INTERNAL_CALL_Invert)},
    {"VezerEngine.Matrix4x4::INTERNAL_CALL_Transpose", VEZER_ICALL(Matrix4x4_INTERNAL_CALL_Transpose)},
    {"VezerEngine.Matrix4x4::get_isIdentity", VEZER_ICALL(Matrix4x4_get_isIdentity)},
    {"VezerEngine.Matrix4x4::INTERNAL_CALL_TRS", VEZER_ICALL(Matrix4x4_INTERNAL_CALL_TRS)},
    {"VezerEngine.Matrix4x4::INTERNAL_CALL_Ortho", VEZER_ICALL(Matrix4x4_INTERNAL_CALL_Ortho)},
    {"VezerEngine.Matrix4x4::INTERNAL_CALL_Perspective", VEZER_ICALL(Matrix4x4_INTERNAL_CALL_Perspective)},
};
} // namespace

const InternalCallTable kMatrix4x4InternalCalls = kMatrix4x4CallEntries;
