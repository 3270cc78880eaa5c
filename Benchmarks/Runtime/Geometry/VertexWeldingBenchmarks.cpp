#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Runtime/Geometry/VertexWelding.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
// A grid mesh exported with split vertices: every quad has its own four corners, so each inner
// grid point appears four times. Welding should stay linear in the vertex count.
void BM_WeldSplitGrid(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    std::vector<Vector3f> source;
    std::vector<std::uint16_t> sourceIndices;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const std::uint16_t base = static_cast<std::uint16_t>(source.size());
            source.push_back(Vector3f(float(x), float(y), 0));
            source.push_back(Vector3f(float(x + 1), float(y), 0));
            source.push_back(Vector3f(float(x + 1), float(y + 1), 0));
            source.push_back(Vector3f(float(x), float(y + 1), 0));
            for (std::uint16_t i : {0, 1, 2, 0, 2, 3})
                sourceIndices.push_back(static_cast<std::uint16_t>(base + i));
        }
    for (auto _ : state)
    {
        dynamic_array<Vector3f> positions;
        positions.assign(source.data(), source.data() + source.size());
        dynamic_array<std::uint16_t> indices;
        indices.assign(sourceIndices.data(), sourceIndices.data() + sourceIndices.size());
        dynamic_array<std::uint16_t> remap;
        benchmark::DoNotOptimize(WeldVertices(positions, indices, remap));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_WeldSplitGrid)->Arg(16)->Arg(64)->Arg(127);
} // namespace
