// Patch meshes: every patch mesh of a 513 × 513 terrain of hills (1,365 patches of 289 vertices)
// rebuilt through Heightmap::UpdatePatchMesh, with neighbour-aware normals across a linked
// neighbour, against the same vertices (computed once beforehand) written straight into the same
// meshes' channels, measured in the same run (the anchor). Counters: engine_ms, anchor_ms, ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainNeighborLinks.h"
#include "Runtime/Terrain/TerrainPatchStrips.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
constexpr int kSide = 513;

double Milliseconds(std::chrono::steady_clock::time_point from) { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count(); }

TerrainData* MakeHills(float phase)
{
    auto* data = static_cast<TerrainData*>(CreateObjectOfClass(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
    data->Reset();
    data->GetHeightmap().SetResolution(kSide);
    data->GetHeightmap().SetSize(Vector3f(1000, 80, 1000));
    std::vector<float> heights(size_t(kSide) * kSide);
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
            heights[size_t(j) * kSide + size_t(i)] = 0.5f + 0.3f * std::sin(float(i) * 0.03f + phase) * std::cos(float(j) * 0.02f);
    data->GetHeightmap().SetHeights(0, 0, kSide, kSide, heights.data(), false);
    return data;
}

struct Patch
{
    int px, py, level;
};

void BM_RebuildEveryPatchMesh513AgainstStraightWrites(benchmark::State& state)
{
    SetUpCurrentThreadMemory();
    StartObjectModelForTests();
    TerrainData* data = MakeHills(0.0f);
    TerrainData* neighbour = MakeHills(1.0f);
    TerrainNeighborLinks links, neighbourLinks;
    links.heightmap = &data->GetHeightmap();
    neighbourLinks.heightmap = &neighbour->GetHeightmap();
    links.right = &neighbourLinks;
    neighbourLinks.left = &links;
    const Heightmap& map = data->GetHeightmap();

    std::vector<Patch> patches;
    for (int level = 0; level <= map.GetLevels(); ++level)
        for (int py = 0; py < (1 << (map.GetLevels() - level)); ++py)
            for (int px = 0; px < (1 << (map.GetLevels() - level)); ++px)
                patches.push_back({px, py, level});
    std::vector<Mesh*> meshes;
    for (size_t i = 0; i < patches.size(); ++i)
    {
        Mesh* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->Reset();
        map.UpdatePatchMesh(*mesh, patches[i].px, patches[i].py, patches[i].level, &links);
        meshes.push_back(mesh);
    }
    // The anchor's vertices, as the engine made them.
    std::vector<Vector3f> positions(patches.size() * kPatchVertexCount), normals(positions.size());
    std::vector<Vector2f> uvs(positions.size());
    for (size_t i = 0; i < meshes.size(); ++i)
    {
        MeshGetVertices(*meshes[i], &positions[i * kPatchVertexCount]);
        MeshGetNormals(*meshes[i], &normals[i * kPatchVertexCount]);
        MeshGetUv(*meshes[i], 0, &uvs[i * kPatchVertexCount]);
    }

    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < meshes.size(); ++i)
            map.UpdatePatchMesh(*meshes[i], patches[i].px, patches[i].py, patches[i].level, &links);
        const double engine = Milliseconds(start);
        start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < meshes.size(); ++i)
        {
            Mesh& mesh = *meshes[i];
            StridedChannelIterator<Vector3f> p = GetVector3ChannelIterator(mesh.m_VertexData, kShaderChannelVertex);
            StridedChannelIterator<Vector3f> n = GetVector3ChannelIterator(mesh.m_VertexData, kShaderChannelNormal);
            StridedChannelIterator<Vector2f> t = GetVector2ChannelIterator(mesh.m_VertexData, kShaderChannelTexCoord0);
            for (uint32_t v = 0; v < uint32_t(kPatchVertexCount); ++v)
            {
                p[v] = positions[i * kPatchVertexCount + v];
                n[v] = normals[i * kPatchVertexCount + v];
                t[v] = uvs[i * kPatchVertexCount + v];
            }
            MeshMarkDataChanged(mesh, 0xB, false);
        }
        const double anchor = Milliseconds(start);
        benchmark::DoNotOptimize(meshes.data());
        state.counters["engine_ms"] = engine;
        state.counters["anchor_ms"] = anchor;
        state.counters["ratio"] = anchor > 0.0 ? engine / anchor : 0.0;
        state.counters["patches"] = double(meshes.size());
    }
    for (Mesh* mesh : meshes)
        DestroyObjectNow(mesh);
    DestroyObjectNow(data);
    DestroyObjectNow(neighbour);
}
BENCHMARK(BM_RebuildEveryPatchMesh513AgainstStraightWrites)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
