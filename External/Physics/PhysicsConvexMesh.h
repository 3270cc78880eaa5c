#pragma once

// A cooked convex mesh of our physics kit: the hull's corners and its outward-wound triangles,
// with their planes, bounds and mass properties. Shared by every shape made on it; made and
// released through the kit's cooking (PhysicsCooking). Queries may read it from any thread.

#include <cstdint>
#include <vector>

#include "External/Physics/PhysicsMeshGeometry.h"

class PhysicsConvexMesh
{
public:
    // Every index is below the vertex count.
    PhysicsConvexMesh(std::vector<Vector3f> vertices, std::vector<uint32_t> indices);

    const std::vector<Vector3f>& GetVertices() const { return m_Vertices; }
    const std::vector<uint32_t>& GetIndices() const { return m_Indices; }
    uint32_t GetTriangleCount() const { return uint32_t(m_Indices.size() / 3); }
    const PhysicsBounds& GetBounds() const { return m_Bounds; }
    const PhysicsMassInfo& GetMassInfo() const { return m_MassInfo; }

    // In the mesh's space, unit direction: where the ray enters the hull (the hull triangle as
    // face index); a ray starting inside answers distance 0 with the normal against the direction.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, PhysicsRaycastHit& hit) const;
    bool Contains(const Vector3f& point) const;
    bool OverlapsSphere(const Vector3f& centre, float radius) const;

private:
    std::vector<Vector3f> m_Vertices;
    std::vector<uint32_t> m_Indices;
    std::vector<Vector3f> m_Normals; // per triangle, outward
    std::vector<float> m_Offsets;    // per triangle: dot(normal, corner)
    PhysicsBounds m_Bounds;
    PhysicsMassInfo m_MassInfo;
};
