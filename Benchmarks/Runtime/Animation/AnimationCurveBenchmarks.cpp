// Curve evaluation: a 30-key curve evaluated at times that move forward a little each call (as a
// playing state asks), through the curve's cache, and the anchor in the same run: the plain Hermite
// formula of one segment with its four values already at hand, which is the least any evaluation
// does. Also random times, where the cache misses and a search finds the segment.
#include <benchmark/benchmark.h>

#include "Runtime/Animation/AnimationCurve.h"

namespace
{
constexpr int kKeys = 30;

AnimationCurve& Curve()
{
    static AnimationCurve curve = [] {
        AnimationCurve made;
        for (int i = 0; i < kKeys; ++i)
        {
            const float t = float(i) * 0.1f;
            made.AddCurveKey(Keyframe{t, float((i * 37) % 11) * 0.3f, 0.5f, -0.25f});
        }
        return made;
    }();
    return curve;
}

float Hermite(float t, float p0, float m0, float m1, float p1)
{
    const float t2 = t * t, t3 = t2 * t;
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * p0 + (t3 - 2.0f * t2 + t) * m0 + (t3 - t2) * m1 + (-2.0f * t3 + 3.0f * t2) * p1;
}

void BM_HermiteAnchor(benchmark::State& state)
{
    float t = 0.0f, p0 = 1.0f, m0 = 0.5f, m1 = -0.25f, p1 = 2.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(p0);
        benchmark::DoNotOptimize(Hermite(t, p0, m0, m1, p1));
        t += 0.001f;
        if (t > 1.0f)
            t = 0.0f;
    }
}
BENCHMARK(BM_HermiteAnchor);

void BM_EvaluateCurveForward(benchmark::State& state)
{
    AnimationCurve& curve = Curve();
    float t = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(curve.EvaluateCurve(t));
        t += 0.001f;
        if (t > 2.9f)
            t = 0.0f;
    }
}
BENCHMARK(BM_EvaluateCurveForward);

void BM_EvaluateCurveRandom(benchmark::State& state)
{
    AnimationCurve& curve = Curve();
    uint32_t seed = 12345;
    for (auto _ : state)
    {
        seed = seed * 1664525u + 1013904223u;
        const float t = float(seed >> 8) * (2.9f / 16777216.0f);
        benchmark::DoNotOptimize(curve.EvaluateCurve(t));
    }
}
BENCHMARK(BM_EvaluateCurveRandom);
} // namespace
