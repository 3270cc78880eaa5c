// The renderer scene's cull over n boxes (the argument), against the bare plane test of the same
// boxes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Geometry/Intersection.h"

namespace
{
// Feeds the renderer scene with stub renderers that have a fixed box and draw nothing, so that the
// cull is measured without meshes or a graphics device. CullScene creates the scene, registers the
// stubs and keeps a plain copy of their boxes; the engine's cull runs over the former and the
// plane loop over the latter, with the same planes. The last benchmark times both in each
// iteration and reports their quotient.
class BenchRenderer : public BaseRenderer
{
public:
    explicit BenchRenderer(const AABB& bounds) : BaseRenderer(kRendererMesh), m_Bounds(bounds) {}
    void Render(int, const ChannelBindings&) override {}
    void UpdateTransformInfo() override { m_TransformInfo.worldAABB = m_Bounds; }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    int GetMaterial(int) const override { return 0; }

private:
    AABB m_Bounds;
};

// The cull's callback: the untyped pointer is the caller's int, so whoever passes Accept must pass
// the address of an int as its user data.
bool Accept(void* count, const SceneNode&, const AABB&)
{
    ++*static_cast<int*>(count);
    return true;
}

// A scene of n unit boxes scattered over a 200-unit cube, half of them in a perspective view.
struct CullScene
{
    explicit CullScene(int n)
    {
        CreateRendererScene();
        CreateLODManager();
        uint32_t seed = 12345;
        // A linear congruential generator, wrapping modulo 2^32. Dropping the low 8 bits leaves
        // 24, which a float holds exactly, so the result lies in [0, 1) and never rounds up to 1.
        // The fixed seed repeats the same sequence for each scene.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1 << 24);
        };
        for (int i = 0; i < n; ++i)
        {
            const AABB bounds(Vector3f(next() * 200.0f - 100.0f, next() * 200.0f - 100.0f, -next() * 200.0f),
                              Vector3f(0.5f, 0.5f, 0.5f));
            // Held by pointer because the scene is given the raw address, which must stay valid
            // while the vector grows.
            renderers.push_back(std::make_unique<BenchRenderer>(bounds));
            renderers.back()->SetSceneHandle(GetRendererScene().AddRenderer(renderers.back().get()));
            allBounds.push_back(bounds);
        }
        Matrix4x4f projection;
        projection.SetPerspective(60.0f, 1.5f, 0.3f, 150.0f);
        // The projection alone serves as world-to-clip, so the view sits at the origin looking
        // down negative z; boxes well past z = -150 fall behind the far plane.
        ExtractProjectionPlanes(projection, parameters.planes);
        parameters.planeCount = 6;
        parameters.worldToClip = projection;
    }
    ~CullScene()
    {
        // This body runs before the members are destroyed, so the scene is gone before the
        // renderers it points to.
        DestroyRendererScene();
        DestroyLODManager();
    }
    std::vector<std::unique_ptr<BenchRenderer>> renderers;
    std::vector<AABB> allBounds;
    CullingParameters parameters;
};

void BM_SceneCull(benchmark::State& state)
{
    CullScene scene(int(state.range(0)));
    int visible = 0;
    for (auto _ : state)
    {
        visible = 0;
        GetRendererScene().CullRenderers(scene.parameters, &Accept, &visible, nullptr);
        GetRendererScene().EndFrame();
        benchmark::DoNotOptimize(visible);
    }
    // The count is reset in each iteration, so this is one cull's result and not a sum.
    state.counters["visible"] = visible;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // An inverted rate gives time per renderer: 1,000 renderers at 50 microseconds an iteration
    // show as 50 ns.
    state.counters["per renderer"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneCull)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_BruteForceBoundsInsidePlanes(benchmark::State& state)
{
    CullScene scene(int(state.range(0)));
    for (auto _ : state)
    {
        int visible = 0;
        for (const AABB& bounds : scene.allBounds)
            visible += BoundsInsidePlanes(bounds, scene.parameters.planes, scene.parameters.planeCount);
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BruteForceBoundsInsidePlanes)->Arg(1000)->Arg(10000)->Arg(100000);

// The scene's cull (with its layer, LOD and distance tests, callbacks and visibility marks) as a
// multiple of the bare plane loop over the same boxes.
void BM_SceneCullRatioToBruteForce(benchmark::State& state)
{
    CullScene scene(int(state.range(0)));
    using Clock = std::chrono::steady_clock;
    Clock::duration cullTime{}, bruteTime{};
    for (auto _ : state)
    {
        // Timing both loops back to back lets a slow spell of the machine weigh on both sums.
        // EndFrame counts towards the cull.
        const Clock::time_point start = Clock::now();
        int visible = 0;
        GetRendererScene().CullRenderers(scene.parameters, &Accept, &visible, nullptr);
        GetRendererScene().EndFrame();
        const Clock::time_point middle = Clock::now();
        int brute = 0;
        for (const AABB& bounds : scene.allBounds)
            brute += BoundsInsidePlanes(bounds, scene.parameters.planes, scene.parameters.planeCount);
        const Clock::time_point end = Clock::now();
        benchmark::DoNotOptimize(visible);
        benchmark::DoNotOptimize(brute);
        cullTime += middle - start;
        bruteTime += end - middle;
    }
    state.counters["ratio"] = bruteTime.count() > 0 ? double(cullTime.count()) / double(bruteTime.count()) : 0.0;
}
BENCHMARK(BM_SceneCullRatioToBruteForce)->Arg(1000)->Arg(10000)->Arg(100000);
} // namespace
