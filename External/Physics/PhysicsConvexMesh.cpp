/*
 * Derives a plane for each hull triangle once, then answers point, ray and sphere queries from
 * that data. The ray and sphere queries ask Contains first, because their triangle loops see just
 * the surface and would miss a start or centre deep inside. Queries change no member, so they can
 * share a mesh.
 */
#include "External/Physics/PhysicsConvexMesh.h"

#include <cmath>

PhysicsConvexMesh::PhysicsConvexMesh(std::vector<Vector3f> vertices, std::vector<uint32_t> indices)
    : m_Vertices(std::move(vertices)), m_Indices(std::move(indices))
{
    m_Bounds = ComputeBounds(m_Vertices);
    m_MassInfo = ComputeMeshMassInfo(m_Vertices, m_Indices);
    for (size_t i = 0; i + 2 < m_Indices.size(); i += 3)
    {
        const Vector3f& a = m_Vertices[m_Indices[i]];
        const Vector3f n = Cross(m_Vertices[m_Indices[i + 1]] - a, m_Vertices[m_Indices[i + 2]] - a);
        const float length = Magnitude(n);
        // A triangle without area gets a zero normal and offset 0; in Contains its test reads 0 >
        // 1e-6, so it excludes no point.
        const Vector3f normal = length > 0.0f ? n / length : Vector3f(0.0f, 0.0f, 0.0f);
        m_Normals.push_back(normal);
        m_Offsets.push_back(Dot(normal, a));
    }
}

bool PhysicsConvexMesh::Contains(const Vector3f& point) const
{
    // Without planes the loop below would accept every point.
    if (m_Normals.empty())
        return false;
    for (size_t i = 0; i < m_Normals.size(); ++i)
        if (Dot(m_Normals[i], point) > m_Offsets[i] + 1e-6f)
            return false;
    return true;
}

bool PhysicsConvexMesh::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, PhysicsRaycastHit& hit) const
{
    if (Contains(origin))
    {
        hit.distance = 0.0f;
        hit.worldImpact = origin;
        hit.worldNormal = -direction;
        hit.faceID = 0;
        hit.u = hit.v = 0.0f;
        return true;
    }
    bool found = false;
    for (uint32_t i = 0; i < GetTriangleCount(); ++i)
    {
        float t, u, v;
        // hit.distance is compared once found is set, so the caller may pass an unfilled hit; of
        // equal distances the lower triangle index stays.
        if (!RayTriangle(origin, direction, m_Vertices[m_Indices[3 * i]], m_Vertices[m_Indices[3 * i + 1]], m_Vertices[m_Indices[3 * i + 2]],
                         true, t, u, v) ||
            t > maxDistance || (found && t >= hit.distance))
            continue;
        found = true;
        hit.distance = t;
        hit.worldImpact = origin + direction * t;
        hit.worldNormal = m_Normals[i];
        hit.faceID = i;
        hit.u = u;
        hit.v = v;
    }
    return found;
}

bool PhysicsConvexMesh::OverlapsSphere(const Vector3f& centre, float radius) const
{
    if (Contains(centre))
        return true;
    const float reach = radius * radius;
    for (uint32_t i = 0; i < GetTriangleCount(); ++i)
    {
        const Vector3f nearest = ClosestPointOnTriangle(centre, m_Vertices[m_Indices[3 * i]], m_Vertices[m_Indices[3 * i + 1]],
                                                        m_Vertices[m_Indices[3 * i + 2]]);
        // Both sides are squared, and a sphere that just touches counts as overlapping.
        if (SqrMagnitude(nearest - centre) <= reach)
            return true;
    }
    return false;
}
