#pragma once

// The entry of the mesh stream-read fuzz target: the bytes are one mesh's data, read into a mesh
// made once, then awoken as a load awakes it (no device: nothing is uploaded). Whatever the read
// keeps must agree with itself: triangles, bounds and normals are taken over every index and
// vertex, and a raw mesh writes, reads and writes again to the same bytes. Nothing may crash or
// touch memory outside the mesh's own buffers.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Filters/Mesh/Mesh.h"

namespace MeshFuzz
{
inline Mesh& Instance()
{
    StartObjectModelForTests();
    static Mesh* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    return *mesh;
}

inline int FuzzMeshRead(const uint8_t* data, size_t size)
{
    Mesh& mesh = Instance();
    RecordTransferTest::ReadObjectFromBytes(data, size, mesh);
    mesh.AwakeAfterLoad(kDidLoadFromDisk);
    dynamic_array<int> triangles;
    MeshGetTriangles(mesh, triangles);
    for (int index : triangles)
        if (uint32_t(index) >= MeshGetVertexCount(mesh))
            std::abort();
    MeshRecalculateBounds(mesh);
    if (mesh.m_MeshCompression == 0)
    {
        const std::vector<uint8_t> written = RecordTransferTest::WriteObjectToBytes(mesh, 0, RecordTransferTest::kFuzzSink);
        RecordTransferTest::ReadObjectFromBytes(written.data(), written.size(), mesh);
        if (RecordTransferTest::WriteObjectToBytes(mesh, 0, RecordTransferTest::kFuzzSink) != written)
            std::abort();
    }
    MeshRecalculateNormals(mesh);
    return 0;
}
} // namespace MeshFuzz
