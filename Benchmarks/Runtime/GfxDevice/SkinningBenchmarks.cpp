/*
 * Times CPU skinning of one synthetic mesh, both as a single kernel call on the calling thread and
 * split into jobs. The rig's constructor builds bones, source vertices and influences before the
 * timed loop, and the kernels read those and write to a separate destination, so every iteration
 * repeats identical work. The job variants lay four records over non-overlapping slices of the
 * same arrays, so the jobs can run at once without sharing output. Vector and scalar runs share
 * their driver function and data and differ only in the kernel chosen.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/GfxDevice/BoneInfluence.h"
#include "Runtime/GfxDevice/MeshSkinning.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/GfxDevice/SkinningKernels.h"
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
    // Ten floats a vertex: three of position, three of normal and four of tangent, 40 bytes in
    // all. The strides and offsets in JobRig repeat this layout in bytes.
    std::vector<float> source = std::vector<float>(size_t(kVertices) * 10);
    std::vector<BoneInfluence> influences = std::vector<BoneInfluence>(kVertices);
    std::vector<float> destination = std::vector<float>(size_t(kVertices) * 10);

    Rig()
    {
        // Each bone gets its own translation and rotation. The quaternion's components are not of
        // unit length, so it is normalised before it becomes a matrix.
        for (int b = 0; b < kBones; ++b)
            bones[b].SetTRS(Vector3f(float(b), 0.5f, -1.0f), Normalize(Quaternionf(0.1f * float(b), 0.3f, 0.2f, 0.9f)),
                            Vector3f(1.0f, 1.0f, 1.0f));
        for (int v = 0; v < kVertices; ++v)
        {
            float* p = &source[size_t(v) * 10];
            const float t = float(v) / kVertices;
            // Positions vary along the mesh while normal and tangent are constant: v = 5,000 gives
            // t = 0.5 and the position (0.5, 0.5, 0.25), with normal (0, 1, 0) and tangent (1, 0,
            // 0, 1).
            const float vertex[10] = {t, 1.0f - t, 0.5f * t, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f};
            for (int i = 0; i < 10; ++i)
                p[i] = vertex[i];
            // The weights add up to 1 and the bone indices rotate with the vertex, always naming
            // four different bones: v = 5 uses bones 1, 2, 3, 0.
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
        // No count is passed: the second pointer, one past the last source float, marks the end of
        // the vertices.
        kernel(rig.bones, rig.source.data(), rig.source.data() + rig.source.size(), rig.influences.data(), rig.destination.data());
        // Makes the compiler treat the written vertices as observed, so that it can't drop or
        // merge the stores between iterations.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
    // The rate is vertices per second over all iterations, and kInvert turns it into seconds per
    // vertex. An iteration of 50 microseconds gives 200 million vertices per second, inverted
    // 5e-9, which is shown as 5n.
    state.counters["ns_per_vertex"] =
        benchmark::Counter(double(kVertices), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

static void SkinVertices10000FourBonesVector(benchmark::State& state) { Skin(state, SkinVerticesPNT4); }
BENCHMARK(SkinVertices10000FourBonesVector);

static void SkinVertices10000FourBonesScalarTwin(benchmark::State& state) { Skin(state, SkinVerticesPNT4Scalar); }
BENCHMARK(SkinVertices10000FourBonesScalarTwin);

// The same 10,000 vertices as four jobs of 2,500 (four renderers' worth) on the job scheduler's
// workers, the main thread helping while it waits: through the device's skinning calls (the path
// the skinned renderers take), and straight on the scheduler with the vector kernels or their
// scalar twins.
namespace
{
constexpr int kJobs = 4;

// The records point into the arrays and bones of this same object, so a JobRig must stay where it
// was built; a copy's records would still refer to the original.
struct JobRig : Rig
{
    SkinMeshInfo infos[kJobs];
    bool scalarTwin = false;

    JobRig()
    {
        StartObjectModelForTests();
        // A scheduler that already exists is kept, so repeated runs in one process share it.
        if (!HasJobScheduler())
            CreateJobScheduler(3);
        const int per = kVertices / kJobs;
        // Job j covers the vertices from j * 2,500: job 2 starts at vertex 5,000, which is float
        // 50,000 in both arrays. The division must be exact, because a remainder would be skinned
        // by no job while the counters still use kVertices.
        for (int j = 0; j < kJobs; ++j)
        {
            SkinMeshInfo& info = infos[j];
            ResetSkinMeshInfo(info);
            info.bonesPerVertex = 4;
            info.boneCount = kBones;
            info.influences = influences.data() + size_t(j) * per;
            info.inVertices = source.data() + size_t(j) * per * 10;
            info.outVertices = destination.data() + size_t(j) * per * 10;
            info.inStride = info.outStride = 40;
            info.hasNormals = info.hasTangents = true;
            info.normalOffset = 12;
            info.tangentOffset = 24;
            info.vertexCount = per;
            info.skinMatrices = bones;
        }
    }
};

void* RunJob(void* data)
{
    // The argument must be the address of one of the pairs built in SkinOnScheduler, which hold
    // the record and the choice of kernel.
    auto* job = static_cast<std::pair<SkinMeshInfo*, bool>*>(data);
    SkinMeshCPU(*job->first, job->second);
    return nullptr;
}

void SkinOnScheduler(benchmark::State& state, bool scalarTwin)
{
    JobRig rig;
    // The jobs receive pointers to these pairs, so the array lives outside the loop and outlasts
    // every group.
    std::pair<SkinMeshInfo*, bool> jobs[kJobs];
    for (int j = 0; j < kJobs; ++j)
        jobs[j] = {&rig.infos[j], scalarTwin};
    for (auto _ : state)
    {
        JobScheduler::JobGroupID group = GetJobScheduler().OpenGroup(kJobs);
        for (auto& job : jobs)
            GetJobScheduler().AddJob(group, RunJob, &job);
        // Waits for the group, so the iteration's time covers all four jobs and no two iterations
        // write to the destination at once.
        GetJobScheduler().FinishGroup(group);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
    state.counters["ns_per_vertex"] =
        benchmark::Counter(double(kVertices), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

static void SkinJobs10000FourBonesThroughTheDevice(benchmark::State& state)
{
    JobRig rig;
    FakeGfxDevice device;
    for (auto _ : state)
    {
        device.BeginSkinning(kJobs);
        for (SkinMeshInfo& info : rig.infos)
        {
            // EndSkinning frees every record's matrices: the rig's own are lent, not given.
            SkinMeshInfo lent = info;
            // The copy above is shallow and still points at the rig's bones. It needs its own
            // matrices before the memcpy, or EndSkinning would free memory that belongs to the
            // rig. The vertex pointers stay shared, so the results still land in the rig's
            // destination.
            AllocateSkinMatrices(lent, kBones);
            std::memcpy(lent.skinMatrices, rig.bones, sizeof rig.bones);
            device.SkinMesh(lent, nullptr);
        }
        // Ends the set opened by BeginSkinning(kJobs), after all four records have been handed
        // over. The allocation and copying of matrices above is part of the time measured.
        device.EndSkinning();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
    state.counters["ns_per_vertex"] =
        benchmark::Counter(double(kVertices), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Wall-clock time is needed here and for the two benchmarks below, because the main thread's CPU
// time would leave out what the workers do.
BENCHMARK(SkinJobs10000FourBonesThroughTheDevice)->UseRealTime();

static void SkinJobs10000FourBonesVector(benchmark::State& state) { SkinOnScheduler(state, false); }
BENCHMARK(SkinJobs10000FourBonesVector)->UseRealTime();

static void SkinJobs10000FourBonesScalarTwin(benchmark::State& state) { SkinOnScheduler(state, true); }
BENCHMARK(SkinJobs10000FourBonesScalarTwin)->UseRealTime();
