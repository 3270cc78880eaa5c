// The OpenGL ES 2.0 device on the headless driver: the state cache's hit path against the
// redundant GL calls it saves, and 10,000 small immediate draws through the device against the same
// raw GL calls. Not run by CI.
#include "GLES20BenchmarkScene.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// One string holds both stages, and the VERTEX and FRAGMENT guards pick the part for each compile.
// The program has no uniforms, so drawing with it needs no property values.
constexpr const char* kProgram = "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesColor;\n"
                                 "varying vec4 c;\nvoid main() { gl_Position = _glesVertex; c = _glesColor; }\n#endif\n"
                                 "#ifdef FRAGMENT\nvarying vec4 c;\nvoid main() { gl_FragColor = c; }\n#endif\n";

// Answers false to every lookup and leaves the output untouched. That suffices for a program that
// declares no uniforms.
class NoValues : public ShaderPropertySource
{
public:
    bool GetVector(const std::string&, float*) override { return false; }
    bool GetMatrix(const std::string&, float*) override { return false; }
};

// A context with a 64 x 64 framebuffer, the device and one vertex-colour program.
struct Scene : GLES20BenchmarkScene
{
    std::unique_ptr<GpuProgram> program;
    NoValues values;

    // The device has to exist before the program is created on it. A program that fails to compile
    // is reported like a missing context, so the benchmark is skipped rather than timed without a
    // usable shader.
    bool Create()
    {
        if (!CreateDevice())
            return false;
        std::vector<std::string> errors;
        program = CreateGpuProgram(kProgram, errors);
        // The cast is unchecked: it holds only as long as the source in kProgram yields a
        // GlslGpuProgramGLES20. The address of values is that of a member, so it stays valid for
        // the life of the scene.
        device->SetGlslProgram(static_cast<GlslGpuProgramGLES20*>(program.get()), &values);
        device->SetViewport(0, 0, 64, 64);
        return program->IsSupported();
    }
    // Drops the program before the base class goes, while the device is still there.
    ~Scene() { program.reset(); }
};

GfxBlendState AlphaBlend()
{
    GfxBlendState state = {};
    state.srcBlend = state.srcBlendAlpha = kBlendSrcAlpha;
    state.dstBlend = state.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    state.renderTargetWriteMask = 15;
    return state;
}

void BM_StateCacheHits(benchmark::State& state)
{
    Scene scene;
    if (!scene.Create())
        return state.SkipWithError("no headless context");
    GfxDevice& device = *scene.device;
    // Depth writes on and a less-or-equal test, the same state that the raw benchmark sends with
    // glDepthMask and glDepthFunc.
    GfxDepthState depthDesc = {1, kFuncLEqual};
    GfxRasterState rasterDesc = {kCullBack, 0.0f, 0.0f};
    // The state objects are made once, outside the loop, so the timing covers only setting them.
    // From the second iteration on, each call names the state that is already set.
    const DeviceBlendState* blend = device.CreateBlendState(AlphaBlend());
    const DeviceDepthState* depth = device.CreateDepthState(depthDesc);
    const DeviceRasterState* raster = device.CreateRasterState(rasterDesc);
    for (auto _ : state)
    {
        device.SetBlendState(blend, 0.0f);
        device.SetDepthState(depth);
        device.SetRasterState(raster);
    }
}
BENCHMARK(BM_StateCacheHits);

// What the cache saves: the same state sent to the driver every time.
void BM_RedundantGLStateCalls(benchmark::State& state)
{
    // The scene is here for its current context. Nothing is drawn and there is no glFinish, so
    // both this benchmark and its cached twin time the CPU cost of the calls alone.
    Scene scene;
    if (!scene.Create())
        return state.SkipWithError("no headless context");
    for (auto _ : state)
    {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        glEnable(GL_BLEND);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
    }
}
BENCHMARK(BM_RedundantGLStateCalls);

// The draw preparation of a fixed-function state already compiled: the key, one lookup, the
// program's values and the per-object matrices.
void BM_FixedFunctionDrawPreparation(benchmark::State& state)
{
    Scene scene;
    if (!scene.Create())
        return state.SkipWithError("no headless context");
    GfxDeviceGLES20& device = *scene.device;
    // A null program leaves the draw to the fixed-function path, which has to find a program for
    // the current lighting state.
    device.SetGlslProgram(nullptr, nullptr);
    device.SetFFLighting(true, true, kColorMatDisabled);
    device.DisableLights(1);
    // One call before the loop takes the cost of the first use of this state, so the iterations
    // measure only the repeated case.
    device.BeforeDrawCall(false);
    for (auto _ : state)
        device.BeforeDrawCall(false);
}
BENCHMARK(BM_FixedFunctionDrawPreparation);

constexpr int kDraws = 10000;

void BM_TenThousandImmediateDraws(benchmark::State& state)
{
    Scene scene;
    if (!scene.Create())
        return state.SkipWithError("no headless context");
    GfxDevice& device = *scene.device;
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            // Spreads the triangles over 64 positions across clip space: i = 0 gives -1, i = 32
            // gives 0 and i = 63 gives 0.96875, then i = 64 starts again at -1. With sides of 0.05
            // a triangle spans 1.6 pixels of the 64-pixel viewport, so filling costs little beside
            // the calls.
            const float x = float(i % 64) / 32.0f - 1.0f;
            device.ImmediateColor(1, 0, 0, 1);
            device.ImmediateBegin(kImmediateTriangles);
            device.ImmediateVertex(x, -1, 0);
            device.ImmediateVertex(x + 0.05f, -1, 0);
            device.ImmediateVertex(x, -0.95f, 0);
            device.ImmediateEnd();
        }
        // The GPU must finish the 10,000 draws inside the iteration; otherwise their cost could
        // slip into a later one.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_TenThousandImmediateDraws)->Unit(benchmark::kMillisecond);

// The same draws in raw GL: one streamed buffer of the same vertex layout.
void BM_TenThousandRawGLDraws(benchmark::State& state)
{
    Scene scene;
    if (!scene.Create())
        return state.SkipWithError("no headless context");
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            const float x = float(i % 64) / 32.0f - 1.0f;
            // Zeroing first means that only x, y, red and alpha need to be written: z, green and
            // blue stay 0, which gives the opaque red of the device benchmark.
            ImmediateVertexGLES20 vertices[3] = {};
            const float positions[3][2] = {{x, -1}, {x + 0.05f, -1}, {x, -0.95f}};
            for (int v = 0; v < 3; ++v)
            {
                vertices[v].position[0] = positions[v][0];
                vertices[v].position[1] = positions[v][1];
                vertices[v].color[0] = vertices[v].color[3] = 255;
            }
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            // Respecifying the whole store for each draw lets the driver hand out fresh memory
            // instead of waiting for a previous draw that still reads the old one.
            glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STREAM_DRAW);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ImmediateVertexGLES20), nullptr);
            // The offset comes from the struct, so the raw path follows any change to the device's
            // immediate vertex layout. Normalising turns 255 into 1.0.
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImmediateVertexGLES20),
                                  reinterpret_cast<const void*>(offsetof(ImmediateVertexGLES20, color)));
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(1);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            // Arrays and buffer are put back after every draw, so each draw pays for its complete
            // set-up and leaves nothing for the next to reuse.
            glDisableVertexAttribArray(0);
            glDisableVertexAttribArray(1);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
        }
        glFinish();
    }
    glDeleteBuffers(1, &buffer);
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_TenThousandRawGLDraws)->Unit(benchmark::kMillisecond);
} // namespace
