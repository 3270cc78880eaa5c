/*
 * Times the same conversion twice, once through the batch function and once through a loop that
 * converts and copies one colour at a time. Both start from identical sample colours and write at
 * the same stride, so their times compare directly. Input and output buffers are built before the
 * timed loop.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/Math/Color32.h"

// 2,000 float colours (a 500-sprite batch's vertices) to bytes in a vertex buffer's colour channel
// (24-byte vertices), by the batch conversion against the plain loop of the one-colour rule.
namespace
{
constexpr size_t kColours = 2000;
constexpr size_t kStride = 24;

std::vector<ColorRGBAf> SampleColours()
{
    std::vector<ColorRGBAf> colours(kColours);
    // The differing periods vary the channels independently, each within 0 to 1 with both ends
    // reached: red is 0 at i = 0 and 1 at i = 256.
    for (size_t i = 0; i < kColours; ++i)
        colours[i] = ColorRGBAf(float(i % 257) / 256.0f, float(i % 13) / 12.0f, 1.0f - float(i % 101) / 100.0f, float(i % 3) * 0.5f);
    return colours;
}

void BM_TwoThousandColoursToBytesBatch(benchmark::State& state)
{
    const std::vector<ColorRGBAf> colours = SampleColours();
    std::vector<uint8_t> vertices(kColours * kStride);
    for (auto _ : state)
    {
        ColorRGBAfArrayToColorRGBA32(colours.data(), kColours, vertices.data(), kStride);
        // Makes the compiler assume the vertex bytes are read, so the stores can't be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kColours));
}
BENCHMARK(BM_TwoThousandColoursToBytesBatch)->Unit(benchmark::kMicrosecond);

void BM_TwoThousandColoursToBytesScalarLoop(benchmark::State& state)
{
    const std::vector<ColorRGBAf> colours = SampleColours();
    std::vector<uint8_t> vertices(kColours * kStride);
    for (auto _ : state)
    {
        uint8_t* to = vertices.data();
        for (size_t i = 0; i < kColours; ++i, to += kStride)
        {
            const ColorRGBA32 c = ColorRGBAfToColorRGBA32(colours[i]);
            // Copies only the colour's bytes; the rest of the 24-byte vertex stays untouched.
            std::memcpy(to, &c, sizeof(c));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kColours));
}
BENCHMARK(BM_TwoThousandColoursToBytesScalarLoop)->Unit(benchmark::kMicrosecond);
} // namespace
