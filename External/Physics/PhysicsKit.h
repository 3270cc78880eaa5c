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

// The in-memory byte stream that cooking writes and mesh creation reads, with separate read and
// write positions. Made over bytes it reads in place (not owned), or with a buffer of its own of a
// given length (0 allowed), taken from the memory manager under label File with alignment 16. A
// store that does not fit strictly below the capacity grows the buffer by 4096 bytes, or by twice
// the store's size when that is larger. A read of more bytes than are left copies nothing and
// leaves the position; what is left ends at the bytes written once the stream has been written,
// else at the capacity. Reads of single values answer 0 when they fail. One thread at a time.
class PhysicsMemoryStream
{
public:
    explicit PhysicsMemoryStream(uint32_t length = 0);
    PhysicsMemoryStream(const void* data, uint32_t length);
    ~PhysicsMemoryStream();
    PhysicsMemoryStream(const PhysicsMemoryStream&) = delete;
    PhysicsMemoryStream& operator=(const PhysicsMemoryStream&) = delete;

    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadDword();
    float ReadFloat();
    double ReadDouble();
    // False (nothing copied, the position kept) when fewer than size bytes are left.
    bool ReadBuffer(void* buffer, uint32_t size);

    PhysicsMemoryStream& StoreByte(uint8_t value) { return StoreBuffer(&value, sizeof(value)); }
    PhysicsMemoryStream& StoreWord(uint16_t value) { return StoreBuffer(&value, sizeof(value)); }
    PhysicsMemoryStream& StoreDword(uint32_t value) { return StoreBuffer(&value, sizeof(value)); }
    PhysicsMemoryStream& StoreFloat(float value) { return StoreBuffer(&value, sizeof(value)); }
    PhysicsMemoryStream& StoreDouble(double value) { return StoreBuffer(&value, sizeof(value)); }
    PhysicsMemoryStream& StoreBuffer(const void* buffer, uint32_t size);

    const uint8_t* GetData() const { return m_Buffer; }
    uint32_t GetReadPosition() const { return m_ReadPosition; }
    uint32_t GetWritePosition() const { return m_WritePosition; }
    uint32_t GetCapacity() const { return m_Capacity; }
    // Bytes a read may still take.
    uint32_t GetBytesLeft() const;

private:
    bool m_OwnsBuffer = false;
    bool m_Written = false;
    uint32_t m_ReadPosition = 0;
    uint32_t m_WritePosition = 0;
    uint32_t m_Capacity = 0;
    uint8_t* m_Buffer = nullptr;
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
