// Patch meshes: every patch mesh of a 513 × 513 terrain of hills (1,365 patches of 289 vertices)
// rebuilt through Heightmap::UpdatePatchMesh, with neighbour-aware normals across a linked
// neighbour, against the same vertices computed by plain loops from the raw heights (positions,
// texture coordinates and the 3 × 3 normal filter, the samples past the linked edge read from the
// neighbour and the others clamped) and written into the same meshes' channels, measured in the
// same run (the anchor). The copy of vertices computed beforehand into the channels is timed too,
// as the floor of the writes alone. Counters: engine_ms, anchor_ms, ratio, copy_ms, mismatches
// (vertices whose anchor bits differ from the engine's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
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
// Rebuilds the vertices of one fixed set of patch meshes in three ways: through the engine, by
// plain loops and by copying. The meshes are created once, and the engine's first result is stored
// as the reference for the check and the source for the copy. All phases write into the same
// meshes, so the check has to run straight after the plain loops, before the copy overwrites their
// work. A second terrain linked on the right supplies the samples that normals at that edge need.
constexpr int kSide = 513;

// Elapsed time since the given point, in fractions of a millisecond.
double Milliseconds(std::chrono::steady_clock::time_point from) { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count(); }

// Makes a terrain that the caller destroys. The phase shifts the waves along x, so the two
// terrains differ and a normal that used the wrong one at the shared edge would show up. Heights
// stay within 0.2 to 0.8, or 16 to 64 units at this size.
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
    // px and py count patches within their own level. Level 0 is the finest, and each level above
    // it has half as many patches a side.
    int px, py, level;
};

void BM_RebuildEveryPatchMesh513AgainstStraightWrites(benchmark::State& state)
{
    SetUpCurrentThreadMemory();
    StartObjectModelForTests();
    TerrainData* data = MakeHills(0.0f);
    TerrainData* neighbour = MakeHills(1.0f);
    // The links hold plain pointers to the heightmaps and to each other, so both terrains have to
    // live as long as the links are used.
    TerrainNeighborLinks links, neighbourLinks;
    links.heightmap = &data->GetHeightmap();
    neighbourLinks.heightmap = &neighbour->GetHeightmap();
    links.right = &neighbourLinks;
    neighbourLinks.left = &links;
    const Heightmap& map = data->GetHeightmap();

    std::vector<Patch> patches;
    // Five levels above the finest give 1024 + 256 + 64 + 16 + 4 + 1 = 1365 patches, the last
    // being one patch over the whole terrain.
    for (int level = 0; level <= map.GetLevels(); ++level)
        for (int py = 0; py < (1 << (map.GetLevels() - level)); ++py)
            for (int px = 0; px < (1 << (map.GetLevels() - level)); ++px)
                patches.push_back({px, py, level});
    std::vector<Mesh*> meshes;
    for (size_t i = 0; i < patches.size(); ++i)
    {
        Mesh* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->Reset();
        // This first build also sets the meshes up, so that the timed phases only rewrite existing
        // ones.
        map.UpdatePatchMesh(*mesh, patches[i].px, patches[i].py, patches[i].level, &links);
        meshes.push_back(mesh);
    }
    // The vertices as the engine made them, for the copy and the anchor's check.
    std::vector<Vector3f> positions(patches.size() * kPatchVertexCount), normals(positions.size());
    std::vector<Vector2f> uvs(positions.size());
    for (size_t i = 0; i < meshes.size(); ++i)
    {
        // All patches lie end to end in flat arrays, with patch i starting at i * 289, so patch 2
        // starts at 578.
        MeshGetVertices(*meshes[i], &positions[i * kPatchVertexCount]);
        MeshGetNormals(*meshes[i], &normals[i * kPatchVertexCount]);
        MeshGetUv(*meshes[i], 0, &uvs[i * kPatchVertexCount]);
    }

    // The anchor's height of sample (x, y): the neighbour's past the right edge, clamped otherwise.
    const Heightmap& right = neighbour->GetHeightmap();
    const int side = map.GetWidth();
    const Vector3f scale = map.GetScale();
    // The largest raw height maps to the full terrain height.
    const float heightScale = scale.y / float(kMaxHeightmapValue);
    auto height = [&](int x, int y) {
        const Heightmap* source = &map;
        if (x >= side)
        {
            source = &right;
            // The two terrains share their edge column: the neighbour's column 0 lies on this
            // one's column 512. Sample 513 is therefore the neighbour's column 1, hence side - 1
            // and not side.
            x -= side - 1;
        }
        // Clamping comes after the change of terrain, so only sides without a neighbour repeat
        // their edge sample: x = -1 reads column 0.
        x = std::clamp(x, 0, side - 1);
        y = std::clamp(y, 0, side - 1);
        // Raw heights are stored with y running fastest, so x picks the row of the array.
        return float(source->GetRawHeight(x * side + y)) * heightScale;
    };
    // Writes positions, texture coordinates and normals into a mesh that already has its channels
    // and indices. For the bit check, the order of the float operations matters as much as the
    // formulas.
    auto plainRebuild = [&](Mesh& mesh, const Patch& patch) {
        StridedChannelIterator<Vector3f> p = GetVector3ChannelIterator(mesh.m_VertexData, kShaderChannelVertex);
        StridedChannelIterator<Vector3f> n = GetVector3ChannelIterator(mesh.m_VertexData, kShaderChannelNormal);
        StridedChannelIterator<Vector2f> t = GetVector2ChannelIterator(mesh.m_VertexData, kShaderChannelTexCoord0);
        // The distance in samples between neighbouring vertices: 1 at level 0, 8 at level 3. Each
        // patch spans 16 such steps at any level.
        const int s = 1 << patch.level;
        for (int i = 0; i < kPatchVertexSide; ++i)
            for (int j = 0; j < kPatchVertexSide; ++j)
            {
                const uint32_t v = uint32_t(kPatchVertexSide * i + j);
                // Patch 1 at level 2 puts vertex i = 5 at sample (16 + 5) * 4 = 84. The last
                // vertex of the last patch falls on sample 512 at every level, so the position can
                // read the map without clamping.
                const int x = (16 * patch.px + i) * s, y = (16 * patch.py + j) * s;
                p[v] = Vector3f(float(s) * (float(16 * patch.px + i) * scale.x), heightScale * float(map.GetRawHeight(x * side + y)),
                                float(s) * (float(16 * patch.py + j) * scale.z));
                // The patch's start and the offset within it are computed apart and then added;
                // folding them into one division could round differently.
                t[v] = Vector2f(float(16 * patch.px * s) / float(side - 1) + float(s) * (1.0f / float(side - 1)) * float(i),
                                float(16 * patch.py * s) / float(side - 1) + float(s) * (1.0f / float(side - 1)) * float(j));
                // The slope along x is the weighted column on the right minus the one on the left,
                // with weights 1, 2, 1. The neighbours are one sample away at every level, not s,
                // so a coarse patch has the same normal as a fine one where they share a sample.
                const float dx = (height(x + 1, y - 1) + 2.0f * height(x + 1, y) + height(x + 1, y + 1) - height(x - 1, y - 1) -
                                  2.0f * height(x - 1, y) - height(x - 1, y + 1)) /
                                 scale.x;
                const float dz = (height(x - 1, y + 1) + 2.0f * height(x, y + 1) + height(x + 1, y + 1) - height(x - 1, y - 1) -
                                  2.0f * height(x, y - 1) - height(x + 1, y - 1)) /
                                 scale.z;
                // The up part is fixed at 5, and 25 is its square in the length. Flat ground has
                // no slope and gives an upward normal of length 1.
                n[v] = Vector3f(-dx, 5.0f, -dz) / std::sqrt(dx * dx + 25.0f + dz * dz);
            }
        // Writing through the iterators does not tell the mesh anything, so the change is reported
        // here. Indices are left as the engine set them.
        MeshMarkDataChanged(mesh, 0xB, false);
    };

    for (auto _ : state)
    {
        // Timed by hand, as the iteration as a whole also holds the check.
        auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < meshes.size(); ++i)
            map.UpdatePatchMesh(*meshes[i], patches[i].px, patches[i].py, patches[i].level, &links);
        const double engine = Milliseconds(start);
        start = std::chrono::steady_clock::now();
        // Overwrites the engine's vertices in place, so what is read back below is the anchor's
        // work.
        for (size_t i = 0; i < meshes.size(); ++i)
            plainRebuild(*meshes[i], patches[i]);
        const double anchor = Milliseconds(start);
        int mismatches = 0;
        for (size_t i = 0; i < meshes.size(); ++i)
        {
            std::vector<Vector3f> p(kPatchVertexCount), n(kPatchVertexCount);
            std::vector<Vector2f> t(kPatchVertexCount);
            MeshGetVertices(*meshes[i], p.data());
            MeshGetNormals(*meshes[i], n.data());
            MeshGetUv(*meshes[i], 0, t.data());
            // Compares bits, so a difference in the last place counts. A vertex adds one, whether
            // one or all three of its channels differ.
            for (int v = 0; v < kPatchVertexCount; ++v)
            {
                const size_t k = i * kPatchVertexCount + size_t(v);
                mismatches += std::memcmp(&p[size_t(v)], &positions[k], sizeof(Vector3f)) != 0 || std::memcmp(&n[size_t(v)], &normals[k], sizeof(Vector3f)) != 0 ||
                                      std::memcmp(&t[size_t(v)], &uvs[k], sizeof(Vector2f)) != 0
                                  ? 1
                                  : 0;
            }
        }
        start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < meshes.size(); ++i)
        {
            Mesh& mesh = *meshes[i];
            // The iterators are fetched for each mesh just as in the plain loops, so the two
            // phases differ only in how the values are obtained.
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
        const double copy = Milliseconds(start);
        benchmark::DoNotOptimize(meshes.data());
        // Set anew in every iteration, so the report shows the figures of the last one.
        state.counters["engine_ms"] = engine;
        state.counters["anchor_ms"] = anchor;
        state.counters["ratio"] = anchor > 0.0 ? engine / anchor : 0.0;
        state.counters["copy_ms"] = copy;
        state.counters["mismatches"] = mismatches;
        state.counters["patches"] = double(meshes.size());
    }
    // The meshes were kept through all iterations and are released only here, followed by the two
    // terrains.
    for (Mesh* mesh : meshes)
        DestroyObjectNow(mesh);
    DestroyObjectNow(data);
    DestroyObjectNow(neighbour);
}
BENCHMARK(BM_RebuildEveryPatchMesh513AgainstStraightWrites)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
