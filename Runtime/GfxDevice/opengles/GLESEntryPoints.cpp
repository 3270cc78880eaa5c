#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"

#include "Platform/EglContext.h"
#include "Runtime/GfxDevice/GLExtensions.h"

namespace
{
template<class F>
void Load(F& entry, const char* name, bool present)
{
    entry = present ? reinterpret_cast<F>(EglGetProcAddress(name)) : nullptr;
}
} // namespace

GLESEntryPoints MakeCoreGLESEntryPoints()
{
    GLESEntryPoints gl = {};
    gl.GetString = &glGetString;
    gl.GetIntegerv = &glGetIntegerv;
    gl.GetFloatv = &glGetFloatv;
    gl.GetError = &glGetError;
    gl.GenTextures = &glGenTextures;
    gl.DeleteTextures = &glDeleteTextures;
    gl.BindTexture = &glBindTexture;
    gl.TexParameteri = &glTexParameteri;
    gl.TexParameterf = &glTexParameterf;
    gl.TexImage2D = &glTexImage2D;
    gl.TexSubImage2D = &glTexSubImage2D;
    gl.CompressedTexImage2D = &glCompressedTexImage2D;
    gl.CopyTexSubImage2D = &glCopyTexSubImage2D;
    gl.PixelStorei = &glPixelStorei;
    gl.Enable = &glEnable;
    gl.Disable = &glDisable;
    gl.BlendFunc = &glBlendFunc;
    gl.AlphaFunc = &glAlphaFunc;
    gl.ColorMask = &glColorMask;
    gl.DepthFunc = &glDepthFunc;
    gl.DepthMask = &glDepthMask;
    gl.StencilFunc = &glStencilFunc;
    gl.StencilOp = &glStencilOp;
    gl.StencilMask = &glStencilMask;
    gl.CullFace = &glCullFace;
    gl.FrontFace = &glFrontFace;
    gl.PolygonOffset = &glPolygonOffset;
    gl.Viewport = &glViewport;
    gl.Scissor = &glScissor;
    gl.ClearColor = &glClearColor;
    gl.ClearDepthf = &glClearDepthf;
    gl.ClearStencil = &glClearStencil;
    gl.Clear = &glClear;
    gl.Finish = &glFinish;
    gl.ReadPixels = &glReadPixels;
    gl.Hint = &glHint;
    gl.MatrixMode = &glMatrixMode;
    gl.LoadMatrixf = &glLoadMatrixf;
    gl.LoadIdentity = &glLoadIdentity;
    gl.Lightfv = &glLightfv;
    gl.Lightf = &glLightf;
    gl.LightModelfv = &glLightModelfv;
    gl.LightModelf = &glLightModelf;
    gl.Materialfv = &glMaterialfv;
    gl.Materialf = &glMaterialf;
    gl.Fogf = &glFogf;
    gl.Fogfv = &glFogfv;
    gl.Color4f = &glColor4f;
    gl.ActiveTexture = &glActiveTexture;
    gl.ClientActiveTexture = &glClientActiveTexture;
    gl.TexEnvi = &glTexEnvi;
    gl.TexEnvf = &glTexEnvf;
    gl.TexEnvfv = &glTexEnvfv;
    gl.EnableClientState = &glEnableClientState;
    gl.DisableClientState = &glDisableClientState;
    gl.VertexPointer = &glVertexPointer;
    gl.ColorPointer = &glColorPointer;
    gl.NormalPointer = &glNormalPointer;
    gl.TexCoordPointer = &glTexCoordPointer;
    gl.GenBuffers = &glGenBuffers;
    gl.DeleteBuffers = &glDeleteBuffers;
    gl.BindBuffer = &glBindBuffer;
    gl.BufferData = &glBufferData;
    gl.DrawArrays = &glDrawArrays;
    gl.DrawElements = &glDrawElements;
    return gl;
}

void LoadGLESExtensionEntryPoints(GLESEntryPoints& gl, const char* extensions)
{
    const bool fbo = HasGLExtension(extensions, "GL_OES_framebuffer_object");
    Load(gl.GenFramebuffersOES, "glGenFramebuffersOES", fbo);
    Load(gl.DeleteFramebuffersOES, "glDeleteFramebuffersOES", fbo);
    Load(gl.BindFramebufferOES, "glBindFramebufferOES", fbo);
    Load(gl.FramebufferTexture2DOES, "glFramebufferTexture2DOES", fbo);
    Load(gl.FramebufferRenderbufferOES, "glFramebufferRenderbufferOES", fbo);
    Load(gl.CheckFramebufferStatusOES, "glCheckFramebufferStatusOES", fbo);
    Load(gl.GetFramebufferAttachmentParameterivOES, "glGetFramebufferAttachmentParameterivOES", fbo);
    Load(gl.GenRenderbuffersOES, "glGenRenderbuffersOES", fbo);
    Load(gl.DeleteRenderbuffersOES, "glDeleteRenderbuffersOES", fbo);
    Load(gl.BindRenderbufferOES, "glBindRenderbufferOES", fbo);
    Load(gl.RenderbufferStorageOES, "glRenderbufferStorageOES", fbo);
    Load(gl.GenerateMipmapOES, "glGenerateMipmapOES", fbo);
    const bool vao = HasGLExtension(extensions, "GL_OES_vertex_array_object");
    Load(gl.BindVertexArrayOES, "glBindVertexArrayOES", vao);
    Load(gl.DeleteVertexArraysOES, "glDeleteVertexArraysOES", vao);
    Load(gl.GenVertexArraysOES, "glGenVertexArraysOES", vao);
}

void DrainGLErrors(GLESEntryPoints& gl)
{
    for (int i = 0; i < 8 && gl.GetError() != GL_NO_ERROR; ++i)
    {
    }
}

GLESEntryPoints& GetGLESEntryPoints()
{
    static GLESEntryPoints table = MakeCoreGLESEntryPoints();
    return table;
}
