// Texture2D upload of a 1024 x 1024 RGBA32 texture through the ES 2.0 device against one raw
// glTexImage2D of the same bytes, each finished on the GPU before the next.

#include "Benchmarks/Runtime/GfxDevice/GLES20BenchmarkScene.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/Graphics/Texture2D.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{
constexpr int kSide = 1024;

void BM_Texture2DUpload(benchmark::State& state)
{
    // The object system has to be running before CreateObjectOfClass can make the texture.
    StartObjectModelForTests();
    GLES20BenchmarkScene scene;
    if (!scene.CreateDevice())
    {
        state.SkipWithError("no headless display");
        return;
    }
    auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->InitTexture(kSide, kSide, kTexFormatRGBA32, 0);
    // Fills the whole image with the same byte that the raw benchmark uses, so both send equal
    // data.
    std::memset(texture->GetRawImageData(), 0x7F, size_t(texture->GetCompleteImageSize()));
    for (auto _ : state)
    {
        texture->UploadTexture(true);
        // Completes the upload inside the iteration, so the driver can't put it off or queue
        // several.
        glFinish();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
    // The texture goes before the scene leaves scope, while the device that holds its GL texture
    // still exists.
    DestroyObjectNow(texture);
}
BENCHMARK(BM_Texture2DUpload)->Unit(benchmark::kMillisecond);

void BM_RawTexImage2D(benchmark::State& state)
{
    GLES20BenchmarkScene scene;
    if (!scene.CreateDevice())
    {
        state.SkipWithError("no headless display");
        return;
    }
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4, 0x7F);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Declares the rows tightly packed. At 4,096 bytes a row the default alignment of 4 would read
    // the same data, so this matters only for other sizes or formats.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (auto _ : state)
    {
        // Specifies level 0 afresh each time, storage and contents together, from 4 MiB of client
        // memory.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glFinish();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
    glDeleteTextures(1, &name);
}
BENCHMARK(BM_RawTexImage2D)->Unit(benchmark::kMillisecond);
} // namespace
