/*
 * Builds what the device tests stand on: a current 1.1 context with an offscreen target, a GL
 * table that counts calls, and a device that uses both. The surface comes first because the
 * extension string and the capability detection need a current context; teardown runs the other
 * way round. The counters are process-wide statics that nothing here resets, so a test reads a
 * count before and after its step and compares the difference.
 */
#include "Runtime/GfxDevice/opengles/GLESTestSupport.h"

#include "Runtime/GfxDevice/NativeTextureNameMap.h"

#include <GLES/glext.h>

#include <cstdlib>
#include <cstring>

namespace
{
// Holds pointers to the counters rather than their values, so a lookup gives the current count
// without registering again.
std::map<std::string, int*>& Counters()
{
    static std::map<std::string, int*> counters;
    return counters;
}
} // namespace

// VEZER_COUNT(Enable) points gl.Enable at the counting wrapper of glEnable and files its counter
// under "Enable". Lookups therefore use the name without the gl prefix.
#define VEZER_COUNT(name)                                   \
    gl.name = &CountedGL<&gl##name>::Call;                  \
    Counters()[#name] = &CountedGL<&gl##name>::count

// Starts from the core table, so entries not listed below keep the pointer they had there and have
// no count by name. Calling it again stores the same counter pointers and leaves their values
// alone.
GLESEntryPoints MakeCountingGLESEntryPoints()
{
    GLESEntryPoints gl = MakeCoreGLESEntryPoints();
    VEZER_COUNT(Enable);
    VEZER_COUNT(Disable);
    VEZER_COUNT(BlendFunc);
    VEZER_COUNT(AlphaFunc);
    VEZER_COUNT(ColorMask);
    VEZER_COUNT(DepthFunc);
    VEZER_COUNT(DepthMask);
    VEZER_COUNT(StencilFunc);
    VEZER_COUNT(StencilOp);
    VEZER_COUNT(StencilMask);
    VEZER_COUNT(CullFace);
    VEZER_COUNT(FrontFace);
    VEZER_COUNT(PolygonOffset);
    VEZER_COUNT(Viewport);
    VEZER_COUNT(Scissor);
    VEZER_COUNT(Clear);
    VEZER_COUNT(MatrixMode);
    VEZER_COUNT(LoadMatrixf);
    VEZER_COUNT(LoadIdentity);
    VEZER_COUNT(Lightfv);
    VEZER_COUNT(Lightf);
    VEZER_COUNT(LightModelfv);
    VEZER_COUNT(Materialfv);
    VEZER_COUNT(Materialf);
    VEZER_COUNT(Fogf);
    VEZER_COUNT(Fogfv);
    VEZER_COUNT(Color4f);
    VEZER_COUNT(ActiveTexture);
    VEZER_COUNT(BindTexture);
    VEZER_COUNT(TexEnvi);
    VEZER_COUNT(TexEnvf);
    VEZER_COUNT(TexEnvfv);
    VEZER_COUNT(TexImage2D);
    VEZER_COUNT(EnableClientState);
    VEZER_COUNT(DisableClientState);
    VEZER_COUNT(VertexPointer);
    VEZER_COUNT(DrawArrays);
    VEZER_COUNT(DrawElements);
    VEZER_COUNT(BindBuffer);
    VEZER_COUNT(GenBuffers);
    VEZER_COUNT(BufferData);
    return gl;
}

#undef VEZER_COUNT

// Gives -1 for a name that was not registered. The difference of two such results is 0, so check
// the spelling when a test expects no calls.
int CountOfGLES(const char* name)
{
    auto found = Counters().find(name);
    return found != Counters().end() ? *found->second : -1;
}

bool GLESTestSurface::Create()
{
    // The order matters: the context is created after a display is found, and made current before
    // the first GL call below.
    if (!EglDisplayAvailable() || !m_Context.Create(kGlesApi11, 0, 0) || !m_Context.MakeCurrent())
        return false;
    GLESEntryPoints gl = MakeCoreGLESEntryPoints();
    LoadGLESExtensionEntryPoints(gl, reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    // Framebuffer objects are an extension in OpenGL ES 1.1, so their entry can still be null
    // after loading.
    if (gl.GenFramebuffers == nullptr)
        return false;
    gl.GenFramebuffers(1, &m_Framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER_OES, m_Framebuffer);
    gl.GenRenderbuffers(1, &m_Color);
    gl.BindRenderbuffer(GL_RENDERBUFFER_OES, m_Color);
    gl.RenderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, kSize, kSize);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_Color);
    gl.GenRenderbuffers(1, &m_DepthStencil);
    gl.BindRenderbuffer(GL_RENDERBUFFER_OES, m_DepthStencil);
    gl.RenderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH24_STENCIL8_OES, kSize, kSize);
    // One packed renderbuffer serves both attachment points, so depth and stencil share the same
    // storage.
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_DepthStencil);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_STENCIL_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_DepthStencil);
    glViewport(0, 0, kSize, kSize);
    return gl.CheckFramebufferStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
}

// Also works after a Create that stopped halfway: without a current context it returns, and GL
// ignores deletes of the name 0. The table is loaded again because Create keeps its own local.
void GLESTestSurface::Destroy()
{
    if (EglContext::GetCurrent() == nullptr)
        return;
    GLESEntryPoints gl = MakeCoreGLESEntryPoints();
    LoadGLESExtensionEntryPoints(gl, reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    if (gl.DeleteFramebuffers != nullptr)
    {
        gl.DeleteRenderbuffers(1, &m_Color);
        gl.DeleteRenderbuffers(1, &m_DepthStencil);
        gl.DeleteFramebuffers(1, &m_Framebuffer);
    }
    // Comes last because the deletes above need the context current.
    EglContext::ReleaseCurrent();
}

// Reads whichever framebuffer is bound, so after a switch to a render texture it returns that
// texture's pixels.
void GLESTestSurface::Pixel(int x, int y, uint8_t rgba[4]) const
{
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GLESDeviceTest::SetUp()
{
    ASSERT_TRUE(m_Surface.Create());
    m_GL = MakeCountingGLESEntryPoints();
    RemakeDevice(nullptr);
}

// The old device is uninstalled and destroyed before detection runs again. A null renderer or a
// textureUnits of 0 keeps the driver's own answer.
void GLESDeviceTest::RemakeDevice(const char* renderer, int textureUnits)
{
    SetGfxDevice(nullptr);
    m_Device.reset();
    FakedGLESCapsSource source(m_GL);
    if (renderer != nullptr)
        source.strings[GL_RENDERER] = renderer;
    if (textureUnits > 0)
        source.limits[GL_MAX_TEXTURE_UNITS] = textureUnits;
    ConsoleOutput quiet;
    DetectGLESCaps(GetGraphicsCaps(), source, m_GL);
    m_Device = std::make_unique<GfxDeviceGLES>(m_GL, nullptr);
    m_Device->SetDefaultFramebuffer(m_Surface.Framebuffer());
    SetGfxDevice(m_Device.get());
    m_Device->SetViewport(0, 0, GLESTestSurface::kSize, GLESTestSurface::kSize);
}

// The device goes while its context is still current. The capabilities are global and some tests
// change them, hence the reset.
void GLESDeviceTest::TearDown()
{
    SetGfxDevice(nullptr);
    m_Device.reset();
    m_Surface.Destroy();
    GetGraphicsCaps().Reset();
}

// The corners run counter-clockwise when x0 < x1 and y0 < y1; the culling test depends on that.
void GLESDeviceTest::DrawQuad(float x0, float y0, float x1, float y1, float z, const float color[4])
{
    m_Device->SetColor(color);
    m_Device->ImmediateBegin(kImmediateQuads);
    m_Device->ImmediateVertex(x0, y0, z);
    m_Device->ImmediateVertex(x1, y0, z);
    m_Device->ImmediateVertex(x1, y1, z);
    m_Device->ImmediateVertex(x0, y1, z);
    m_Device->ImmediateEnd();
}

// Stops at the first channel that is too far off but prints all four. With tolerance 2, 126 passes
// for 128 and 125 fails.
testing::AssertionResult GLESDeviceTest::Near(const uint8_t actual[4], const uint8_t expected[4], int tolerance,
                                              bool checkAlpha)
{
    for (int i = 0; i < (checkAlpha ? 4 : 3); ++i)
        if (std::abs(int(actual[i]) - int(expected[i])) > tolerance)
            return testing::AssertionFailure() << "got (" << int(actual[0]) << ", " << int(actual[1]) << ", "
                                               << int(actual[2]) << ", " << int(actual[3]) << "), expected ("
                                               << int(expected[0]) << ", " << int(expected[1]) << ", "
                                               << int(expected[2]) << ", " << int(expected[3]) << ") within "
                                               << tolerance;
    return testing::AssertionSuccess();
}
