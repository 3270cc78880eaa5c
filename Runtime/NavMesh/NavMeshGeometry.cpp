/*
 * Answers nearest-point, clipping, containment and overlap questions on vertex arrays the caller
 * owns, keeping no state between calls. The nearest-point function sorts the point into a corner,
 * edge or face region of the triangle. Clipping and containment share one sign rule: walking from
 * vertex j to vertex i, a point is on the inner side when its cross product is not negative, so
 * both depend on the vertex order. The overlap test does not; it compares the ranges that
 * ProjectPolygonOnAxis yields.
 */
#include "Runtime/NavMesh/NavMeshGeometry.h"

#include <cmath>

void ClosestPointOnTriangle(Vector3f& closest, const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    const Vector3f ab = b - a, ac = c - a;
    const Vector3f ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
    {
        closest = a;
        return;
    }
    const Vector3f bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
    {
        closest = b;
        return;
    }
    // This test relies on the returns above: with corners a and b ruled out, vc at or below zero
    // and p projecting between them, edge a-b is nearest. d1 - d3 equals the squared length of ab,
    // which makes the quotient the parameter along the edge.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
    {
        closest = a + ab * (d1 / (d1 - d3));
        return;
    }
    const Vector3f cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
    {
        closest = c;
        return;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
    {
        closest = a + ac * (d2 / (d2 - d6));
        return;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    {
        closest = b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
        return;
    }
    // va, vb and vc weigh corners a, b and c. With a (0,0,0), b (4,0,0), c (0,0,4) and p (1,5,1)
    // they are 128, 64 and 64, so closest becomes (1,0,1).
    const float s = 1.0f / (va + vb + vc);
    closest = a + ab * (vb * s) + ac * (vc * s);
}

bool IntersectSegmentWithPolygon2D(const Vector3f& p0, const Vector3f& p1, const Vector3f* vertices, int count, float& tmin, float& tmax,
                                   int& enteringEdge, int& leavingEdge)
{
    tmin = 0.0f;
    tmax = 1.0f;
    enteringEdge = -1;
    leavingEdge = -1;
    const Vector3f dir = p1 - p0;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const Vector3f e = vertices[i] - vertices[j];
        const float n = e.z * (p0.x - vertices[j].x) - e.x * (p0.z - vertices[j].z);
        const float d = dir.z * e.x - dir.x * e.z;
        // A parallel edge sets no limit, it only rejects a p0 on its outer side. A zero-length
        // segment is parallel to every edge, which turns the loop into a containment test of p0.
        if (std::fabs(d) < 1e-8f)
        {
            if (n < 0.0f)
                return false;
            continue;
        }
        // The side value along the segment is n - t * d, so a negative d means crossing inwards.
        // For the x/z square (0,0), (0,2), (2,2), (2,0), segment (-1,1)-(3,1) enters edge 0 at -2
        // / -8 = 0.25 and leaves edge 2 at 6 / 8 = 0.75.
        const float t = n / d;
        if (d < 0.0f)
        {
            if (t > tmin)
            {
                tmin = t;
                enteringEdge = j;
                if (tmin > tmax)
                    return false;
            }
        }
        else if (t < tmax)
        {
            tmax = t;
            leavingEdge = j;
            if (tmax < tmin)
                return false;
        }
    }
    return true;
}

bool PointInConvexPolygon2D(const Vector3f& point, const Vector3f* vertices, int count)
{
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const Vector3f& vi = vertices[i];
        const Vector3f& vj = vertices[j];
        if ((vi.z - vj.z) * (point.x - vj.x) < (vi.x - vj.x) * (point.z - vj.z))
            return false;
    }
    return true;
}

void ProjectPolygonOnAxis(const Vector3f& axis, const Vector3f* vertices, int count, float& minimum, float& maximum)
{
    // The first vertex seeds the range, so count must be at least 1.
    minimum = maximum = axis.x * vertices[0].x + axis.z * vertices[0].z;
    for (int i = 1; i < count; ++i)
    {
        const float d = axis.x * vertices[i].x + axis.z * vertices[i].z;
        minimum = d < minimum ? d : minimum;
        maximum = d > maximum ? d : maximum;
    }
}

namespace
{
// True when an edge of `edges` separates the two polygons.
bool HasSeparatingAxis(const Vector3f* edges, int edgeCount, const Vector3f* a, int countA, const Vector3f* b, int countB)
{
    const float margin = 0.0001f;
    for (int i = 0, j = edgeCount - 1; i < edgeCount; j = i++)
    {
        // The axis keeps the edge's length, and the margin scales with it: for an edge of length 2
        // the projections double and 0.0001 stands for a distance of 0.00005.
        const Vector3f axis(edges[i].z - edges[j].z, 0.0f, -(edges[i].x - edges[j].x));
        float minA, maxA, minB, maxB;
        ProjectPolygonOnAxis(axis, a, countA, minA, maxA);
        ProjectPolygonOnAxis(axis, b, countB, minB, maxB);
        if (minA + margin > maxB || minB > maxA - margin)
            return true;
    }
    return false;
}
} // namespace

bool PolygonsOverlap2D(const Vector3f* a, int countA, const Vector3f* b, int countB)
{
    // Both edge lists are needed, since the only separating axis may come from either polygon.
    return !HasSeparatingAxis(a, countA, a, countA, b, countB) && !HasSeparatingAxis(b, countB, a, countA, b, countB);
}
