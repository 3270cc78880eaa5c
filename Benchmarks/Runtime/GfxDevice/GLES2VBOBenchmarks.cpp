// Vertex buffers of the OpenGL ES 2.0 device on the headless driver: 10,000 small mesh draws
// through GLES2VBO against the same raw GL calls, and one dynamic batch of 10,000 small meshes
// against drawing them one by one. Not run by CI.
#include "GLES20BenchmarkScene.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/opengles20/GLES2VBO.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Both benchmarks and the batched one report items per second over this count, so their rates
// compare as time per mesh.
constexpr int kDraws = 10000;
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Twelve bytes of position and four of colour make 16 bytes without padding. The literal strides
// of 16 and the colour offset of 12 below rely on this layout and must change with it.
struct Vertex
{
    float x, y, z;
    uint8_t rgba[4];
};

// A 64 x 64 framebuffer, the device, a vertex-colour program and a one-triangle mesh.
struct VBOScene : GLES20BenchmarkScene
{
    std::unique_ptr<GLES2VBO> vbo;
    ChannelBindings channels;
    std::vector<Vertex> vertices = {{-1, -1, 0, {255, 0, 0, 255}}, {1, -1, 0, {255, 0, 0, 255}}, {0, 1, 0, {255, 0, 0, 255}}};
    std::vector<uint16_t> indices = {0, 1, 2};
    VertexBufferSource source = {};
    GLuint program = 0;

    bool Create()
    {
        if (!CreateDevice())
            return false;

        program = UseVertexColourProgram(channels);
        // The colour offset of 12 in the next line is the byte just after the three 4-byte
        // position floats.
        source.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        source.channels[kShaderChannelColor] = ChannelInfo{0, 12, kChannelFormatColor, 1};
        // One interleaved stream carries both channels, so its mask has both bits set, and 16 is
        // sizeof(Vertex).
        source.streams[0] = StreamInfo{(1u << kShaderChannelVertex) | (1u << kShaderChannelColor), 0, 0, 16, 0};
        // The source borrows the vector's storage. The batching benchmark reads through it on
        // every draw, so vertices must not grow or be reassigned after this point.
        source.data = reinterpret_cast<const uint8_t*>(vertices.data());
        source.dataSize = uint32_t(vertices.size() * sizeof(Vertex));
        source.vertexCount = 3;
        vbo = std::make_unique<GLES2VBO>(*device);
        vbo->UpdateVertexData(source);
        vbo->UpdateIndexData(IndexBufferSource{indices.data(), 3, 1});
        return true;
    }
    // The body runs before the base class is torn down, so the buffers and the program go while
    // the device they were made on still exists.
    ~VBOScene()
    {
        vbo.reset();
        glDeleteProgram(program);
    }
};

void BM_SmallMeshDrawsThroughGLES2VBO(benchmark::State& state)
{
    VBOScene scene;
    if (!scene.Create())
    {
        state.SkipWithError("no headless display");
        return;
    }
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
            scene.vbo->DrawVBO(scene.channels, 0, 3, kPrimitiveTriangles, 0, 3);
        // Waits until the GPU has carried out all 10,000 draws. Without it an iteration would time
        // little more than the queueing of commands.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_SmallMeshDrawsThroughGLES2VBO)->Unit(benchmark::kMillisecond);

void BM_SmallMeshDrawsRawGL(benchmark::State& state)
{
    VBOScene scene;
    if (!scene.Create())
    {
        state.SkipWithError("no headless display");
        return;
    }
    // The scene's own vbo stays idle here. These buffers get the same three vertices (48 bytes)
    // and three 16-bit indices (6 bytes), so the two benchmarks draw identical meshes.
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scene.vertices.size() * sizeof(Vertex)), scene.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, 6, scene.indices.data(), GL_STATIC_DRAW);
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            // What a draw without any cache sends.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
            // The array buffer has to be bound before the glVertexAttribPointer calls, because
            // each of them captures the buffer bound at that moment and reads its pointer argument
            // as a byte offset into it.
            glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 16, nullptr);
            // GL_TRUE normalises the bytes, so a red of 255 reaches the shader as 1.0.
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 16, reinterpret_cast<const void*>(12));
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    // Runs before the scene's destructor, while the context that owns the names is still there.
    glDeleteBuffers(2, buffers);
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_SmallMeshDrawsRawGL)->Unit(benchmark::kMillisecond);

void BM_SmallMeshesDynamicallyBatched(benchmark::State& state)
{
    VBOScene scene;
    if (!scene.Create())
    {
        state.SkipWithError("no headless display");
        return;
    }
    // Batches of 300 meshes keep each chunk within the 16-bit index range.
    constexpr int kPerBatch = 300;
    for (auto _ : state)
    {
        // 10,000 meshes in steps of 300 make 34 batches. The last starts at 9,900 and holds only
        // 100 meshes, which is why the inner loop also tests against kDraws.
        for (int first = 0; first < kDraws; first += kPerBatch)
        {
            // The limits are upper bounds for the batch: 300 meshes of three vertices and three
            // indices give 900 of each. The short last batch asks for the same room and fills a
            // third of it.
            scene.device->BeginDynamicBatching(scene.channels, scene.source.streams[0].channelMask, 3 * kPerBatch,
                                               3 * kPerBatch, kPrimitiveTriangles);
            // Each mesh is appended with the identity matrix, so the batch holds 300 copies of the
            // same triangle at the same place.
            for (int i = first; i < first + kPerBatch && i < kDraws; ++i)
                scene.device->DynamicBatchMesh(kIdentity, scene.source, 0, 3,
                                               IndexBufferSource{scene.indices.data(), 3, 1}, 0, 3);
            scene.device->EndDynamicBatching(0);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_SmallMeshesDynamicallyBatched)->Unit(benchmark::kMillisecond);
} // namespace
