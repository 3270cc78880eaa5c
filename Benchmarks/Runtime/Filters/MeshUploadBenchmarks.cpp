// A 10,000-vertex mesh (position, normal, UV0) uploaded through MeshGetSharedVBO on the OpenGL ES
// 2.0 device of the headless driver, against one raw glBufferData of the same bytes. Each round
// marks the vertices changed, as a script refilling the mesh does. Not run by CI.
#include "Benchmarks/Runtime/GfxDevice/GLES20BenchmarkScene.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshGPUBuffers.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Equals the 100 x 100 grid whose side is written out as 100 in MakeMesh, so the two have to
// change together.
constexpr uint32_t kVertices = 10000;
constexpr uint32_t kChannels = kVertexMaskPosition | kVertexMaskNormal | kVertexMaskUV0;

Mesh* MakeMesh()
{
    StartObjectModelForTests();
    Mesh* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    std::vector<Vector3f> positions(kVertices), normals(kVertices, Vector3f(0, 0, 1));
    std::vector<Vector2f> uvs(kVertices);
    std::vector<int32_t> indices;
    for (uint32_t v = 0; v < kVertices; ++v)
    {
        // Vertices run row by row: v = 250 lands at (50, 2, 0). Dividing by 99 below makes the
        // last column and row reach exactly 1 in UV.
        positions[v] = Vector3f(float(v % 100), float(v / 100), 0);
        uvs[v] = Vector2f(float(v % 100) / 99.0f, float(v / 100) / 99.0f);
    }
    // Stops one short of the edge in both directions, giving 99 x 99 quads and 58,806 indices.
    for (uint32_t y = 0; y + 1 < 100; ++y)
        for (uint32_t x = 0; x + 1 < 100; ++x)
        {
            const int32_t a = int32_t(y * 100 + x);
            // Two triangles share the edge from a + 1 to a + 100. For x = 3, y = 2, a is 203 and
            // they are 203, 204, 303 and 303, 204, 304.
            indices.insert(indices.end(), {a, a + 1, a + 100, a + 100, a + 1, a + 101});
        }
    MeshSetVertices(*mesh, positions.data(), kVertices);
    MeshSetNormals(*mesh, normals.data(), kVertices);
    MeshSetUv(*mesh, 0, uvs.data(), kVertices);
    MeshSetIndices(*mesh, indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
    return mesh;
}

void BM_MeshUploadThroughSharedVBO(benchmark::State& state)
{
    GLES20BenchmarkScene scene;
    if (!scene.CreateDevice())
    {
        state.SkipWithError("no headless display");
        return;
    }
    Mesh* mesh = MakeMesh();
    // The first upload happens before timing, so the rounds measure refilling and not the first
    // creation of the buffers.
    MeshGetSharedVBO(*mesh, kChannels);
    for (auto _ : state)
    {
        MeshMarkDataChanged(*mesh, kVertexMaskPosition, false);
        MeshGetSharedVBO(*mesh, kChannels);
        // Waits until GL has finished the upload; without it the time could cover little more than
        // queuing the command.
        glFinish();
    }
    // The size is read from the mesh, so this has to come before the mesh is destroyed.
    state.SetBytesProcessed(int64_t(state.iterations()) * mesh->m_VertexData.GetDataSize());
    DestroyObjectNow(mesh);
}
BENCHMARK(BM_MeshUploadThroughSharedVBO)->Unit(benchmark::kMicrosecond);

void BM_MeshUploadRawBufferData(benchmark::State& state)
{
    GLES20BenchmarkScene scene;
    if (!scene.CreateDevice())
    {
        state.SkipWithError("no headless display");
        return;
    }
    Mesh* mesh = MakeMesh();
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // A reference into the mesh, valid only until DestroyObjectNow below.
    const VertexData& data = mesh->m_VertexData;
    for (auto _ : state)
    {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.GetDataSize()), data.GetDataPtr(), GL_STATIC_DRAW);
        glFinish();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.GetDataSize());
    // The buffer and the mesh go while the context is still current; the scene's destructor
    // releases it on return.
    glDeleteBuffers(1, &buffer);
    DestroyObjectNow(mesh);
}
BENCHMARK(BM_MeshUploadRawBufferData)->Unit(benchmark::kMicrosecond);
} // namespace
