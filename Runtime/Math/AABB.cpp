/*
 * Tests a centre-and-extent box against points and rays, one axis at a time. The point functions
 * compare the offset from the centre with the extent; the ray function narrows one distance
 * interval over the three axes.
 */
#include "Runtime/Math/AABB.h"

#include <limits>

#include "Runtime/Math/Ray.h"

bool BoundsContains(const AABB& bounds, const Vector3f& p)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (p[axis] < bounds.m_Center[axis] - bounds.m_Extent[axis])
            return false;
        if (p[axis] > bounds.m_Center[axis] + bounds.m_Extent[axis])
            return false;
    }
    return true;
}

float SqrDistancePointAABB(const Vector3f& p, const AABB& bounds)
{
    const Vector3f d = p - bounds.m_Center;
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float extent = bounds.m_Extent[axis];
        if (d[axis] < -extent)
            sum += Sqr(d[axis] + extent);
        else if (d[axis] > extent)
            sum += Sqr(d[axis] - extent);
    }
    return sum;
}

bool BoundsIntersectRay(const Ray& ray, const AABB& bounds, float& entry, float& exit)
{
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    const Vector3f d = bounds.m_Center - ray.m_Origin;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A negative direction component swaps the order of the two faces, hence the sorting into
        // nearT and farT below.
        const float inv = 1.0f / ray.m_Direction[axis];
        const float t1 = (d[axis] - bounds.m_Extent[axis]) * inv;
        const float t2 = (d[axis] + bounds.m_Extent[axis]) * inv;
        const float nearT = t2 < t1 ? t2 : t1;
        const float farT = t2 < t1 ? t1 : t2;
        if (farT < tmax)
            tmax = farT;
        if (nearT > tmin)
            tmin = nearT;
        // A negative tmax means the box lies behind the origin. Both outputs keep their old values
        // on this return.
        if (tmin > tmax || tmax < 0.0f)
            return false;
    }
    entry = tmin;
    exit = tmax;
    return true;
}
