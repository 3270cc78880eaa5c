// The substance engine's PVRTC outputs through the engine's software decoder: a material in the
// default compressed format shows its generated colours.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "External/SubstanceEngine/SubstanceEngine.h"
#include "External/SubstanceEngine/SubstancePackage.h"
#include "Runtime/Graphics/TextureDecompression.h"
#include "Runtime/Graphics/TextureFormat.h"

namespace
{
// Builds a one-graph checker package in memory, links it with its output switched to PVRTC,
// renders it and decodes the result with the engine's own decompressor. Each stage consumes what
// the previous one produced, so every call is an ASSERT and the order is fixed. Input only
// shortens the writing of the graph's inputs.
SubstancePackageInput Input(uint32_t identifier, const char* name, uint32_t type, std::vector<float> value)
{
    SubstancePackageInput input;
    input.identifier = identifier;
    input.name = name;
    input.type = type;
    std::copy(value.begin(), value.end(), input.defaultValue);
    return input;
}
} // namespace

TEST(SubstanceOutputDecode, PVRTCCheckerDecodesToItsColoursInsideTheCells)
{
    SubstancePackageGraph graph;
    graph.name = "checker";
    // The output size is given as powers of two: 5 and 5 mean 2^5 = 32 pixels a side, the size
    // decoded below.
    graph.inputs = {Input(1, "a", kSubstanceInputFloat4, {1, 0, 0, 1}), Input(2, "b", kSubstanceInputFloat4, {0, 0, 1, 1}),
                    Input(3, "tiles", kSubstanceInputInt1, {2}), Input(4, "$outputsize", kSubstanceInputInt2, {5, 5})};
    // Output 10 is a checker fed by inputs 1, 2 and 3: the two colours and the tile count.
    graph.outputs = {{10, 0, kSubstanceGeneratorChecker, {1, 2, 3, 0}}};
    SubstancePackage package;
    package.graphs.push_back(graph);
    const std::vector<uint8_t> bytes = WriteSubstancePackage(package);

    SubstanceLinkerContext* linkerContext = nullptr;
    SubstanceLinkerHandle* linker = nullptr;
    ASSERT_EQ(0, CreateLinkerContext(&linkerContext, kSubstanceLinkerVersion, kSubstanceLinkerEngineCode));
    ASSERT_EQ(0, CreateLinkerHandle(&linker, linkerContext));
    ASSERT_EQ(0, PushLinkerPackage(linker, bytes.data(), bytes.size()));
    SubstanceChannelLayout layout = {};
    // Each channel entry names output 10 and its own index, so the channels keep their order.
    for (uint32_t c = 0; c < 4; ++c)
        layout.entries[c] = {10, c, 0, 1};
    uint32_t formatted = 0;
    // The override returns a new identifier, and that one is selected for linking instead of 10.
    ASSERT_EQ(0, OverrideOutputFormat(linker, &formatted, 10, kSubstanceFormatPVRTC4, 0, 2, &layout));
    ASSERT_EQ(0, SelectLinkerOutputs(linker, kSubstanceLinkerSelectSelect, formatted));
    const uint8_t* data = nullptr;
    size_t size = 0;
    ASSERT_EQ(0, LinkSubstances(linker, &data, &size));

    SubstanceRenderContext* context = nullptr;
    SubstanceRenderHandle* render = nullptr;
    ASSERT_EQ(0, CreateRenderContext(&context, nullptr, kSubstanceRenderVersion, 0));
    ASSERT_EQ(0, CreateRenderHandle(&render, context, data, size, 0));
    SubstanceOutputDescription output;
    ASSERT_EQ(0, DescribeOutput(render, 0, &output));
    ASSERT_EQ(0, QueueOutputs(render, kSubstanceQueueOutputsFlag, &output.identifier, 1, 0));
    ASSERT_EQ(0, RunComputation(render, 0));
    SubstanceTextureResult result;
    // The fetched buffer passes to the caller, who frees it at the end with the 16-byte aligned
    // delete.
    ASSERT_EQ(0, FetchOutputs(render, kSubstanceFetchFlag, output.identifier, 1, &result));
    ASSERT_EQ(0, EndBatch(render));

    // The engine's size of the top level is what the engine wrote first.
    std::vector<uint32_t> pixels(32 * 32);
    // At four bits per pixel the 32x32 level takes 512 bytes from the start of the buffer.
    ASSERT_TRUE(TextureDecompressLevel(kTexFormatPVRTC_RGBA4, 32, 32, 0, static_cast<const uint8_t*>(result.buffer), 32, 32,
                                       pixels.data()));
    const auto at = [&](int x, int y) {
        uint8_t rgba[4];
        // Copying the bytes gives R, G, B, A in memory order whatever the host's integer order.
        std::memcpy(rgba, &pixels[size_t(y) * 32 + size_t(x)], 4);
        return std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]};
    };
    // Two tiles across 32 pixels make 16-pixel cells, so 8 and 24 are cell centres. PVRTC blends
    // colours between neighbouring blocks, so exact values can only be expected away from the cell
    // edges.
    EXPECT_EQ(at(8, 8), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(at(24, 8), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(at(8, 24), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(at(24, 24), (std::vector<int>{255, 0, 0, 255}));

    ::operator delete(result.buffer, std::align_val_t(16));
    // Handles are released before the contexts they were made from.
    ReleaseRenderHandle(render);
    ReleaseRenderContext(context);
    ReleaseLinkerHandle(linker);
    ReleaseLinkerContext(linkerContext);
}
