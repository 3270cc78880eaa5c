#pragma once

#include <cstdint>

#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Vector3.h"

template<class T> class dynamic_array;
struct Matrix4x4f;
struct MinMaxAABB;

// Camera frusta, their slices and the volumes that focus shadow maps. Frustum corners are 8
// points in the order of the unit cube corners (-1, -1, -1), (1, -1, -1), (1, 1, -1), (-1, 1, -1),
// (-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1): the first four on the near plane.

// The cube corners carried by the inverse view-projection matrix with the perspective divide; a
// corner whose w is not above 1e-7 in magnitude becomes (0, 0, 0).
void GetFrustumCorners(const Matrix4x4f& inverseViewProjection, Vector3f corners[8]);
// The part of the frustum between fractions a and b of the way from near to far: corner i and
// i + 4 become near + (far - near) x a and the same with b.
void GetFrustumSlice(const Vector3f corners[8], float a, float b, Vector3f slice[8]);
// A sphere around a slice, from its corners 0, 3, 5 and 7: the sphere on diagonal 5-7 when it holds
// corners 0 and 3, else the sphere on diagonal 0-3 when it holds 5 and 7, else the sphere through
// all four. When those four lie in one plane (no such sphere), the sphere around all 8 corners.
void FrustumSliceBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius);
// The sphere through four points, by the determinants of their coordinates in double precision.
// False, center and radius unchanged, when the points lie in one plane.
bool SphereThroughFourPoints(const Vector3f points[4], Vector3f& center, float& radius);

// Clips a polygon by a plane keeping the inner side. A polygon of fewer than 3 vertices yields
// nothing. Walking edge j -> j + 1: both inside emits the second vertex; leaving emits the crossing;
// entering emits the crossing then the second vertex. Every crossing is also appended to the cap
// (the new points on the plane). out takes up to 2 x count vertices and cap up to count; nothing
// is written beyond outCapacity or capCapacity (the polygon is cut short). True when a vertex was
// emitted.
bool ClipPolygonByPlane(const Vector3f* polygon, int count, const Plane& plane, Vector3f* out, int outCapacity, int& outCount,
                        Vector3f* cap, int capCapacity, int& capCount);
// Grows box by the polygons (counts[i] vertices each, one after another in points), each clipped by
// the plane, its kept vertices carried by the matrix with the perspective divide (w not above 1e-7
// in magnitude gives (0, 0, 0)); then x and y of the box are clamped to [-1, 1].
void CalcClippedProjectedBounds(const std::uint8_t* counts, int polygonCount, const Vector3f* points, const Plane& plane,
                                const Matrix4x4f& matrix, MinMaxAABB& box);
// The points spanning the possible shadow casters of a frustum inside the scene box: the frustum's
// faces clipped by the box, each kept vertex followed by the point where the ray from it towards
// the light (along -lightDirection) leaves the box. Replaces the contents of points.
void CalcShadowCasterVolumePoints(const Vector3f corners[8], const Vector3f& lightDirection, const MinMaxAABB& sceneBox,
                                  dynamic_array<Vector3f>& points);
