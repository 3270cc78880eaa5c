#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct AABB;
struct Ray;
struct Vector3f;

// The native side of VezerEngine.Bounds: the box queries of the engine's maths, every value by
// pointer (Bounds has the layout of AABB, Ray of Ray).
ManagedBoolean Bounds_INTERNAL_CALL_Internal_Contains(const AABB* bounds, const Vector3f* point);
float Bounds_INTERNAL_CALL_Internal_SqrDistance(const AABB* bounds, const Vector3f* point);
// distance: the entry distance when the ray meets the box (negative from inside), else 0.
ManagedBoolean Bounds_INTERNAL_CALL_Internal_IntersectRay(const Ray* ray, const AABB* bounds, float* distance);
