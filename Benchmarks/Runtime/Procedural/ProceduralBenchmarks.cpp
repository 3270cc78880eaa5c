// One 512 x 512 RGBA32 procedural output from an input change to its upload (the queue, the
// worker, the engine stand-in and the device upload of its mip chain) against the stand-in's
// computation called directly plus one glTexImage2D of the same pixels, each finished on the GPU.

#include "Benchmarks/Runtime/GfxDevice/GLES20BenchmarkScene.h"
#include "Common/EngineTestBoot.h"
#include "External/SubstanceEngine/SubstanceEngine.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/Procedural/SubstanceSystem.h"
#include "Runtime/Procedural/ProceduralTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

namespace
{
constexpr int kSide = 512;
// Sizes are given as powers of two: 2^9 = 512, which is kSide. Changing one means changing the
// other, and the integer copy in the second benchmark.
const float kSize[4] = {9, 9, 0, 0};

// The cast is unchecked, so classID must be the class of T. The caller destroys the object with
// DestroyObjectNow.
template<class T>
T* Make(int classID)
{
    auto* object = static_cast<T*>(CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

void BM_ProceduralInputToUpload(benchmark::State& state)
{
    StartObjectModelForTests();
    GLES20BenchmarkScene scene;
    if (!scene.CreateDevice())
    {
        state.SkipWithError("no headless display");
        return;
    }
    auto* archive = Make<SubstanceArchive>(kClassSubstanceArchive);
    archive->SetPackageData(ProceduralTest::TilesPackageBytes());
    auto* texture = Make<ProceduralTexture>(kClassProceduralTexture);
    // The output's id goes in the upper 32 bits, so an id of 3 becomes 0x300000000. The cast must
    // come before the shift, as a 32-bit value can't be shifted by 32.
    texture->SetSubstanceTextureUID(uint64_t(ProceduralTest::kChecker) << 32);
    texture->SetFormat(1);
    auto* material = Make<ProceduralMaterial>(kClassProceduralMaterial);
    material->SetPackage(archive);
    material->GetInputs() = ProceduralTest::TilesInputs();
    material->GetTextureReferences().push_back(PPtr<ProceduralTexture>(texture));
    material->ResolveReferences(0);
    material->SetInputVector("$outputsize", kSize);
    // The first generation happens here, outside the timing, so the loop measures input changes
    // alone. The width check then confirms that an output of the expected size exists.
    material->RebuildTexturesImmediately();
    if (texture->GetDataWidth() != kSide)
    {
        state.SkipWithError("the output was not generated");
        return;
    }
    float red = 0.0f;
    for (auto _ : state)
    {
        // Red alternates 1, 0, 1 and so on, so each iteration really changes the input.
        red = red == 0.0f ? 1.0f : 0.0f;
        const float colour[4] = {red, 0.5f, 0.0f, 1.0f};
        material->SetInputVector("colourA", colour);
        material->RebuildTexturesImmediately();
        glFinish();
    }
    // Counts the top level only, 512 x 512 x 4 = 1,048,576 bytes an iteration, the same figure as
    // in the anchor.
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
    DestroyObjectNow(material);
    DestroyObjectNow(texture);
    DestroyObjectNow(archive);
}
// Wall time is used because part of the work runs on a worker, which the main thread's CPU time
// would leave out.
BENCHMARK(BM_ProceduralInputToUpload)->Unit(benchmark::kMillisecond)->UseRealTime();

// Maps ids from before linking to those after it: slot 0 is read for outputs, slot 1 for inputs.
// It is global because the callback gets no pointer to the caller's data.
std::map<uint32_t, uint32_t> gRenumbered[2];
void Renumbered(SubstanceLinkerContext*, uint32_t kind, uint32_t before, uint32_t after) { gRenumbered[kind & 1][before] = after; }
// aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up: 100
// bytes at alignment 16 become 112. The alignment must not be zero.
void* Allocate(size_t size, size_t alignment) { return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment); }
void Free(void* pointer) { std::free(pointer); }

// The anchor: the same graph linked once, then per iteration the colour queued, the output
// computed and fetched and its top level given to the device.
void BM_SubstanceComputationAndTexImage2D(benchmark::State& state)
{
    GLES20BenchmarkScene scene;
    if (!scene.CreateDevice())
    {
        state.SkipWithError("no headless display");
        return;
    }
    const std::vector<uint8_t> package = ProceduralTest::TilesPackageBytes();
    SubstanceLinkerContext* linker = nullptr;
    SubstanceLinkerHandle* link = nullptr;
    CreateLinkerContext(&linker, kSubstanceLinkerVersion, kSubstanceLinkerEngineCode);
    SetLinkerCallback(linker, kSubstanceLinkerCallbackRenumber, &Renumbered);
    CreateLinkerHandle(&link, linker);
    PushLinkerPackage(link, package.data(), package.size());
    SubstanceChannelLayout layout = {};
    // Channel c of the new output comes from channel c of the checker output, so the order is
    // unchanged.
    for (uint32_t c = 0; c < 4; ++c)
        layout.entries[c] = {ProceduralTest::kChecker, c, 0, 0};
    uint32_t formatted = 0;
    OverrideOutputFormat(link, &formatted, ProceduralTest::kChecker, kSubstanceFormatRGBA32, 0, 2, &layout);
    // Selects the output by the id the override just wrote to formatted, which is also the key for
    // finding its linked id later.
    SelectLinkerOutputs(link, kSubstanceLinkerSelectSelect, formatted);
    const uint8_t* linked = nullptr;
    size_t linkedSize = 0;
    SubstanceRenderContext* context = nullptr;
    SubstanceRenderHandle* handle = nullptr;
    CreateRenderContext(&context, nullptr, kSubstanceRenderVersion, 0);
    SetRenderCallback(context, kSubstanceCallbackMalloc, reinterpret_cast<SubstanceCallback>(&Allocate));
    SetRenderCallback(context, kSubstanceCallbackFree, reinterpret_cast<SubstanceCallback>(&Free));
    // The render handle is built from the linked bytes, so the short circuit skips it when linking
    // fails.
    if (LinkSubstances(link, &linked, &linkedSize) != 0 || CreateRenderHandle(&handle, context, linked, linkedSize, 0) != 0)
    {
        state.SkipWithError("the graph did not link");
        return;
    }
    // Inputs are queued by index, so this walks the descriptions until DescribeInput fails,
    // comparing each with the id the linker gave the input.
    auto indexOf = [&](uint32_t packageInput) {
        SubstanceInputDescription description;
        for (uint32_t index = 0; DescribeInput(handle, index, &description) == 0; ++index)
            if (description.identifier == gRenumbered[1][packageInput])
                return index;
        return 0u;
    };
    const uint32_t colourIndex = indexOf(ProceduralTest::kColourA);
    const int32_t size[4] = {9, 9, 0, 0};
    // Queued once, while the loop queues only the colour. The upload reads 512 x 512 pixels from
    // the result, so this size has to hold for every computation.
    QueueInputValue(handle, 0, indexOf(ProceduralTest::kSize), kSubstanceInputInt2, size, 0);
    const uint32_t output = gRenumbered[0][formatted];

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    float red = 0.0f;
    for (auto _ : state)
    {
        red = red == 0.0f ? 1.0f : 0.0f;
        const float colour[4] = {red, 0.5f, 0.0f, 1.0f};
        QueueInputValue(handle, 0, colourIndex, kSubstanceInputFloat4, colour, 0);
        QueueOutputs(handle, kSubstanceQueueOutputsFlag, &output, 1, 0);
        RunComputation(handle, 0);
        SubstanceTextureResult result = {};
        FetchOutputs(handle, kSubstanceFetchFlag, output, 1, &result);
        EndBatch(handle);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, result.buffer);
        glFinish();
        // glTexImage2D has taken its copy of the pixels by the time it returns, so the buffer can
        // go. It is released on each pass, or every iteration would leak an image.
        Free(result.buffer);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
    glDeleteTextures(1, &name);
    // Each handle is released before the context it was created from.
    ReleaseRenderHandle(handle);
    ReleaseRenderContext(context);
    ReleaseLinkerHandle(link);
    ReleaseLinkerContext(linker);
}
BENCHMARK(BM_SubstanceComputationAndTexImage2D)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
