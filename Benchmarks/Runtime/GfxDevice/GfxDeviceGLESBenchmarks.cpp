// The OpenGL ES 1.1 device on the headless driver: 10,000 small immediate draws through the
// device against the same raw 1.1 calls, and setting the same texture combiners again against
// sending their glTexEnv sequence. Not run by CI.
#include "Platform/EglContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESCaps.h"
#include "Runtime/GfxDevice/GLESCommon/GLContextCapsSource.h"
#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/TextureStage.h"
#include "Runtime/Shaders/PassTextureStage.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <GLES/gl.h>
#include <GLES/glext.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// A 1.1 context with a 64 x 64 framebuffer and the device on it, installed.
struct Scene
{
    // Declared first and therefore destroyed last: the members below are released before the
    // context itself goes.
    EglContext context;
    GLESEntryPoints gl = MakeCoreGLESEntryPoints();
    std::unique_ptr<GfxDeviceGLES> device;
    GLuint framebuffer = 0, color = 0;

    // The steps build on each other: a current context, then the capabilities read from it, then a
    // framebuffer to draw into, then the device. The device is made last, so a non-null device
    // tells the destructor that everything before it succeeded.
    bool Create()
    {
        if (!EglDisplayAvailable() || !context.Create(kGlesApi11, 0, 0) || !context.MakeCurrent())
            return false;
        GLContextCapsSource source(gl);
        // Fills the process-wide capabilities, which the destructor resets so that the next scene
        // detects its own.
        DetectGLESCaps(GetGraphicsCaps(), source, gl);
        // Framebuffer objects are an extension in OpenGL ES 1.1, so the entry point can be null.
        // The context is created with a size of 0 x 0, and the benchmarks draw into the
        // renderbuffer attached below.
        if (gl.GenFramebuffers == nullptr)
            return false;
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
        gl.GenRenderbuffers(1, &color);
        gl.BindRenderbuffer(GL_RENDERBUFFER_OES, color);
        gl.RenderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, 64, 64);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, color);
        device = std::make_unique<GfxDeviceGLES>(gl, nullptr);
        // The global holds a plain pointer while the scene keeps ownership, so it has to be
        // cleared before the device is destroyed.
        SetGfxDevice(device.get());
        device->SetViewport(0, 0, 64, 64);
        return true;
    }
    ~Scene()
    {
        // With no device, Create returned before generating any framebuffer or renderbuffer name,
        // so there are none to delete.
        if (device == nullptr)
            return;
        // The order matters: the global pointer is cleared first so that it never dangles, the
        // device and the GL objects go while the context is still current, and only then is the
        // context released.
        SetGfxDevice(nullptr);
        device.reset();
        gl.DeleteRenderbuffers(1, &color);
        gl.DeleteFramebuffers(1, &framebuffer);
        EglContext::ReleaseCurrent();
        GetGraphicsCaps().Reset();
    }
};

constexpr int kDraws = 10000;

void BM_DeviceImmediateDraws(benchmark::State& state)
{
    Scene scene;
    if (!scene.Create())
        return state.SkipWithError("no headless 1.1 context");
    GfxDeviceGLES& device = *scene.device;
    const float color[4] = {1, 0, 0, 1};
    // Set once outside the loop, as the raw twin does with its single glColor4f, so neither loop
    // times a colour change.
    device.SetColor(color);
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            device.ImmediateBegin(kImmediateTriangles);
            device.ImmediateVertex(-0.1f, -0.1f, 0);
            device.ImmediateVertex(0.1f, -0.1f, 0);
            device.ImmediateVertex(0.0f, 0.1f, 0);
            device.ImmediateEnd();
        }
        // Makes each iteration include the GPU's work on all its draws. The raw twin ends its
        // iterations the same way.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_DeviceImmediateDraws)->Unit(benchmark::kMillisecond);

// The same triangles with the raw calls the device makes for them.
void BM_RawImmediateDraws(benchmark::State& state)
{
    Scene scene;
    if (!scene.Create())
        return state.SkipWithError("no headless 1.1 context");
    // The same three corners as in the device benchmark, tightly packed: three floats each, hence
    // the stride of 12 bytes below.
    const float vertices[9] = {-0.1f, -0.1f, 0, 0.1f, -0.1f, 0, 0.0f, 0.1f, 0};
    glColor4f(1, 0, 0, 1);
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            // With buffer 0 bound, glVertexPointer takes its last argument as an address in client
            // memory. With another buffer bound, the address of vertices would be read as an
            // offset into that buffer.
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(3, GL_FLOAT, 12, vertices);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            // Undoes the enable, so that every draw switches the array on and off again.
            glDisableClientState(GL_VERTEX_ARRAY);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_RawImmediateDraws)->Unit(benchmark::kMillisecond);

// Two modulating stages set again and again: the device finds its caches unchanged.
void BM_SameCombinersAgain(benchmark::State& state)
{
    Scene scene;
    if (!scene.Create())
        return state.SkipWithError("no headless 1.1 context");
    PropertySheet sheet;
    // Two default stages, resolved against a sheet on which this benchmark sets no properties.
    const PassTextureStage stages[2];
    TextureStage records[2];
    ResolveTextureStages(stages, 2, &sheet, records);
    // Creation stays outside the loop. The first iteration may still have state to send; the later
    // ones set the very same combiners again.
    TextureCombiners* combiners = scene.device->CreateTextureCombiners(2, records, false, false);
    for (auto _ : state)
        scene.device->SetTextureCombiners(combiners, &sheet);
    // Given back while the device is alive, since the scene's destructor destroys the device at
    // the end of this function.
    scene.device->DeleteTextureCombiners(combiners);
}
BENCHMARK(BM_SameCombinersAgain);

// The glTexEnv sequence of the same two stages, sent every time.
void BM_CombinerTexEnvSequence(benchmark::State& state)
{
    Scene scene;
    if (!scene.Create())
        return state.SkipWithError("no headless 1.1 context");
    for (auto _ : state)
    {
        // Each unit takes 14 calls, so with the final glActiveTexture an iteration sends 29. There
        // is no glFinish: only the cost of issuing state is compared.
        for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1})
        {
            glActiveTexture(unit);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            for (GLenum combine : {GL_COMBINE_RGB, GL_COMBINE_ALPHA})
                glTexEnvi(GL_TEXTURE_ENV, combine, GL_MODULATE);
            // The first argument is the texture and the second the previous result, so GL_MODULATE
            // multiplies them: a texel of 0.5 and a previous value of 0.8 give 0.4, kept as it is
            // by the scale of 1. On unit 0 the previous result is the primary colour, on unit 1 it
            // is the output of unit 0.
            glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
            glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
            glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_PREVIOUS);
            glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
            glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 1.0f);
            glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
            glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
            glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_PREVIOUS);
            glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
            glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1.0f);
        }
        // Leaves unit 0 active, so every iteration starts from the same selected unit.
        glActiveTexture(GL_TEXTURE0);
    }
}
BENCHMARK(BM_CombinerTexEnvSequence);
} // namespace
