#pragma once

#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Ray.h"

struct Matrix4x4f;
struct Quaternionf;

// Small geometric tests shared by rendering, culling, shadows, physics and the scripting API, in
// single precision. Planes: a point p is inside when Dot (normal, p) + distance >= 0. Point
// containment, the point-to-box distance and the ray slab test are BoundsContains,
// SqrDistancePointAABB and BoundsIntersectRay of the box itself.

// The point of the box nearest p and its squared distance; a point inside (faces included)
// returns itself and 0.
Vector3f ClosestPointOnAABB(const Vector3f& p, const AABB& box, float& sqrDistance);
// On all three axes |c1 - c2| <= e1 + e2: touching boxes overlap.
bool BoundsOverlap(const AABB& a, const AABB& b);
// On all three axes |c1 - c2| < e1 + e2: touching boxes do not overlap.
bool BoundsOverlapStrict(const AABB& a, const AABB& b);
// The squared distance from the centre to the box is below radius squared.
bool BoundsTouchSphere(const AABB& box, const Vector3f& center, float radius);
// Corner k takes +extent on x for bit 0 of k, on y for bit 1, on z for bit 2, else -extent.
void GetAABBCorners(const AABB& box, Vector3f corners[8]);
// The box grown to contain p.
void GrowBoundsToPoint(AABB& box, const Vector3f& p);

// Centre carried by the matrix (with its translation); extent[i] = |m(i,0) e.x| + |m(i,1) e.y| +
// |m(i,2) e.z|.
AABB TransformBoundsAffine(const AABB& box, const Matrix4x4f& m);
// The box around the 8 corners carried by the matrix's affine part.
AABB TransformBoundsByCorners(const AABB& box, const Matrix4x4f& m);
// Centre R c + position, extent |R| e, R the rotation of q.
AABB TransformAABBByPositionRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation);
// Centre R^-1 (c - position), extent |R^-1| e, R^-1 from the conjugate of q.
AABB InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation);

// False as soon as the box lies wholly outside one plane (Dot (n, c) + d + |n.x| e.x + |n.y| e.y +
// |n.z| e.z < 0), else true.
bool BoundsInsidePlanes(const AABB& box, const Plane* planes, int count);
inline bool BoundsInsideFrustum(const AABB& box, const Plane planes[6]) { return BoundsInsidePlanes(box, planes, 6); }
// Writes the index of every box that BoundsInsidePlanes keeps to inside, in order, and answers their
// count. Every plane of every box is tested: over many boxes whose answers do not repeat, the loop
// takes no branch that depends on a box (inside holds boxCount ints).
int CollectBoundsInsidePlanes(const AABB* boxes, int boxCount, const Plane* planes, int planeCount, int* inside);
// The same, testing plane i only when bit i of mask is set, for i while 2^i <= mask.
bool BoundsInsidePlanesMasked(const AABB& box, const Plane* planes, std::uint32_t mask);
// The script-facing test: all six planes of a frustum (mask 63), else planes 0 .. count - 1 (those
// beyond the 32nd are not tested).
bool GeometryUtilityTestPlanesAABB(const Plane* planes, int count, const AABB& box);
// False when Dot (n, c) + d + radius < 0 for some plane.
bool SphereInsidePlanes(const Vector3f& center, float radius, const Plane* planes, int count);
inline bool SphereInsideFrustum(const Vector3f& center, float radius, const Plane planes[6])
{
    return SphereInsidePlanes(center, radius, planes, 6);
}

// The slab test (BoundsIntersectRay): entry (negative when the origin is inside) and exit.
inline bool IntersectRayAABB(const Ray& ray, const AABB& box, float& entry, float& exit) { return BoundsIntersectRay(ray, box, entry, exit); }
// The slab test giving the entry distance only.
bool BoundsIntersectRay(const Ray& ray, const AABB& box, float& entry);
// The point where segment a-b crosses the plane: none when the segment is parallel to it (|Dot (n,
// b - a)| < 1e-6) or crosses it beyond its ends.
bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& point);
// Half the length of (b - a) x (c - a).
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);
