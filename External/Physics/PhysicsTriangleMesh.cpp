/*
 * Wraps an indexed triangle mesh in a Bullet bounding-volume tree and answers ray and sphere
 * queries in the mesh's own space. The constructor takes over the two buffers, derives bounds and
 * mass properties from them, then builds the tree over the same memory. In each query the tree
 * only proposes candidate triangles; a callback object runs its own test on them and holds the
 * outcome, which the query reads back afterwards.
 */
#include "External/Physics/PhysicsTriangleMesh.h"

#include "External/Physics/PhysicsAllocator.h"
#include "External/Physics/PhysicsBulletConversion.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace
{

class NearestTriangle : public btTriangleRaycastCallback
{
public:
    NearestTriangle(const PhysicsTriangleMesh& mesh, const Vector3f& origin, const Vector3f& direction, float maxDistance, const btVector3& from,
                    const btVector3& to)
        : btTriangleRaycastCallback(from, to), m_Mesh(mesh), m_Origin(origin), m_Direction(direction), m_Reach(maxDistance)
    {
    }
    // Bullet's reported fraction belongs to the clipped ray, so the triangle is tested again with
    // the caller's ray to get a distance from the true origin. Returning hitFraction shortens
    // Bullet's search, so later triangles are reported only if nearer.
    btScalar reportHit(const btVector3&, btScalar hitFraction, int, int triangleIndex) override
    {
        const std::vector<Vector3f>& vertices = m_Mesh.GetVertices();
        const uint32_t* corners = m_Mesh.GetIndices().data() + 3 * size_t(triangleIndex);
        float t, u, v;
        if (!RayTriangle(m_Origin, m_Direction, vertices[corners[0]], vertices[corners[1]], vertices[corners[2]], false, t, u, v) || t > m_Reach ||
            (found && t >= hit.distance))
            return hitFraction;
        found = true;
        hit.distance = t;
        hit.faceID = uint32_t(triangleIndex);
        // A flipped mesh stores corners a, c, b, so the two weights trade places to match the
        // source order: a computed u = 0.2, v = 0.5 is reported as u = 0.5, v = 0.2.
        hit.u = m_Mesh.IsFlipped() ? v : u;
        hit.v = m_Mesh.IsFlipped() ? u : v;
        const Vector3f& a = vertices[corners[0]];
        Vector3f normal = NormalizeSafe(Cross(vertices[corners[1]] - a, vertices[corners[2]] - a));
        if (Dot(normal, m_Direction) > 0.0f)
            normal = -normal;
        hit.worldNormal = normal;
        hit.worldImpact = m_Origin + m_Direction * t;
        return hitFraction;
    }

    bool found = false;
    PhysicsRaycastHit hit;

private:
    const PhysicsTriangleMesh& m_Mesh;
    Vector3f m_Origin;
    Vector3f m_Direction;
    float m_Reach;
};

class SphereTouch : public btTriangleCallback
{
public:
    SphereTouch(const Vector3f& centre, float radius) : m_Centre(centre), m_Reach(radius * radius) {}
    void processTriangle(btVector3* triangle, int, int) override
    {
        // Bullet keeps calling for the remaining candidates after a touch, so they are skipped
        // here.
        if (touched)
            return;
        const Vector3f nearest = ClosestPointOnTriangle(m_Centre, FromBullet(triangle[0]), FromBullet(triangle[1]), FromBullet(triangle[2]));
        touched = SqrMagnitude(nearest - m_Centre) <= m_Reach;
    }
    bool touched = false;

private:
    Vector3f m_Centre;
    // Squared radius, unlike the plain distance in NearestTriangle: radius 2 is stored as 4, and a
    // point exactly 2 away still touches.
    float m_Reach;
};
} // namespace

PhysicsTriangleMesh::PhysicsTriangleMesh(std::vector<Vector3f> vertices, std::vector<uint32_t> indices, bool flipped)
    : m_Vertices(std::move(vertices)), m_Indices(std::move(indices)), m_Flipped(flipped)
{
    PhysicsAllocator::Install();
    m_Bounds = ComputeBounds(m_Vertices);
    m_MassInfo = ComputeMeshMassInfo(m_Vertices, m_Indices);
    btIndexedMesh part;
    part.m_numTriangles = int(GetTriangleCount());
    // Bullet keeps these raw pointers without copying, so neither vector may be resized or
    // reassigned while the shape exists.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_Indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = int(m_Vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_Vertices.data());
    part.m_vertexStride = sizeof(Vector3f);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    m_Array = new btTriangleIndexVertexArray();
    m_Array->addIndexedMesh(part, PHY_INTEGER);
    m_Shape = new btBvhTriangleMeshShape(m_Array, true);
}

PhysicsTriangleMesh::~PhysicsTriangleMesh()
{
    // The shape refers to the array but does not own it, so both are deleted, the user first.
    delete m_Shape;
    delete m_Array;
}

bool PhysicsTriangleMesh::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, PhysicsRaycastHit& hit) const
{
    float enter, leave;
    // Clipping gives Bullet finite end points near the mesh even when maxDistance is the largest
    // float.
    if (!ClipToBounds(origin, direction, maxDistance, m_Bounds, 1e-3f, enter, leave))
        return false;
    const btVector3 from = ToBullet(origin + direction * enter);
    const btVector3 to = ToBullet(origin + direction * leave);
    NearestTriangle nearest(*this, origin, direction, maxDistance, from, to);
    m_Shape->performRaycast(&nearest, from, to);
    if (!nearest.found)
        return false;
    // Written only on a hit, so a miss leaves the caller's record alone; its shape is null here.
    hit = nearest.hit;
    return true;
}

bool PhysicsTriangleMesh::OverlapsSphere(const Vector3f& centre, float radius) const
{
    SphereTouch touch(centre, radius);
    const Vector3f r(radius, radius, radius);
    m_Shape->processAllTriangles(&touch, ToBullet(centre - r), ToBullet(centre + r));
    return touch.touched;
}
