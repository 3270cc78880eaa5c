#include "Runtime/Geometry/Intersection.h"

#include <cmath>

bool BoundsInsidePlanes(const AABB& bounds, const Plane* planes, int planeCount)
{
    const Vector3f& c = bounds.m_Center;
    const Vector3f& e = bounds.m_Extent;
    for (int i = 0; i < planeCount; ++i)
    {
        const Vector3f& n = planes[i].m_Normal;
        const float distance = n.x * c.x + n.y * c.y + n.z * c.z + planes[i].m_Distance;
        const float radius = std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
        if (distance + radius < 0.0f)
            return false;
    }
    return true;
}

AABB TransformBoundsAffine(const AABB& bounds, const Matrix4x4f& m)
{
    const Vector3f& e = bounds.m_Extent;
    const Vector3f extent(std::fabs(m[0]) * e.x + std::fabs(m[4]) * e.y + std::fabs(m[8]) * e.z,
                          std::fabs(m[1]) * e.x + std::fabs(m[5]) * e.y + std::fabs(m[9]) * e.z,
                          std::fabs(m[2]) * e.x + std::fabs(m[6]) * e.y + std::fabs(m[10]) * e.z);
    return AABB(m.MultiplyPoint3(bounds.m_Center), extent);
}
