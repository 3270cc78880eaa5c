/*
 * Gives scripts access to native frustum plane extraction and the plane-box test. Both calls work
 * directly on the Plane elements of the script's managed array, through a pointer to element 0, so
 * the array length is looked at before that pointer is taken.
 */
#include "Runtime/ExportGenerated/GeometryUtilityBindings.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

void GeometryUtility_INTERNAL_CALL_Internal_ExtractPlanes(MonoArray* planes, const Matrix4x4f* worldToProjection)
{
    const int length = ManagedArrayLengthOrZero(planes);
    // A null array counts as length 0 and leaves here as well, before element 0 is addressed.
    if (length < kPlaneFrustumCount)
    {
        RaiseArgumentException("Planes array must be at least 6 in length, but is %d", length);
        return;
    }
    ExtractProjectionPlanes(*worldToProjection, ManagedArrayElement<Plane>(planes, 0));
}

ManagedBoolean GeometryUtility_INTERNAL_CALL_TestPlanesAABB(MonoArray* planes, const AABB* bounds)
{
    const int count = ManagedArrayLengthOrZero(planes);
    // An empty or null array has no element 0 to point at, so the test receives a null pointer
    // with a count of 0.
    return GeometryUtilityTestPlanesAABB(count > 0 ? ManagedArrayElement<Plane>(planes, 0) : nullptr, count, *bounds);
}

namespace
{
const InternalCallEntry kGeometryUtilityCallEntries[] = {
    // VezerEngine.GeometryUtility
    {"VezerEngine.GeometryUtility::INTERNAL_CALL_Internal_ExtractPlanes", VEZER_ICALL(GeometryUtility_INTERNAL_CALL_Internal_ExtractPlanes)},
    {"VezerEngine.GeometryUtility::INTERNAL_CALL_TestPlanesAABB", VEZER_ICALL(GeometryUtility_INTERNAL_CALL_TestPlanesAABB)},
};
} // namespace

const InternalCallTable kGeometryUtilityInternalCalls = kGeometryUtilityCallEntries;
