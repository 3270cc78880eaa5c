/*
 * Answers geometric queries on triangles, vertex lists and boxes with functions that keep no
 * state, so calls need no order. ComputeMeshMassInfo falls back on ComputeBounds when a surface
 * encloses no measurable volume; the other functions do not call one another. Results passed out
 * by reference may already be overwritten when the answer is false.
 */
#include "External/Physics/PhysicsMeshGeometry.h"

#include <algorithm>
#include <cmath>

// Moller-Trumbore: solves origin + t * direction = a + u * e1 + v * e2 by Cramer's rule, leaving
// as soon as u or v falls outside the triangle.
bool RayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& a, const Vector3f& b, const Vector3f& c, bool frontOnly,
                 float& t, float& u, float& v)
{
    const Vector3f e1 = b - a;
    const Vector3f e2 = c - a;
    const Vector3f p = Cross(direction, e2);
    const float determinant = Dot(e1, p);
    // The determinant is minus the dot product of the direction with e1 x e2, so it is positive
    // when the ray meets the counter-clockwise side. Near 0 the ray is parallel or the triangle
    // has no area, and the division below would blow up.
    if (frontOnly ? determinant < 1e-12f : std::fabs(determinant) < 1e-12f)
        return false;
    const float inverse = 1.0f / determinant;
    const Vector3f s = origin - a;
    u = Dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f)
        return false;
    const Vector3f q = Cross(s, e1);
    v = Dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    t = Dot(e2, q) * inverse;
    return t >= 0.0f;
}

// Tests the regions around the triangle in turn: corners a and b, edge ab, corner c, edges ac and
// bc, then the interior. Later tests rely on the earlier regions having been ruled out.
Vector3f ClosestPointOnTriangle(const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    const Vector3f ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    const Vector3f bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    // vc, vb and va are unnormalised barycentric weights; one at or below 0 puts the projection of
    // p on or beyond the edge opposite that corner.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));
    const Vector3f cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

PhysicsBounds ComputeBounds(const std::vector<Vector3f>& vertices)
{
    PhysicsBounds bounds;
    if (vertices.empty())
        return bounds;
    bounds.min = bounds.max = vertices[0];
    for (const Vector3f& p : vertices)
    {
        bounds.min = Min(bounds.min, p);
        bounds.max = Max(bounds.max, p);
    }
    return bounds;
}

// Rotates each half-extent as a vector and sums the absolute components. Half-extents (2, 1, 1)
// turned 45 degrees about z reach 1.414 + 0.707 = 2.121 along x and y, and 1 along z.
PhysicsBounds TransformBounds(const PhysicsBounds& local, const PhysicsPose& pose)
{
    const Vector3f centre = (local.min + local.max) * 0.5f;
    const Vector3f e = (local.max - local.min) * 0.5f;
    const Vector3f x = Abs(RotateVectorByQuat(pose.rotation, Vector3f(e.x, 0.0f, 0.0f)));
    const Vector3f y = Abs(RotateVectorByQuat(pose.rotation, Vector3f(0.0f, e.y, 0.0f)));
    const Vector3f z = Abs(RotateVectorByQuat(pose.rotation, Vector3f(0.0f, 0.0f, e.z)));
    const Vector3f worldCentre = TransformByPose(pose, centre);
    const Vector3f extents = x + y + z;
    PhysicsBounds bounds;
    bounds.min = worldCentre - extents;
    bounds.max = worldCentre + extents;
    return bounds;
}

PhysicsMassInfo ComputeMeshMassInfo(const std::vector<Vector3f>& vertices, const std::vector<uint32_t>& indices)
{
    // Signed tetrahedra from the origin to each triangle: volume, first and second moments.
    double volume = 0.0;
    double first[3] = {0.0, 0.0, 0.0};
    double second[3][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const Vector3f& a = vertices[indices[i]];
        const Vector3f& b = vertices[indices[i + 1]];
        const Vector3f& c = vertices[indices[i + 2]];
        // The sign follows the winding, so on a closed surface the parts of tetrahedra outside the
        // body cancel and the origin may lie anywhere.
        const double v = double(Dot(a, Cross(b, c))) / 6.0;
        volume += v;
        const float* pa = &a.x;
        const float* pb = &b.x;
        const float* pc = &c.x;
        for (int j = 0; j < 3; ++j)
        {
            // A tetrahedron's centroid is the mean of its corners; the fourth is the origin and
            // adds nothing.
            first[j] += v * (double(pa[j]) + pb[j] + pc[j]) / 4.0;
            for (int k = 0; k < 3; ++k)
                second[j][k] += v / 20.0 *
                                (2.0 * (double(pa[j]) * pa[k] + double(pb[j]) * pb[k] + double(pc[j]) * pc[k]) + double(pa[j]) * pb[k] +
                                 double(pa[k]) * pb[j] + double(pa[j]) * pc[k] + double(pa[k]) * pc[j] + double(pb[j]) * pc[k] +
                                 double(pb[k]) * pc[j]);
        }
    }
    PhysicsMassInfo info;
    const PhysicsBounds bounds = ComputeBounds(vertices);
    // Negated so that a NaN volume takes this branch as well.
    if (!(std::fabs(volume) > 1e-9))
    {
        // No volume: a box of the bounds.
        const Vector3f size = bounds.max - bounds.min;
        info.volume = size.x * size.y * size.z;
        info.centre = (bounds.min + bounds.max) * 0.5f;
        info.inertia[0][0] = (size.y * size.y + size.z * size.z) / 12.0f;
        info.inertia[1][1] = (size.x * size.x + size.z * size.z) / 12.0f;
        info.inertia[2][2] = (size.x * size.x + size.y * size.y) / 12.0f;
        return info;
    }
    // The moments carry the same sign as the volume, so all flip together.
    if (volume < 0.0)
    {
        // Inward winding: the same body.
        volume = -volume;
        for (int j = 0; j < 3; ++j)
        {
            first[j] = -first[j];
            for (int k = 0; k < 3; ++k)
                second[j][k] = -second[j][k];
        }
    }
    double centre[3];
    for (int j = 0; j < 3; ++j)
        centre[j] = first[j] / volume;
    // Covariance about the centre per unit mass, then the inertia tensor trace(C) I - C.
    double covariance[3][3];
    // Subtracting the centre's products shifts the moments from the origin to the centre of mass.
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            covariance[j][k] = second[j][k] / volume - centre[j] * centre[k];
    const double trace = covariance[0][0] + covariance[1][1] + covariance[2][2];
    info.volume = float(volume);
    info.centre = Vector3f(float(centre[0]), float(centre[1]), float(centre[2]));
    // For a unit cube each covariance is 1/12 and the trace 1/4, so the diagonal is 1/4 - 1/12 =
    // 1/6, as the box formula above gives.
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            info.inertia[j][k] = float((j == k ? trace : 0.0) - covariance[j][k]);
    return info;
}

// Slab test: intersects the ray's ranges between the three pairs of planes. From x = -5 along +x,
// a box from -1 to 1 with margin 0.5 gives 3.5 to 6.5. An origin inside keeps enter at 0.
bool ClipToBounds(const Vector3f& origin, const Vector3f& direction, float maxDistance, const PhysicsBounds& bounds, float margin, float& enter,
                  float& leave)
{
    enter = 0.0f;
    leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float o = (&origin.x)[axis], d = (&direction.x)[axis];
        const float low = (&bounds.min.x)[axis] - margin, high = (&bounds.max.x)[axis] + margin;
        // A ray parallel to the slab never crosses its planes, so only the origin's place counts
        // and the division is avoided.
        if (std::fabs(d) < 1e-20f)
        {
            if (o < low || o > high)
                return false;
            continue;
        }
        // A negative direction meets the high plane first, hence the swap.
        float t0 = (low - o) / d, t1 = (high - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}
