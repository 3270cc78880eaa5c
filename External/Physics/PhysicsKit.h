#pragma once

// The narrow interface the engine sees of a physics kit: cooking a triangle or convex mesh from
// plain descriptors into a memory stream, making the kit's mesh from a cooked stream, and releasing
// it. The physics module installs its kit at start-up and removes it at shut-down; without a kit
// nothing is cooked and no mesh is made (the callers get null).

#include <cstddef>
#include <cstdint>
#include <vector>

enum PhysicsCookingFlags
{
    kCookingFlipNormals = 1,      // triangle meshes
    kCooking16BitIndices = 2,     // triangle meshes
    kCookingComputeConvexHull = 4, // convex meshes
};

// A triangle mesh to cook: points and triangles with their strides, flags, optional material
// indices, the height-field axis (255: not a height field) and extent, an optional pmap and the
// convex edge threshold.
struct PhysicsTriangleMeshDescription
{
    uint32_t vertexCount = 0;
    uint32_t triangleCount = 0;
    uint32_t pointStride = 0;
    uint32_t triangleStride = 0;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
    uint32_t materialIndexStride = 0;
    const void* materialIndices = nullptr;
    uint8_t heightFieldVerticalAxis = 255;
    float heightFieldVerticalExtent = 0.0f;
    const void* pmap = nullptr;
    float convexEdgeThreshold = 0.0f;
};

struct PhysicsConvexMeshDescription
{
    uint32_t vertexCount = 0;
    uint32_t triangleCount = 0;
    uint32_t pointStride = 0;
    uint32_t triangleStride = 0;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
};

// The in-memory stream cooking writes and mesh creation reads; made empty, destroyed by its maker.
class PhysicsMemoryStream
{
public:
    void Write(const void* data, size_t size);
    // False (nothing read) when fewer than size bytes are left.
    bool Read(void* data, size_t size);
    const std::vector<uint8_t>& GetBytes() const { return m_Bytes; }
    size_t GetReadPosition() const { return m_ReadPosition; }

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_ReadPosition = 0;
};

// The kit's meshes, known to the engine only by their address.
class PhysicsTriangleMesh;
class PhysicsConvexMesh;

class PhysicsKit
{
public:
    virtual ~PhysicsKit() = default;
    // True when cooked data were written.
    virtual bool CookTriangleMesh(const PhysicsTriangleMeshDescription& description, PhysicsMemoryStream& out) = 0;
    virtual bool CookConvexMesh(const PhysicsConvexMeshDescription& description, PhysicsMemoryStream& out) = 0;
    // Null when the stream holds no mesh the kit can make.
    virtual PhysicsTriangleMesh* CreateTriangleMesh(PhysicsMemoryStream& cooked) = 0;
    virtual PhysicsConvexMesh* CreateConvexMesh(PhysicsMemoryStream& cooked) = 0;
    virtual void ReleaseTriangleMesh(PhysicsTriangleMesh* mesh) = 0;
    virtual void ReleaseConvexMesh(PhysicsConvexMesh* mesh) = 0;
};

// The installed kit, or null. Main thread, except that the loading thread cooks through it while
// a level loads (the kit's cooking must be thread-safe).
PhysicsKit* GetPhysicsKit();
void SetPhysicsKit(PhysicsKit* kit);
