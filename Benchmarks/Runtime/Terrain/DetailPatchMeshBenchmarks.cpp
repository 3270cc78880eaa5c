// Detail patch meshes: every patch mesh of a 16 × 16-patch detail map (8 × 8 samples a patch, two
// waving-grass layers of 1 to 4 quads a sample, density 1) built by DetailDatabase::CreatePatchMesh,
// against the same instance vertices (taken from the engine's meshes beforehand) written by a plain
// loop into new meshes of the same channels, measured in the same run (the anchor). Counters:
// engine_ms, anchor_ms, ratio, vertices.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
constexpr int kPatches = 16;
constexpr int kSamples = 8;
const Vector3f kSize(500.0f, 60.0f, 500.0f);

double Milliseconds(std::chrono::steady_clock::time_point from) { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count(); }

// One patch's vertices and indices as the engine made them.
struct Copy
{
    std::vector<Vector3f> positions, normals;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uv0, uv1;
    dynamic_array<int> indices;
};

Mesh* NewMesh()
{
    auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return mesh;
}

void BM_EveryDetailPatchMeshAgainstPlainWrites(benchmark::State& state)
{
    SetUpCurrentThreadMemory();
    StartObjectModelForTests();
    auto* data = static_cast<TerrainData*>(CreateObjectOfClass(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
    data->Reset();
    data->GetHeightmap().SetResolution(129);
    data->GetHeightmap().SetSize(kSize);
    auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    texture->AwakeAfterLoad(kDefaultAwakeFromLoad);
    ResizeTexture2D(*texture, 16, 16, kTexFormatRGBA32, true);
    DetailDatabase& details = data->GetDetailDatabase();
    details.SetDetailResolution(kPatches * kSamples, kSamples);
    std::vector<DetailPrototype> prototypes(2);
    for (DetailPrototype& prototype : prototypes)
        prototype.prototypeTexture = PPtr<Texture2D>(texture);
    details.SetDetailPrototypes(prototypes);
    constexpr int side = kPatches * kSamples;
    for (int layer = 0; layer < 2; ++layer)
    {
        std::vector<int> counts(size_t(side) * side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                counts[size_t(y * side + x)] = 1 + (x * 3 + y * 5 + layer) % 4;
        details.SetLayer(0, 0, side, side, layer, counts.data());
    }

    std::vector<Copy> copies(size_t(kPatches) * kPatches);
    double vertices = 0.0;
    for (int pz = 0; pz < kPatches; ++pz)
        for (int px = 0; px < kPatches; ++px)
        {
            Mesh* mesh = details.CreatePatchMesh(px, pz, kSize, kDetailMeshGrass, 1.0f);
            Copy& copy = copies[size_t(px + pz * kPatches)];
            const uint32_t n = MeshGetVertexCount(*mesh);
            copy.positions.resize(n);
            copy.normals.resize(n);
            copy.colors.resize(n);
            copy.uv0.resize(n);
            copy.uv1.resize(n);
            MeshGetVertices(*mesh, copy.positions.data());
            MeshGetNormals(*mesh, copy.normals.data());
            MeshGetColors32(*mesh, copy.colors.data());
            MeshGetUv(*mesh, 0, copy.uv0.data());
            MeshGetUv(*mesh, 1, copy.uv1.data());
            MeshGetIndices(*mesh, copy.indices, 0);
            vertices += double(n);
            DestroyObjectNow(mesh);
        }

    std::vector<Mesh*> made;
    made.reserve(copies.size());
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        for (int pz = 0; pz < kPatches; ++pz)
            for (int px = 0; px < kPatches; ++px)
                made.push_back(details.CreatePatchMesh(px, pz, kSize, kDetailMeshGrass, 1.0f));
        const double engine = Milliseconds(start);
        for (Mesh* mesh : made)
            DestroyObjectNow(mesh);
        made.clear();

        start = std::chrono::steady_clock::now();
        for (const Copy& copy : copies)
        {
            Mesh* mesh = NewMesh();
            const uint32_t n = uint32_t(copy.positions.size());
            MeshResizeVertices(*mesh, n, 0x1F);
            VertexData& vertexData = mesh->m_VertexData;
            StridedChannelIterator<Vector3f> p = GetVector3ChannelIterator(vertexData, kShaderChannelVertex);
            StridedChannelIterator<Vector3f> normal = GetVector3ChannelIterator(vertexData, kShaderChannelNormal);
            StridedChannelIterator<ColorRGBA32> c = GetColorChannelIterator(vertexData, kShaderChannelColor);
            StridedChannelIterator<Vector2f> t0 = GetVector2ChannelIterator(vertexData, kShaderChannelTexCoord0);
            StridedChannelIterator<Vector2f> t1 = GetVector2ChannelIterator(vertexData, kShaderChannelTexCoord1);
            for (uint32_t v = 0; v < n; ++v)
            {
                p[v] = copy.positions[v];
                normal[v] = copy.normals[v];
                c[v] = copy.colors[v];
                t0[v] = copy.uv0[v];
                t1[v] = copy.uv1[v];
            }
            MeshSetIndices(*mesh, copy.indices.data(), uint32_t(copy.indices.size()), 0, kPrimitiveTriangles);
            MeshMarkDataChanged(*mesh, 0x1F, true);
            MeshRecalculateBounds(*mesh);
            made.push_back(mesh);
        }
        const double anchor = Milliseconds(start);
        for (Mesh* mesh : made)
            DestroyObjectNow(mesh);
        made.clear();
        state.counters["engine_ms"] = engine;
        state.counters["anchor_ms"] = anchor;
        state.counters["ratio"] = anchor > 0.0 ? engine / anchor : 0.0;
        state.counters["vertices"] = vertices;
    }
    DestroyObjectNow(data);
    DestroyObjectNow(texture);
}
BENCHMARK(BM_EveryDetailPatchMeshAgainstPlainWrites)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
