/*
 * Answers the box queries of managed bounds by forwarding to the engine's maths functions, with no
 * state and no null check on the pointers.
 */
#include "Runtime/ExportGenerated/BoundsBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Ray.h"

ManagedBoolean Bounds_INTERNAL_CALL_Internal_Contains(const AABB* bounds, const Vector3f* point)
{
    return BoundsContains(*bounds, *point);
}

float Bounds_INTERNAL_CALL_Internal_SqrDistance(const AABB* bounds, const Vector3f* point)
{
    // The maths function takes the point first, the reverse of the managed argument order.
    return SqrDistancePointAABB(*point, *bounds);
}

ManagedBoolean Bounds_INTERNAL_CALL_Internal_IntersectRay(const Ray* ray, const AABB* bounds, float* distance)
{
    // The query reports where the ray enters and where it leaves; only the entry is handed to the
    // script, and a miss stores 0 whatever the query left behind.
    float entry = 0.0f, exit = 0.0f;
    const bool hit = BoundsIntersectRay(*ray, *bounds, entry, exit);
    *distance = hit ? entry : 0.0f;
    return hit;
}

namespace
{
const InternalCallEntry kBoundsCallEntries[] = {
    // VezerEngine.Bounds
    {"VezerEngine.Bounds::INTERNAL_CALL_Internal_Contains", VEZER_ICALL(Bounds_INTERNAL_CALL_Internal_Contains)},
    {"VezerEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance", VEZER_ICALL(Bounds_INTERNAL_CALL_Internal_SqrDistance)},
    {"VezerEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay", VEZER_ICALL(Bounds_INTERNAL_CALL_Internal_IntersectRay)},
};
} // namespace

const InternalCallTable kBoundsInternalCalls = kBoundsCallEntries;
