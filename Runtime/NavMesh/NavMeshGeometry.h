#pragma once

// The small geometric functions the navigation mesh, its queries and the crowd share. y is up;
// the functions ending in 2D work on the x/z plane. Polygons are convex, their vertices in the
// mesh's order (clockwise seen from above), single-precision throughout.

#include <cmath>

#include "Runtime/Math/Vector3.h"

// The largest float: the starting best distance of the searches, the fraction of a ray that ends
// inside a polygon.
constexpr float kNavFloatMax = 3.4028235e38f;

// The point of triangle (a, b, c) nearest to p, in 3-D.
void ClosestPointOnTriangle(Vector3f& closest, const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c);

// Clips segment p0-p1 against the polygon: true when they meet, with the segment parameters where
// it enters and leaves and the indices of those edges (-1 when the segment starts or ends inside).
bool IntersectSegmentWithPolygon2D(const Vector3f& p0, const Vector3f& p1, const Vector3f* vertices, int count, float& tmin, float& tmax,
                                   int& enteringEdge, int& leavingEdge);

// The squared distance from the point to segment p-q and the segment parameter of the nearest point.
inline float DistancePointSegmentSquared2D(const Vector3f& point, const Vector3f& p, const Vector3f& q, float& t)
{
    const float pqx = q.x - p.x, pqz = q.z - p.z;
    float dx = point.x - p.x, dz = point.z - p.z;
    const float d = pqx * pqx + pqz * pqz;
    t = 0.0f;
    if (d > 0.0f)
    {
        // A projection before the start or past the end clamps without the division: the quotient
        // is at most zero exactly when the numerator is, and at least one when it is at least d.
        const float along = pqx * dx + pqz * dz;
        t = along <= 0.0f ? 0.0f : (along >= d ? 1.0f : along / d);
        dx = p.x + t * pqx - point.x;
        dz = p.z + t * pqz - point.z;
    }
    return dx * dx + dz * dz;
}

// The height of the triangle at the point when the point lies over it (barycentric slack 0.0001).
inline bool HeightOnTriangle(const Vector3f& point, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& height)
{
    const float ex = b.x - a.x, ez = b.z - a.z;
    const float fx = c.x - a.x, fz = c.z - a.z;
    const float wx = point.x - a.x, wz = point.z - a.z;
    const float ee = ex * ex + ez * ez, ef = ex * fx + ez * fz, ff = fx * fx + fz * fz;
    const float ew = ex * wx + ez * wz, fw = fx * wx + fz * wz;
    const float denominator = ee * ff - ef * ef;
    const float uNumerator = ee * fw - ef * ew, vNumerator = ff * ew - ef * fw;
    const float slack = 0.0001f;
    // A point clearly beyond edge a-b or a-c (a quotient below twice the slack's negative, which
    // rounding cannot bring up to the slack) is out without the divisions; near the slack, and for
    // a denominator too small for that bound, the quotients decide.
    const float clearlyOut = -2.0f * slack * denominator;
    if (denominator > 1e-30f && (uNumerator < clearlyOut || vNumerator < clearlyOut))
        return false;
    const float u = uNumerator / denominator;
    const float v = vNumerator / denominator;
    if (u >= -slack && v >= -slack && u + v <= 1.0f + slack)
    {
        height = a.y + u * (c.y - a.y) + v * (b.y - a.y);
        return true;
    }
    return false;
}

// A point on an edge counts as inside.
bool PointInConvexPolygon2D(const Vector3f& point, const Vector3f* vertices, int count);

// Per edge j (from vertex j to the next) the squared distance to the point and the parameter of the
// nearest point; the result is true when the point lies inside (even-odd test).
inline bool DistancePointToPolygonEdges(const Vector3f& point, const Vector3f* vertices, int count, float* distances, float* parameters)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const Vector3f& vi = vertices[i];
        const Vector3f& vj = vertices[j];
        if (((vi.z > point.z) != (vj.z > point.z)) && (point.x < (vj.x - vi.x) * (point.z - vi.z) / (vj.z - vi.z) + vi.x))
            inside = !inside;
        distances[j] = DistancePointSegmentSquared2D(point, vj, vi, parameters[j]);
    }
    return inside;
}

// Separating-axis test with a margin of 0.0001: polygons that only share an edge do not overlap.
bool PolygonsOverlap2D(const Vector3f* a, int countA, const Vector3f* b, int countB);

// The range of the x/z dot products of the vertices with the axis (its x and z).
void ProjectPolygonOnAxis(const Vector3f& axis, const Vector3f* vertices, int count, float& minimum, float& maximum);

// The vertex after vertex i (below count) of a polygon, wrapping to the first: the remainder's
// division costs more than the rest of a short edge walk.
inline int NextVertexIndex(int i, int count) { return i + 1 < count ? i + 1 : 0; }

inline float DistanceSquared(const Vector3f& a, const Vector3f& b) { return SqrMagnitude(a - b); }
inline float Length2D(const Vector3f& v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}
inline float DistanceSquared2D(const Vector3f& a, const Vector3f& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return dx * dx + dz * dz;
}
// The signed x/z area of triangle (a, b, c), doubled; positive when c lies to the left of a-b seen
// from above with the mesh's winding.
inline float TriangleArea2D(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return (c.x - a.x) * (b.z - a.z) - (b.x - a.x) * (c.z - a.z);
}
