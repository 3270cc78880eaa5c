// Detail patch meshes: every patch mesh of a 16 × 16-patch detail map (8 × 8 samples a patch, two
// waving-grass layers of 1 to 4 quads a sample, density 1) built by DetailDatabase::CreatePatchMesh,
// against the same instances computed by plain loops over the same counts (each sample's seeded
// draws, the height and the normal of the ground under the instance, the noise and its tint, the
// turned and scaled quad) written into new meshes of the same channels, measured in the same run
// (the anchor). The copy of vertices taken from the engine's meshes beforehand into new meshes is
// timed too, as the floor of the writes alone. Counters: engine_ms, anchor_ms, ratio, copy_ms,
// mismatches (vertices whose anchor bits differ from the engine's), vertices.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/PerlinNoise.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
// Builds a terrain with two detail layers and makes its patch meshes in three ways: through the
// engine, through PlainPatch and by copying stored vertices. The engine's meshes are first made
// once untimed and kept as Copy records, which serve both as the reference for the bit comparison
// and as the source of the copy phase. Every phase walks the patches with px fastest, so mesh k
// belongs to record k throughout. PlainPatch must follow the engine's order of random draws and
// float operations, or the comparison counts mismatches. Each phase destroys its meshes before the
// next one starts.
constexpr int kPatches = 16;
constexpr int kSamples = 8;
// Terrain size by axis. The engine and PlainPatch must use the same one, as it scales the instance
// positions and, through them, the noise.
const Vector3f kSize(500.0f, 60.0f, 500.0f);

// Time since the given point, on a clock that never runs backwards.
double Milliseconds(std::chrono::steady_clock::time_point from) { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count(); }

// One patch's vertices and indices as the engine made them.
struct Copy
{
    // The vertex arrays run in parallel, one entry per vertex. uv0 is the prototype's own
    // coordinate and uv1 the instance's place on the terrain.
    std::vector<Vector3f> positions, normals;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uv0, uv1;
    dynamic_array<int> indices;
};

// Makes an empty mesh that the caller owns and must give to DestroyObjectNow. It is called inside
// the timed spans, so creating the mesh is part of both the anchor's and the copy's time.
Mesh* NewMesh()
{
    auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return mesh;
}

// Clamps to 0..1 and rounds to the nearest byte: 0.25 gives 63.75 + 0.5 = 64.25, stored as 64. The
// negated test also sends NaN to 0, which a plain value <= 0 would let through to the cast.
uint8_t ColorByte(float value) { return !(value > 0.0f) ? 0 : (value > 1.0f ? 255 : uint8_t(value * 255.0f + 0.5f)); }
// Multiplies two bytes as fractions without a division. Adding 1 makes 255 neutral: 200 by 255 is
// 200 * 256 >> 8 = 200, and 200 by 127 is 200 * 128 >> 8 = 100. The largest result is 255, so the
// cast loses nothing.
uint8_t Modulate(uint8_t prototype, uint8_t instance) { return uint8_t((unsigned(prototype) * (unsigned(instance) + 1u)) >> 8); }

// The anchor's patch: the instances of every sample of each layer (counts[layer][z · side + x]) by
// plain loops, written into a new mesh.
Mesh* PlainPatch(const DetailDatabase& details, const Heightmap& map, const std::vector<std::vector<int>>& counts, int px, int pz)
{
    const std::vector<DetailPrototype>& prototypes = details.GetDetailPrototypes();
    const int side = kPatches * kSamples;
    // Terrain coordinates u and w run from 0 to 1 across the whole map, so step is the width of
    // one sample, 1/128 here.
    const float r = float(side), step = 1.0f / r;
    // A first pass only adds up vertices and indices, as the mesh is sized once before anything is
    // written. It must count instances exactly as the second pass does, or the writes would run
    // past the buffers or leave a gap.
    uint32_t n = 0, ni = 0;
    for (size_t layer = 0; layer < counts.size(); ++layer)
        for (int sy = 0; sy < kSamples; ++sy)
            for (int sx = 0; sx < kSamples; ++sx)
            {
                // Turns patch and sample into a place in the whole map: px = 2, pz = 1, sx = 3, sy
                // = 4 gives (8 + 4) * 128 + 16 + 3 = 1555.
                const int k = DetailInstanceCount(counts[layer][size_t((pz * kSamples + sy) * side + px * kSamples + sx)], 1.0f, sx, sy);
                n += uint32_t(k) * uint32_t(prototypes[layer].mesh.vertices.size());
                ni += uint32_t(k) * uint32_t(prototypes[layer].mesh.triangles.size());
            }
    Mesh* mesh = NewMesh();
    MeshResizeVertices(*mesh, n, 0x1F);
    VertexData& vertexData = mesh->m_VertexData;
    // The iterators are taken after the resize, which lays out the channels they step through.
    StridedChannelIterator<Vector3f> p = GetVector3ChannelIterator(vertexData, kShaderChannelVertex);
    StridedChannelIterator<Vector3f> normal = GetVector3ChannelIterator(vertexData, kShaderChannelNormal);
    StridedChannelIterator<ColorRGBA32> c = GetColorChannelIterator(vertexData, kShaderChannelColor);
    StridedChannelIterator<Vector2f> t0 = GetVector2ChannelIterator(vertexData, kShaderChannelTexCoord0);
    StridedChannelIterator<Vector2f> t1 = GetVector2ChannelIterator(vertexData, kShaderChannelTexCoord1);
    std::vector<int> indices(ni);
    // v is the first vertex of the instance being written and i the next free index; both run on
    // across samples and layers.
    uint32_t v = 0, i = 0;
    for (size_t layer = 0; layer < counts.size(); ++layer)
    {
        const DetailPrototype& prototype = prototypes[layer];
        const DetailPrototypeMesh& source = prototype.mesh;
        const uint32_t nv = uint32_t(source.vertices.size());
        for (int sy = 0; sy < kSamples; ++sy)
            for (int sx = 0; sx < kSamples; ++sx)
            {
                const int k = DetailInstanceCount(counts[layer][size_t((pz * kSamples + sy) * side + px * kSamples + sx)], 1.0f, sx, sy);
                // Each sample starts its own random sequence, so its instances do not depend on
                // how many its neighbours hold. For px = 1, pz = 2, layer 1, sy = 3, sx = 4 the
                // seed is 18 * 1013 + (8 + 3) * 8 + 4 = 18326. With two layers the part after the
                // patch term stays at 127 or below, under 1013, so no two samples share a seed.
                XorshiftState random = SeededXorshiftState(uint32_t((px * kPatches + pz) * 1013 + (int(layer) * kSamples + sy) * kSamples + sx));
                for (int instance = 0; instance < k; ++instance)
                {
                    // Three draws are made per instance, in the order u, w, angle; swapping them
                    // would move every later instance of the sample. The grouping of the sums also
                    // matters, because float rounding depends on it. For px = 2 and sx = 3 the
                    // sample starts at 0.125 + 0.0234375 = 0.1484375.
                    const float u = (float(px) / float(kPatches) + float(sx) / r) + XorshiftUnitFloat(XorshiftNext(random)) * step;
                    const float w = (float(pz) / float(kPatches) + float(sy) / r) + XorshiftUnitFloat(XorshiftNext(random)) * step;
                    const Vector3f at(u * kSize.x, map.GetInterpolatedHeight(u, w), w * kSize.z);
                    // The noise is taken at the position in terrain units, so neighbouring
                    // instances get related values. It drives both colour and size: 1 gives the
                    // healthy colour and the largest size, 0 the dry colour and the smallest.
                    const float noise = PerlinNoiseToUnit(PerlinNoise(at.x * prototype.noiseSpread, at.z * prototype.noiseSpread));
                    const ColorRGBAf tint = prototype.healthyColor * noise + prototype.dryColor * (1.0f - noise);
                    const float angle = XorshiftUnitFloat(XorshiftNext(random)) * 6.283185f;
                    // A turn about the vertical axis. A quaternion holds the sine and cosine of
                    // half the angle, hence the division by 2.
                    const Quaternionf q(0.0f, std::sin(angle / 2.0f), 0.0f, std::cos(angle / 2.0f));
                    const float width = prototype.minWidth * (1.0f - noise) + prototype.maxWidth * noise;
                    const float height = prototype.minHeight * (1.0f - noise) + prototype.maxHeight * noise;
                    Matrix4x4f matrix;
                    // The width scales both x and z; the height scales y alone.
                    matrix.SetTRS(at, q, Vector3f(width, height, width));
                    // All vertices of the instance take the normal of the ground below it instead
                    // of one from the quad.
                    const Vector3f ground = map.GetInterpolatedNormal(u, w);
                    for (uint32_t j = 0; j < nv; ++j)
                    {
                        const ColorRGBA32 from = source.colors[j];
                        c[v + j] = ColorRGBA32(Modulate(from.r, ColorByte(tint.r)), Modulate(from.g, ColorByte(tint.g)), Modulate(from.b, ColorByte(tint.b)),
                                               Modulate(from.a, ColorByte(tint.a)));
                        // The same for each vertex of the instance: the point where it stands, not
                        // the vertex's own place.
                        t1[v + j] = Vector2f(u, w);
                        t0[v + j] = source.uvs[j];
                        p[v + j] = matrix.MultiplyPoint3(source.vertices[j]);
                        normal[v + j] = ground;
                    }
                    // The prototype's indices count from 0, so the instance's first vertex is
                    // added. This has to happen before v moves on.
                    for (uint16_t index : source.triangles)
                        indices[i++] = int(index + v);
                    v += nv;
                }
            }
    }
    MeshSetIndices(*mesh, indices.data(), i, 0, kPrimitiveTriangles);
    // The channels were written directly through the iterators, so the mesh has to be told that
    // they changed. The bounds are then worked out from the new positions.
    MeshMarkDataChanged(*mesh, 0x1F, true);
    MeshRecalculateBounds(*mesh);
    return mesh;
}

void BM_EveryDetailPatchMeshAgainstPlainWrites(benchmark::State& state)
{
    // Memory for this thread and the object model are set up before the first object is created.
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
    // 128 samples a side in patches of 8 give the 16 patches a side that the loops below rely on.
    details.SetDetailResolution(kPatches * kSamples, kSamples);
    std::vector<DetailPrototype> prototypes(2);
    for (DetailPrototype& prototype : prototypes)
        prototype.prototypeTexture = PPtr<Texture2D>(texture);
    details.SetDetailPrototypes(prototypes);
    constexpr int side = kPatches * kSamples;
    // Kept after being handed to the database, because PlainPatch reads the counts from here.
    std::vector<std::vector<int>> counts(2, std::vector<int>(size_t(side) * side));
    for (int layer = 0; layer < 2; ++layer)
    {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                counts[size_t(layer)][size_t(y * side + x)] = 1 + (x * 3 + y * 5 + layer) % 4;
        details.SetLayer(0, 0, side, side, layer, counts[size_t(layer)].data());
    }
    const Heightmap& map = data->GetHeightmap();

    std::vector<Copy> copies(size_t(kPatches) * kPatches);
    double vertices = 0.0;
    for (int pz = 0; pz < kPatches; ++pz)
        for (int px = 0; px < kPatches; ++px)
        {
            Mesh* mesh = details.CreatePatchMesh(px, pz, kSize, kDetailMeshGrass, 1.0f);
            // The same order as the meshes pushed in the timed loops, so one index serves both.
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
            // The vertices have been read out, so the mesh can go; only the copies live on into
            // the timed part.
            DestroyObjectNow(mesh);
        }

    std::vector<Mesh*> made;
    // Reserved so that no push_back reallocates within a timed span.
    made.reserve(copies.size());
    for (auto _ : state)
    {
        // Each phase is timed by hand. The iteration time that the library reports also holds the
        // destruction and the comparison, so the counters are the figures to read.
        auto start = std::chrono::steady_clock::now();
        for (int pz = 0; pz < kPatches; ++pz)
            for (int px = 0; px < kPatches; ++px)
                made.push_back(details.CreatePatchMesh(px, pz, kSize, kDetailMeshGrass, 1.0f));
        const double engine = Milliseconds(start);
        for (Mesh* mesh : made)
            DestroyObjectNow(mesh);
        // Emptied before reuse; otherwise the next phase would append behind pointers to destroyed
        // meshes.
        made.clear();

        start = std::chrono::steady_clock::now();
        for (int pz = 0; pz < kPatches; ++pz)
            for (int px = 0; px < kPatches; ++px)
                made.push_back(PlainPatch(details, map, counts, px, pz));
        const double anchor = Milliseconds(start);
        int mismatches = 0;
        for (size_t k = 0; k < made.size(); ++k)
        {
            const Copy& copy = copies[k];
            const uint32_t n = MeshGetVertexCount(*made[k]);
            // With a different vertex count there is nothing to pair up, so the whole patch counts
            // as mismatched. Skipping it also keeps the loop below from reading past the end of
            // the copy.
            if (n != copy.positions.size())
            {
                mismatches += int(copy.positions.size());
                continue;
            }
            std::vector<Vector3f> positions(n), normals(n);
            std::vector<ColorRGBA32> colors(n);
            MeshGetVertices(*made[k], positions.data());
            MeshGetNormals(*made[k], normals.data());
            MeshGetColors32(*made[k], colors.data());
            // Compares bits, not values, so even 0.0 against -0.0 counts. A vertex adds one at
            // most, however many of its position, normal and colour differ.
            for (uint32_t v = 0; v < n; ++v)
                mismatches += std::memcmp(&positions[v], &copy.positions[v], sizeof(Vector3f)) != 0 ||
                                      std::memcmp(&normals[v], &copy.normals[v], sizeof(Vector3f)) != 0 || std::memcmp(&colors[v], &copy.colors[v], sizeof(ColorRGBA32)) != 0
                                  ? 1
                                  : 0;
        }
        for (Mesh* mesh : made)
            DestroyObjectNow(mesh);
        made.clear();

        start = std::chrono::steady_clock::now();
        for (const Copy& copy : copies)
        {
            // Creates, sizes, indexes and finishes a mesh with the same calls as PlainPatch,
            // leaving out only the computing of the values.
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
        const double copyTime = Milliseconds(start);
        for (Mesh* mesh : made)
            DestroyObjectNow(mesh);
        made.clear();
        // Each iteration overwrites the counters, so the report shows the last one and not an
        // average.
        state.counters["engine_ms"] = engine;
        state.counters["anchor_ms"] = anchor;
        state.counters["ratio"] = anchor > 0.0 ? engine / anchor : 0.0;
        state.counters["copy_ms"] = copyTime;
        state.counters["mismatches"] = mismatches;
        state.counters["vertices"] = vertices;
    }
    // The terrain data goes before the texture that its detail prototypes refer to.
    DestroyObjectNow(data);
    DestroyObjectNow(texture);
}
// A fixed number of iterations, since one already builds all 256 patches three times.
BENCHMARK(BM_EveryDetailPatchMeshAgainstPlainWrites)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
