#pragma once

// A cooked triangle mesh of our physics kit: vertices and triangles (in the order they were cooked
// from, so a face index names the source's triangle), its bounds, mass properties and the
// rigid-body library's bounding-volume tree over it. Shared by every shape made on it; made and
// released through the kit's cooking (PhysicsCooking). Queries may read it from any thread.

#include <cstdint>
#include <vector>

#include "External/Physics/PhysicsMeshGeometry.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

class PhysicsTriangleMesh
{
public:
    // Every index is below the vertex count; flipped: each triangle's last two corners were
    // swapped when it was cooked.
    PhysicsTriangleMesh(std::vector<Vector3f> vertices, std::vector<uint32_t> indices, bool flipped);
    ~PhysicsTriangleMesh();
    PhysicsTriangleMesh(const PhysicsTriangleMesh&) = delete;
    PhysicsTriangleMesh& operator=(const PhysicsTriangleMesh&) = delete;

    const std::vector<Vector3f>& GetVertices() const { return m_Vertices; }
    const std::vector<uint32_t>& GetIndices() const { return m_Indices; }
    uint32_t GetTriangleCount() const { return uint32_t(m_Indices.size() / 3); }
    bool IsFlipped() const { return m_Flipped; }
    const PhysicsBounds& GetBounds() const { return m_Bounds; }
    const PhysicsMassInfo& GetMassInfo() const { return m_MassInfo; }

    // In the mesh's space, unit direction: the nearest triangle hit from either side, its face
    // index and barycentric coordinate in the source's corner order; the normal faces the ray.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, PhysicsRaycastHit& hit) const;
    bool OverlapsSphere(const Vector3f& centre, float radius) const;

    // Kit internals.
    btBvhTriangleMeshShape* GetBulletShape() const { return m_Shape; }

private:
    std::vector<Vector3f> m_Vertices;
    std::vector<uint32_t> m_Indices;
    bool m_Flipped;
    PhysicsBounds m_Bounds;
    PhysicsMassInfo m_MassInfo;
    btTriangleIndexVertexArray* m_Array = nullptr;
    btBvhTriangleMeshShape* m_Shape = nullptr;
};
