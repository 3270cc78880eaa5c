// World matrices of a 10,000-transform hierarchy after its root moved: flat (one root, 10,000
// children) and deep (a chain of 10,000), every transform top-down or the deepest one alone (the
// 31-entry stack plus the one-walk refresh above it). Also the world position of the deepest
// transform, which walks the chain with quaternions and never touches the cache.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/RegisterEngineClasses.h"

namespace
{
// Both hierarchies are built once, on first use and before the timed loop, and nothing here
// destroys them, so the benchmarks share them. The matrix benchmarks move the root at the start of
// each iteration, so the matrices asked for next have to follow a changed root; the position
// benchmark only reads.
constexpr int kTransforms = 10000;

Transform* NewTransform(Transform* parent, int index)
{
    auto* transform = static_cast<Transform*>(CreateObjectOfClass(kClassTransform, 0, kMemBaseObject, kCreateObjectDefault));
    transform->Reset();
    // The remainders keep the values small: index 35 gets x = 0.01, angle 0.004 and a y scale of
    // 1.0001. All rotations are about y, so the y scales simply multiply: the 2,000 scaled links
    // of the deep chain come to about 1.22.
    transform->SetLocalTRS(Vector3f(0.01f * float(index % 17), 0.1f, 0.0f), AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.001f * float(index % 31)),
                           index % 5 == 0 ? Vector3f(1.0f, 1.0001f, 1.0f) : Vector3f(1, 1, 1));
    if (parent != nullptr)
        transform->SetParent(parent, false);
    return transform;
}

void EnsureClasses()
{
    // Whichever hierarchy is built first registers the classes; the second finds the record and
    // must not register again.
    if (GetClassRecord(kClassTransform) != nullptr)
        return;
    InitializeObjectRegistry();
    RegisterEngineClasses();
    RunClassRegistration();
}

// [0] is the root.
const std::vector<Transform*>& Flat()
{
    static const std::vector<Transform*> all = [] {
        EnsureClasses();
        std::vector<Transform*> made{NewTransform(nullptr, 0)};
        // Runs up to and including kTransforms: with the root that makes 10,001 entries, and the
        // benchmark's loop from 1 visits exactly 10,000.
        for (int i = 1; i <= kTransforms; ++i)
            made.push_back(NewTransform(made[0], i));
        return made;
    }();
    return all;
}

// [i] is the parent of [i + 1].
const std::vector<Transform*>& Deep()
{
    static const std::vector<Transform*> all = [] {
        EnsureClasses();
        std::vector<Transform*> made{NewTransform(nullptr, 0)};
        for (int i = 1; i < kTransforms; ++i)
            made.push_back(NewTransform(made.back(), i));
        return made;
    }();
    return all;
}

void MoveRoot(Transform& root, int iteration)
{
    // The low bit flips x between 0 and 1, so successive calls within a run never repeat a
    // position.
    root.SetLocalPosition(Vector3f(float(iteration & 1), 0.0f, 0.0f));
}

void BM_WorldMatricesFlat(benchmark::State& state)
{
    const std::vector<Transform*>& all = Flat();
    Matrix4x4f matrix;
    int iteration = 0;
    for (auto _ : state)
    {
        MoveRoot(*all[0], iteration++);
        for (size_t i = 1; i < all.size(); ++i)
            benchmark::DoNotOptimize(all[i]->CalculateTransformMatrix(matrix));
    }
    state.SetItemsProcessed(state.iterations() * kTransforms);
}
BENCHMARK(BM_WorldMatricesFlat);

void BM_WorldMatricesDeepTopDown(benchmark::State& state)
{
    const std::vector<Transform*>& all = Deep();
    Matrix4x4f matrix;
    int iteration = 0;
    for (auto _ : state)
    {
        MoveRoot(*all[0], iteration++);
        // Parents come before children in the vector, so each parent's matrix has already been
        // asked for in this iteration.
        for (Transform* transform : all)
            benchmark::DoNotOptimize(transform->CalculateTransformMatrix(matrix));
    }
    state.SetItemsProcessed(state.iterations() * kTransforms);
}
BENCHMARK(BM_WorldMatricesDeepTopDown);

void BM_WorldMatrixDeepLeafOnly(benchmark::State& state)
{
    const std::vector<Transform*>& all = Deep();
    Matrix4x4f matrix;
    int iteration = 0;
    for (auto _ : state)
    {
        MoveRoot(*all[0], iteration++);
        benchmark::DoNotOptimize(all.back()->CalculateTransformMatrix(matrix));
    }
}
BENCHMARK(BM_WorldMatrixDeepLeafOnly);

void BM_WorldPositionDeepLeaf(benchmark::State& state)
{
    const std::vector<Transform*>& all = Deep();
    for (auto _ : state)
        benchmark::DoNotOptimize(all.back()->GetPosition());
}
BENCHMARK(BM_WorldPositionDeepLeaf);
}
