/*
 * Box, sphere, ray and plane tests, and the transforms that carry boxes between spaces. The
 * functions keep no state. Plane culling of boxes rests on OutsidePlane, whose sum
 * CollectBoundsInsidePlanes repeats four planes at a time with SSE. These culling tests are
 * conservative: a box or sphere is rejected only when it lies wholly outside a single plane, so
 * one near a frustum's corner can be kept without touching the frustum.
 */
#include "Runtime/Geometry/Intersection.h"

#include <cmath>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

Vector3f ClosestPointOnAABB(const Vector3f& p, const AABB& box, float& sqrDistance)
{
    const Vector3f lo = box.GetMin();
    const Vector3f hi = box.GetMax();
    Vector3f closest = p;
    sqrDistance = 0.0f;
    // Each axis is clamped alone, and just the clamped ones add distance. For a box 0 to 1 on
    // every axis and p (3, 0.5, -2), the result is (1, 0.5, 0) and 4 + 4 = 8.
    for (int axis = 0; axis < 3; ++axis)
    {
        if (p[axis] < lo[axis])
            closest[axis] = lo[axis];
        else if (p[axis] > hi[axis])
            closest[axis] = hi[axis];
        else
            continue;
        const float d = p[axis] - closest[axis];
        sqrDistance += d * d;
    }
    return closest;
}

bool BoundsOverlap(const AABB& a, const AABB& b)
{
    // The negated comparison makes a NaN centre or extent answer no overlap.
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(a.m_Center[axis] - b.m_Center[axis]) <= a.m_Extent[axis] + b.m_Extent[axis]))
            return false;
    return true;
}

bool BoundsOverlapStrict(const AABB& a, const AABB& b)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(a.m_Center[axis] - b.m_Center[axis]) < a.m_Extent[axis] + b.m_Extent[axis]))
            return false;
    return true;
}

bool BoundsTouchSphere(const AABB& box, const Vector3f& center, float radius)
{
    // Strict, so a sphere that merely grazes a face does not touch, and neither does one of radius
    // 0.
    return SqrDistancePointAABB(center, box) < radius * radius;
}

void GetAABBCorners(const AABB& box, Vector3f corners[8])
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    // Corner 5, binary 101, is (+x, -y, +z). This order differs from GetMinMaxAABBCorners, which
    // walks around each face, so the two arrays are not interchangeable.
    for (int k = 0; k < 8; ++k)
        corners[k] = Vector3f(c.x + ((k & 1) ? e.x : -e.x), c.y + ((k & 2) ? e.y : -e.y), c.z + ((k & 4) ? e.z : -e.z));
}

void GrowBoundsToPoint(AABB& box, const Vector3f& p)
{
    MinMaxAABB grown(box);
    grown.Encapsulate(p);
    box = MinMaxToAABB(grown);
}

AABB TransformBoundsAffine(const AABB& box, const Matrix4x4f& m)
{
    // Absolute values add up the farthest reach along each output axis. A quarter turn about z
    // takes extent (1, 2, 3) to (2, 1, 3); other angles give a larger box that still encloses the
    // turned one.
    const Vector3f& e = box.m_Extent;
    Vector3f extent;
    for (int i = 0; i < 3; ++i)
        extent[i] = std::fabs(m.Get(i, 0) * e.x) + std::fabs(m.Get(i, 1) * e.y) + std::fabs(m.Get(i, 2) * e.z);
    return AABB(m.MultiplyPoint3(box.m_Center), extent);
}

AABB TransformBoundsByCorners(const AABB& box, const Matrix4x4f& m)
{
    Vector3f corners[8];
    GetAABBCorners(box, corners);
    // Starts empty, so the first corner sets both ends. For an affine matrix this agrees with
    // TransformBoundsAffine up to rounding.
    MinMaxAABB result;
    for (const Vector3f& corner : corners)
        result.Encapsulate(m.MultiplyPoint3(corner));
    return MinMaxToAABB(result);
}

namespace
{
// |R| e: the extent of a box after the 3x3 R.
Vector3f AbsTransformExtent(const Matrix3x3f& r, const Vector3f& e)
{
    Vector3f extent;
    for (int i = 0; i < 3; ++i)
        extent[i] = std::fabs(r.Get(i, 0)) * e.x + std::fabs(r.Get(i, 1)) * e.y + std::fabs(r.Get(i, 2)) * e.z;
    return extent;
}
} // namespace

AABB TransformAABBByPositionRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation)
{
    Matrix3x3f r;
    QuaternionToMatrix3x3(rotation, r);
    return AABB(r.MultiplyVector3(box.m_Center) + position, AbsTransformExtent(r, box.m_Extent));
}

AABB InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation)
{
    // The conjugate equals the inverse only for a unit quaternion, so rotation must be normalized.
    // The position is subtracted before rotating, undoing TransformAABBByPositionRotation in
    // reverse order; the extent may still grow on the way there and back.
    Matrix3x3f r;
    QuaternionToMatrix3x3(Conjugate(rotation), r);
    return AABB(r.MultiplyVector3(box.m_Center - position), AbsTransformExtent(r, box.m_Extent));
}

namespace
{
inline bool OutsidePlane(const AABB& box, const Plane& plane)
{
    // Measures the box corner farthest along the normal. With normal (1,0,0), distance 0 and
    // centre x = -3, extent 2 gives -1 and the box is outside, while extent 4 gives 1 and it is
    // kept. Only the sign matters, so the normal need not be of unit length.
    const Vector3f& n = plane.m_Normal;
    const Vector3f& e = box.m_Extent;
    return Dot(n, box.m_Center) + plane.m_Distance + std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z < 0.0f;
}
} // namespace

bool BoundsInsidePlanes(const AABB& box, const Plane* planes, int count)
{
    for (int i = 0; i < count; ++i)
        if (OutsidePlane(box, planes[i]))
            return false;
    return true;
}

int CollectBoundsInsidePlanes(const AABB* boxes, int boxCount, const Plane* planes, int planeCount, int* inside)
{
    int count = 0;
#if defined(__SSE__)
    // Up to eight planes, four to a register, each lane summed in OutsidePlane's order so that the
    // answers are the same bits. Unused lanes hold a zero plane, which no box lies outside.
    if (planeCount <= 8)
    {
        // One row per term and one column per plane, so each row loads as two registers.
        // _mm_load_ps requires the 16-byte alignment.
        alignas(16) float terms[7][8] = {};
        for (int i = 0; i < planeCount; ++i)
        {
            const Vector3f& n = planes[i].m_Normal;
            terms[0][i] = n.x;
            terms[1][i] = n.y;
            terms[2][i] = n.z;
            terms[3][i] = planes[i].m_Distance;
            terms[4][i] = std::fabs(n.x);
            terms[5][i] = std::fabs(n.y);
            terms[6][i] = std::fabs(n.z);
        }
        __m128 low[7], high[7];
        for (int t = 0; t < 7; ++t)
        {
            low[t] = _mm_load_ps(terms[t]);
            high[t] = _mm_load_ps(terms[t] + 4);
        }
        const __m128 zero = _mm_setzero_ps();
        for (int b = 0; b < boxCount; ++b)
        {
            const Vector3f& c = boxes[b].m_Center;
            const Vector3f& e = boxes[b].m_Extent;
            const __m128 cx = _mm_set1_ps(c.x), cy = _mm_set1_ps(c.y), cz = _mm_set1_ps(c.z);
            const __m128 ex = _mm_set1_ps(e.x), ey = _mm_set1_ps(e.y), ez = _mm_set1_ps(e.z);
            auto distance = [&](const __m128* k) {
                __m128 sum = _mm_add_ps(_mm_mul_ps(k[0], cx), _mm_mul_ps(k[1], cy));
                sum = _mm_add_ps(sum, _mm_mul_ps(k[2], cz));
                sum = _mm_add_ps(sum, k[3]);
                sum = _mm_add_ps(sum, _mm_mul_ps(k[4], ex));
                sum = _mm_add_ps(sum, _mm_mul_ps(k[5], ey));
                return _mm_add_ps(sum, _mm_mul_ps(k[6], ez));
            };
            const __m128 outside = _mm_or_ps(_mm_cmplt_ps(distance(low), zero), _mm_cmplt_ps(distance(high), zero));
            // The index is stored before the verdict, and count advances only for a kept box, so a
            // rejected index is overwritten by the next. If box 1 of 3 is rejected, the writes are
            // 0, 1, then 2 over the 1, and count ends at 2.
            inside[count] = b;
            count += _mm_movemask_ps(outside) == 0 ? 1 : 0;
        }
        return count;
    }
#endif
    // Handles more than eight planes, or builds without SSE; |= avoids an early exit.
    for (int b = 0; b < boxCount; ++b)
    {
        bool outside = false;
        for (int i = 0; i < planeCount; ++i)
            outside |= OutsidePlane(boxes[b], planes[i]);
        inside[count] = b;
        count += outside ? 0 : 1;
    }
    return count;
}

bool BoundsInsidePlanesMasked(const AABB& box, const Plane* planes, std::uint32_t mask)
{
    // Stops past the highest set bit, so planes need reach no further. Mask 5 tests planes 0 and 2
    // and ends at i = 3, as 8 > 5. The 64-bit shift keeps the comparison unsigned and wide enough
    // up to bit 31.
    for (int i = 0; i < 32 && (std::uint64_t(1) << i) <= mask; ++i)
        if ((mask & (1u << i)) != 0 && OutsidePlane(box, planes[i]))
            return false;
    return true;
}

bool GeometryUtilityTestPlanesAABB(const Plane* planes, int count, const AABB& box)
{
    std::uint32_t mask;
    if (count == 6)
        mask = 63;
    else if (count <= 0)
        mask = 0;
    else if (count >= 32)
        mask = 0xFFFFFFFFu;
    else
        mask = (1u << count) - 1;
    return BoundsInsidePlanesMasked(box, planes, mask);
}

bool SphereInsidePlanes(const Vector3f& center, float radius, const Plane* planes, int count)
{
    // The radius is added to the plane distance directly, so the normals must have unit length
    // here.
    for (int i = 0; i < count; ++i)
        if (planes[i].GetDistanceToPoint(center) + radius < 0.0f)
            return false;
    return true;
}

bool BoundsIntersectRay(const Ray& ray, const AABB& box, float& entry)
{
    float exit;
    return BoundsIntersectRay(ray, box, entry, exit);
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& point)
{
    const Vector3f ab = b - a;
    const float den = Dot(plane.m_Normal, ab);
    // The limit is absolute, so a very short segment also counts as parallel; ClipPolygonByPlane
    // supplies its own point in that case. On failure point is left unwritten.
    if (std::fabs(den) < 1e-6f)
        return false;
    // From x = -1 to x = 3 against the plane x = 0, den is 4 and t is 0.25, which gives x = 0.
    const float t = (-Dot(plane.m_Normal, a) - plane.m_Distance) / den;
    if (t < 0.0f || t > 1.0f)
        return false;
    point = a + ab * t;
    return true;
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c) { return Magnitude(Cross(b - a, c - a)) * 0.5f; }
