/*
 * Converts minimum and maximum corners to centre and extent, unites boxes and lists their corners.
 */
#include "Runtime/Geometry/MinMaxAABB.h"

// Check IsEmpty first: an empty box adds +infinity to -infinity and gets a NaN centre.
AABB MinMaxToAABB(const MinMaxAABB& box) { return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f); }

MinMaxAABB MinMaxAABBUnion(const MinMaxAABB& a, const MinMaxAABB& b)
{
    MinMaxAABB result = a.IsEmpty() ? MinMaxAABB() : a;
    if (!b.IsEmpty())
    {
        // Taking both corners of b accepts one whose minimum and maximum are swapped.
        result.m_Min = Min(Min(result.m_Min, b.m_Min), b.m_Max);
        result.m_Max = Max(Max(result.m_Max, b.m_Min), b.m_Max);
    }
    return result;
}

void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f corners[8])
{
    const Vector3f& lo = box.m_Min;
    const Vector3f& hi = box.m_Max;
    // The same order as the frustum corners.
    corners[0] = Vector3f(lo.x, lo.y, lo.z);
    corners[1] = Vector3f(hi.x, lo.y, lo.z);
    corners[2] = Vector3f(hi.x, hi.y, lo.z);
    corners[3] = Vector3f(lo.x, hi.y, lo.z);
    corners[4] = Vector3f(lo.x, lo.y, hi.z);
    corners[5] = Vector3f(hi.x, lo.y, hi.z);
    corners[6] = Vector3f(hi.x, hi.y, hi.z);
    corners[7] = Vector3f(lo.x, hi.y, hi.z);
}
