/*
 * Gives the ES 2.0 tests a call-counting function table and a small offscreen surface to draw on
 * and read back. The table starts as the core one and has its state, resource and draw entries
 * swapped for counting wrappers. The surface makes its context current, then builds a framebuffer
 * and a one-colour program, and its other methods need that context to stay current. Its own
 * drawing calls GL directly and not through the table.
 */
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"

#include <GLES2/gl2ext.h>

// One global for all tables. Nothing here sets it back, so a test should compare with a value
// taken beforehand.
int g_GLCalls = 0;

// The GL function itself is the template argument, so each entry gets a wrapper of its own.
// Expects a local table named gl.
#define VEZER_COUNT(name) gl.name = &CountedGL<&gl##name>::Call

GLES20EntryPoints MakeCountingGLES20EntryPoints()
{
    // Entries not listed below keep their core functions, so calls through them are not counted.
    GLES20EntryPoints gl = MakeCoreGLES20EntryPoints();
    VEZER_COUNT(Enable);
    VEZER_COUNT(Disable);
    VEZER_COUNT(BlendFuncSeparate);
    VEZER_COUNT(BlendEquationSeparate);
    VEZER_COUNT(ColorMask);
    VEZER_COUNT(DepthFunc);
    VEZER_COUNT(DepthMask);
    VEZER_COUNT(StencilFunc);
    VEZER_COUNT(StencilOp);
    VEZER_COUNT(StencilFuncSeparate);
    VEZER_COUNT(StencilOpSeparate);
    VEZER_COUNT(StencilMask);
    VEZER_COUNT(CullFace);
    VEZER_COUNT(FrontFace);
    VEZER_COUNT(PolygonOffset);
    VEZER_COUNT(Viewport);
    VEZER_COUNT(Scissor);
    VEZER_COUNT(ClearColor);
    VEZER_COUNT(ClearDepthf);
    VEZER_COUNT(ClearStencil);
    VEZER_COUNT(Clear);
    VEZER_COUNT(UseProgram);
    VEZER_COUNT(CompileShader);
    VEZER_COUNT(LinkProgram);
    VEZER_COUNT(ActiveTexture);
    VEZER_COUNT(BindTexture);
    VEZER_COUNT(TexParameteri);
    VEZER_COUNT(Uniform4fv);
    VEZER_COUNT(DrawArrays);
    VEZER_COUNT(DrawElements);
    VEZER_COUNT(BindBuffer);
    VEZER_COUNT(GenBuffers);
    VEZER_COUNT(BufferData);
    VEZER_COUNT(BufferSubData);
    VEZER_COUNT(VertexAttribPointer);
    VEZER_COUNT(EnableVertexAttribArray);
    VEZER_COUNT(DisableVertexAttribArray);
    return gl;
}

#undef VEZER_COUNT

namespace
{
// The compile status is not looked at, since a shader that failed to compile also makes the link
// fail.
GLuint Compile(GLenum kind, const char* text)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}
} // namespace

// Returns the program even if linking failed. The caller checks GL_LINK_STATUS and owns the
// program.
GLuint LinkTestProgram(const char* vertexText, const char* fragmentText)
{
    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexText);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentText);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Takes effect at the next link, so it must come before glLinkProgram. DrawQuad feeds p
    // through location 0.
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    // Attached shaders are only marked here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

bool GLES20TestSurface::Create()
{
    if (!EglDisplayAvailable() || !m_Context.Create(kGlesApi20, 0, 0) || !m_Context.MakeCurrent())
        return false;
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glGenRenderbuffers(1, &m_Color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, kSize, kSize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glGenRenderbuffers(1, &m_DepthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_DepthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, kSize, kSize);
    // ES 2.0 has no combined attachment point, so the one packed buffer is attached twice.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_DepthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_DepthStencil);
    glViewport(0, 0, kSize, kSize);

    m_Program = LinkTestProgram("#version 100\nattribute vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }\n",
                                "#version 100\nprecision mediump float;\nuniform vec4 c;\nvoid main() { gl_FragColor = c; }\n");
    GLint linked = 0;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    return linked != 0 && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GLES20TestSurface::Destroy()
{
    // Deleting needs a current context. This also makes a second Destroy do nothing, as the first
    // one releases the context at its end.
    if (EglContext::GetCurrent() == nullptr)
        return;
    glDeleteProgram(m_Program);
    glDeleteRenderbuffers(1, &m_Color);
    glDeleteRenderbuffers(1, &m_DepthStencil);
    glDeleteFramebuffers(1, &m_Framebuffer);
    EglContext::ReleaseCurrent();
}

uint32_t GLES20TestSurface::Pixel(int x, int y) const
{
    // Reads from the framebuffer bound at the time, with y counted from the bottom row.
    uint8_t rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return PackRGBA(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void GLES20TestSurface::DrawQuad(float x0, float y0, float x1, float y1, float z, const float color[4])
{
    // Two triangles share the diagonal from (x0, y0) to (x1, y1). Both run counterclockwise when
    // x0 < x1 and y0 < y1, which matters once culling is on.
    const float vertices[] = {x0, y0, z, x1, y0, z, x1, y1, z, x0, y0, z, x1, y1, z, x0, y1, z};
    GLint oldProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &oldProgram);
    glUseProgram(m_Program);
    glUniform4fv(glGetUniformLocation(m_Program, "c"), 1, color);
    // With a buffer bound, the pointer below would be taken as an offset into it and not as client
    // memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, vertices);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisableVertexAttribArray(0);
    // Just the program is put back. The array buffer binding stays 0 and attribute 0 stays
    // disabled, so a caller tracking those must set them again.
    glUseProgram(GLuint(oldProgram));
}
