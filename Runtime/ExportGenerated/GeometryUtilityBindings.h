#pragma once

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.GeometryUtility: frustum planes into a script's array (six
// elements at least, else ArgumentException) and the plane-box test.
void GeometryUtility_INTERNAL_CALL_Internal_ExtractPlanes(MonoArray* planes, const Matrix4x4f* worldToProjection);
ManagedBoolean GeometryUtility_INTERNAL_CALL_TestPlanesAABB(MonoArray* planes, const AABB* bounds);
