/*
 * Times two skinning kernels, SkinVerticesPNT4 and SkinVerticesPNT4Scalar, on identical input so
 * that their figures compare directly. Each benchmark hands its kernel to Skin, which builds a
 * fresh Rig outside the timing and then skins the same source into the same destination in every
 * iteration.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Runtime/Filters/Mesh/BoneInfluence.h"
#include "Runtime/Filters/Mesh/SkinningKernels.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
constexpr int kVertices = 10000;
constexpr int kBones = 4;

// 10,000 position-normal-tangent vertices, each weighted over all four bones of a small rig.
struct Rig
{
    alignas(64) Matrix4x4f bones[kBones];
    // Ten floats a vertex: position 3, normal 3, tangent 4.
    std::vector<float> source = std::vector<float>(size_t(kVertices) * 10);
    std::vector<BoneInfluence> influences = std::vector<BoneInfluence>(kVertices);
    std::vector<float> destination = std::vector<float>(size_t(kVertices) * 10);

    Rig()
    {
        for (int b = 0; b < kBones; ++b)
            bones[b].SetTRS(Vector3f(float(b), 0.5f, -1.0f), Normalize(Quaternionf(0.1f * float(b), 0.3f, 0.2f, 0.9f)),
                            Vector3f(1.0f, 1.0f, 1.0f));
        for (int v = 0; v < kVertices; ++v)
        {
            float* p = &source[size_t(v) * 10];
            const float t = float(v) / kVertices;
            const float vertex[10] = {t, 1.0f - t, 0.5f * t, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f};
            for (int i = 0; i < 10; ++i)
                p[i] = vertex[i];
            // The weights add up to 1, and the bone order rotates with the vertex: v = 5 uses
            // bones 1, 2, 3, 0.
            influences[v] = {{0.4f, 0.3f, 0.2f, 0.1f}, {v % kBones, (v + 1) % kBones, (v + 2) % kBones, (v + 3) % kBones}};
        }
    }
};

// The time per vertex is the reported time divided by 10,000 (the items-per-second counter gives
// vertices per second).
void Skin(benchmark::State& state, SkinKernel kernel)
{
    Rig rig;
    for (auto _ : state)
    {
        kernel(rig.bones, rig.source.data(), rig.source.data() + rig.source.size(), rig.influences.data(), rig.destination.data());
        // Makes the compiler treat the destination as read, so the kernel's writes cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
    // The rate is vertices per second and kInvert turns it into seconds per vertex: 50 us an
    // iteration gives 5e-9, which is 5 ns.
    state.counters["ns_per_vertex"] =
        benchmark::Counter(double(kVertices), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

static void SkinVertices10000FourBonesVector(benchmark::State& state) { Skin(state, SkinVerticesPNT4); }
BENCHMARK(SkinVertices10000FourBonesVector);

static void SkinVertices10000FourBonesScalarTwin(benchmark::State& state) { Skin(state, SkinVerticesPNT4Scalar); }
BENCHMARK(SkinVertices10000FourBonesScalarTwin);
