#pragma once

// The entry of the mesh stream-read fuzz target: the bytes are one mesh's data, read into a mesh
// made once, then awoken as a load awakes it (no device: nothing is uploaded). Whatever the read
// keeps must agree with itself: triangles, bounds and normals are taken over every index and
// vertex, and a raw mesh writes, reads and writes again to the same bytes. Nothing may crash or
// touch memory outside the mesh's own buffers.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace MeshFuzz
{
class Sink : public CacheWriterBase
{
public:
    bool FinishWriting(size_t totalSize) override
    {
        m_Total = totalSize;
        return true;
    }
    void AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override
    {
        if (m_Bytes.size() < (block + 1) * kBlock)
            m_Bytes.resize((block + 1) * kBlock);
        begin = m_Bytes.data() + block * kBlock;
        end = begin + kBlock;
    }
    void ReleaseBlock(size_t) override {}
    size_t BlockSize() const override { return kBlock; }
    const char* PathName() const override { return "mesh fuzz sink"; }
    size_t FileSize() const override { return m_Total; }
    std::vector<uint8_t> Contents() const { return std::vector<uint8_t>(m_Bytes.begin(), m_Bytes.begin() + long(m_Total)); }

private:
    static constexpr size_t kBlock = 256;
    std::vector<uint8_t> m_Bytes;
    size_t m_Total = 0;
};

inline void ReadInto(Mesh& mesh, const uint8_t* data, size_t size)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size > 0 ? size : 1]);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    uint8_t* blocks[] = {copy.get()};
    MemoryCacherReadBlocks source(blocks, size, size + 1);
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, size, 0);
    mesh.TransferRead(transfer);
    transfer.End();
}

inline std::vector<uint8_t> Write(Mesh& mesh)
{
    Sink sink;
    BinaryWriteTransfer transfer;
    transfer.Init(sink, 0);
    mesh.TransferWrite(transfer);
    transfer.End();
    return sink.Contents();
}

inline Mesh& Instance()
{
    StartObjectModelForTests();
    static Mesh* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    return *mesh;
}

inline int FuzzMeshRead(const uint8_t* data, size_t size)
{
    Mesh& mesh = Instance();
    ReadInto(mesh, data, size);
    mesh.AwakeAfterLoad(kDidLoadFromDisk);
    dynamic_array<int> triangles;
    MeshGetTriangles(mesh, triangles);
    for (int index : triangles)
        if (uint32_t(index) >= MeshGetVertexCount(mesh))
            std::abort();
    MeshRecalculateBounds(mesh);
    if (mesh.m_MeshCompression == 0)
    {
        const std::vector<uint8_t> written = Write(mesh);
        ReadInto(mesh, written.data(), written.size());
        if (Write(mesh) != written)
            std::abort();
    }
    MeshRecalculateNormals(mesh);
    return 0;
}
} // namespace MeshFuzz
