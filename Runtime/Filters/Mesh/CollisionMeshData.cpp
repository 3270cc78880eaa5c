/*
 * Cooks a mesh's geometry into a memory stream and has the physics kit build its triangle or
 * convex mesh from that stream. The chain is fixed: ExtractCollisionData gathers and welds,
 * CookMeshIntoStream describes the result to the kit, and CreateFromStream reads the stream back.
 * CollisionMeshData runs the chain whole on a first request, or split in two, with
 * PrepareOnLoadingThread cooking the streams and AwakeAfterLoad turning them into meshes. The
 * stored meshes belong to the kit and go back to it through Release.
 */
#include "Runtime/Filters/Mesh/CollisionMeshData.h"

#include "External/Physics/PhysicsKit.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/TriangleStripifier.h"
#include "Runtime/Geometry/VertexWelding.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
template<class Version>
Version* CreateFromStream(PhysicsMemoryStream& stream);

template<>
PhysicsTriangleMesh* CreateFromStream<PhysicsTriangleMesh>(PhysicsMemoryStream& stream)
{
    PhysicsKit* kit = GetPhysicsKit();
    return kit != nullptr ? kit->CreateTriangleMesh(stream) : nullptr;
}

template<>
PhysicsConvexMesh* CreateFromStream<PhysicsConvexMesh>(PhysicsMemoryStream& stream)
{
    PhysicsKit* kit = GetPhysicsKit();
    return kit != nullptr ? kit->CreateConvexMesh(stream) : nullptr;
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}
} // namespace

CollisionMeshData::CollisionMeshData() = default;

CollisionMeshData::~CollisionMeshData() { Release(); }

PhysicsTriangleMesh* CollisionMeshData::GetSharedTriangleMesh(Mesh& mesh)
{
    // A failed cook leaves null here, so the next request extracts and cooks again. The cast from
    // void* is valid because passing false for convex makes CookCollisionMesh return a
    // PhysicsTriangleMesh.
    if (m_TriangleMesh == nullptr)
        m_TriangleMesh = static_cast<PhysicsTriangleMesh*>(CookCollisionMesh(mesh, false, Identity(), 0));
    return m_TriangleMesh;
}

PhysicsConvexMesh* CollisionMeshData::GetSharedConvexMesh(Mesh& mesh)
{
    if (m_ConvexMesh == nullptr)
        m_ConvexMesh = static_cast<PhysicsConvexMesh*>(CookCollisionMesh(mesh, true, Identity(), 0));
    return m_ConvexMesh;
}

void CollisionMeshData::MarkDirty()
{
    // Prepared streams count too, since they hold geometry cooked before the change. With nothing
    // cooked, the first request reads the changed mesh anyway.
    if (m_TriangleMesh != nullptr || m_ConvexMesh != nullptr || HasPreparedStreams())
        m_Dirty = true;
}

void CollisionMeshData::PrepareOnLoadingThread(Mesh& mesh)
{
    if ((mesh.m_MeshUsageFlags & kMeshBuildTriangleMesh) != 0)
    {
        auto stream = std::make_unique<PhysicsMemoryStream>();
        if (CookMeshIntoStream(mesh, false, Identity(), 0, *stream))
            m_TriangleStream = std::move(stream);
    }
    if ((mesh.m_MeshUsageFlags & kMeshBuildConvexMesh) != 0)
    {
        auto stream = std::make_unique<PhysicsMemoryStream>();
        if (CookMeshIntoStream(mesh, true, Identity(), 0, *stream))
            m_ConvexStream = std::move(stream);
    }
}

void CollisionMeshData::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // Taken before the streams are consumed below, so that versions still waiting in streams are
    // marked as well.
    const bool filled = m_TriangleMesh != nullptr || m_ConvexMesh != nullptr || HasPreparedStreams();
    if (filled && (mode & kDidLoadFromDisk) == 0)
        m_Dirty = true;
    if ((mode & kDidLoadThreaded) == 0)
        return;
    if (m_TriangleStream != nullptr)
    {
        // A mesh that already exists is kept. The stream is dropped either way, so after a failed
        // creation GetSharedTriangleMesh cooks on request.
        if (m_TriangleMesh == nullptr)
            m_TriangleMesh = CreateFromStream<PhysicsTriangleMesh>(*m_TriangleStream);
        m_TriangleStream.reset();
    }
    if (m_ConvexStream != nullptr)
    {
        if (m_ConvexMesh == nullptr)
            m_ConvexMesh = CreateFromStream<PhysicsConvexMesh>(*m_ConvexStream);
        m_ConvexStream.reset();
    }
}

void CollisionMeshData::Release()
{
    // Without a kit the pointers are just cleared. Clearing them also makes a second call, such as
    // the destructor's after an explicit Release, do nothing.
    PhysicsKit* kit = GetPhysicsKit();
    if (kit != nullptr && m_TriangleMesh != nullptr)
        kit->ReleaseTriangleMesh(m_TriangleMesh);
    if (kit != nullptr && m_ConvexMesh != nullptr)
        kit->ReleaseConvexMesh(m_ConvexMesh);
    m_TriangleMesh = nullptr;
    m_ConvexMesh = nullptr;
    m_TriangleStream.reset();
    m_ConvexStream.reset();
}

bool ExtractCollisionData(Mesh& mesh, dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& triangles,
                          dynamic_array<uint16_t>& remap)
{
    const uint32_t vertexCount = MeshGetVertexCount(mesh);
    if (vertexCount == 0)
        return false;
    if (mesh.m_VertexData.GetDataPtr() == nullptr)
    {
        ErrorStringObject("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible",
                          mesh.GetInstanceID());
        return false;
    }
    positions.resize_initialized(vertexCount, Vector3f(0, 0, 0));
    MeshGetVertices(mesh, positions.data());
    triangles.clear();
    // All submeshes go into one list, so one of another topology fails the whole extraction, and
    // the output arrays then hold partial data that callers must not use.
    for (uint32_t s = 0; s < MeshGetSubMeshCount(mesh); ++s)
    {
        const SubMesh& submesh = mesh.m_SubMeshes[s];
        const uint16_t* indices = MeshGetSubMeshIndexPointer(mesh, s);
        if (submesh.topology == kPrimitiveTriangles)
        {
            for (uint32_t i = 0; i < submesh.indexCount; ++i)
                triangles.push_back(indices[i]);
        }
        else if (submesh.topology == kPrimitiveTriangleStrip)
        {
            const uint32_t count = CountStripTriangles(indices, submesh.indexCount);
            // The old end is noted before the list grows, and data() is read after, since growing
            // may move the storage. A strip of 2 triangles after 6 indices gives at = 6 and a size
            // of 12.
            const size_t at = triangles.size();
            triangles.resize_initialized(at + size_t(count) * 3, 0);
            StripToTriangles(indices, submesh.indexCount, triangles.data() + at);
        }
        else
        {
            ErrorString("Failed to extract collision data: non-triangle mesh.");
            return false;
        }
    }
    // Has to come last, because the indices gathered above number the source vertices of all
    // submeshes.
    WeldVertices(positions, triangles, remap);
    return true;
}

bool CookMeshIntoStream(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformType, PhysicsMemoryStream& stream)
{
    dynamic_array<Vector3f> positions(kMemGeometryTemp);
    dynamic_array<uint16_t> triangles(kMemGeometryTemp);
    dynamic_array<uint16_t> remap(kMemGeometryTemp);
    if (!ExtractCollisionData(mesh, positions, triangles, remap))
        return false;
    // Applied after welding, so vertices are merged by their unscaled positions whatever the
    // transform.
    if (transformType != 0)
        for (Vector3f& p : positions)
            p = matrix.MultiplyVector3(p);
    // The kit takes no mesh of a single triangle: it gets that triangle twice.
    if (triangles.size() == 3)
    {
        // Copied out first, since push_back may move the array that the indices are read from.
        // Indices 0, 1, 2 become 0, 1, 2, 0, 1, 2, a triangleCount of 2.
        const uint16_t first[3] = {triangles[0], triangles[1], triangles[2]};
        for (uint16_t index : first)
            triangles.push_back(index);
    }
    PhysicsKit* kit = GetPhysicsKit();
    if (kit == nullptr)
        return false;
    if (convex)
    {
        PhysicsConvexMeshDescription description;
        description.vertexCount = uint32_t(positions.size());
        description.pointStride = sizeof(Vector3f);
        description.points = positions.data();
        description.flags = kCookingComputeConvexHull;
        return kit->CookConvexMesh(description, stream);
    }
    PhysicsTriangleMeshDescription description;
    description.vertexCount = uint32_t(positions.size());
    description.triangleCount = uint32_t(triangles.size() / 3);
    description.pointStride = sizeof(Vector3f);
    description.triangleStride = 3 * sizeof(uint16_t);
    description.points = positions.data();
    description.triangles = triangles.data();
    // An odd number of negative scales mirrors the mesh and reverses its winding, so the normals
    // have to be flipped.
    description.flags = kCooking16BitIndices | ((transformType & kOddNegativeScaleTransform) != 0 ? kCookingFlipNormals : 0);
    description.convexEdgeThreshold = kCollisionConvexEdgeThreshold;
    return kit->CookTriangleMesh(description, stream);
}

void* CookCollisionMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformType)
{
    // Checked before the extraction, so that without a kit no geometry is read and no extraction
    // error is logged.
    if (GetPhysicsKit() == nullptr)
        return nullptr;
    PhysicsMemoryStream stream;
    if (!CookMeshIntoStream(mesh, convex, matrix, transformType, stream))
        return nullptr;
    if (convex)
        return CreateFromStream<PhysicsConvexMesh>(stream);
    return CreateFromStream<PhysicsTriangleMesh>(stream);
}
