/*
 * Times matrix multiplication, two kinds of inversion and the transforming of point arrays. The
 * inputs come from one helper that builds a translation, rotation and scale matrix from a seed,
 * outside the timed loops. Both inversions use the same seed, so their results can be compared.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
Matrix4x4f SampleTRS(float seed)
{
    Matrix4x4f m;
    // The raw quaternion isn't of unit length: for seed 1 its squared length is 0.01 + 0.49 + 0.04
    // + 0.36 = 0.90, hence the Normalize.
    m.SetTRS(Vector3f(seed, 2.0f, -3.0f), Normalize(Quaternionf(0.1f * seed, 0.7f, -0.2f, 0.6f)), Vector3f(1.5f, 2.0f, 0.5f));
    return m;
}
}

// The world-matrix chain of a transform hierarchy is one product per level.
static void Matrix4x4Multiply(benchmark::State& state)
{
    Matrix4x4f a = SampleTRS(1.0f), b = SampleTRS(2.0f), out;
    for (auto _ : state)
    {
        Matrix4x4fMultiply(a, b, out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Matrix4x4Multiply);

static void Matrix4x4Invert(benchmark::State& state)
{
    Matrix4x4f a = SampleTRS(1.0f), out;
    for (auto _ : state)
    {
        // The returned value and the matrix are both kept alive, so neither part of the work can
        // be optimised away.
        benchmark::DoNotOptimize(Matrix4x4f::Invert(a, out));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(Matrix4x4Invert);

static void Matrix4x4InvertAffine(benchmark::State& state)
{
    Matrix4x4f a = SampleTRS(1.0f), out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Matrix4x4f::InvertAffine(a, out));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(Matrix4x4InvertAffine);

// Vertex batches of typical mesh sizes.
static void TransformPoints(benchmark::State& state)
{
    Matrix4x4f m = SampleTRS(1.0f);
    std::vector<Vector3f> in(size_t(state.range(0)), Vector3f(1.0f, 2.0f, 3.0f)), out(in.size());
    for (auto _ : state)
    {
        TransformPoints4x4(m, in.data(), out.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // Counts points, not batches: 10 iterations at 4096 give 40,960 items.
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(TransformPoints)->Arg(256)->Arg(4096);
