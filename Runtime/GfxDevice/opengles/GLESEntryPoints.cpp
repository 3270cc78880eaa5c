/*
 * Builds and holds the device's GL function table in two stages. The core entries are addresses
 * linked into the program and are ready at once, while extension entries depend on the context's
 * extension string and are filled in later, in place, through the reference that
 * GetGLESEntryPoints returns.
 */
#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"

#include "Runtime/GfxDevice/GLExtensions.h"

GLESEntryPoints MakeCoreGLESEntryPoints()
{
    // Zeroing the table first leaves each entry not assigned below null, so callers can test an
    // extension entry before the extensions are loaded.
    GLESEntryPoints gl = {};
    FillCoreGLESCommonEntryPoints(gl);
    gl.AlphaFunc = &glAlphaFunc;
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
    return gl;
}

void LoadGLESExtensionEntryPoints(GLESEntryPoints& gl, const char* extensions)
{
    // One flag governs the whole group, so without the extension all twelve entries are null
    // together. The OES functions are stored under names without the suffix, which lets code
    // written against the shared table call them unchanged.
    const bool fbo = HasGLExtension(extensions, "GL_OES_framebuffer_object");
    LoadGLEntryPoint(gl.GenFramebuffers, "glGenFramebuffersOES", fbo);
    LoadGLEntryPoint(gl.DeleteFramebuffers, "glDeleteFramebuffersOES", fbo);
    LoadGLEntryPoint(gl.BindFramebuffer, "glBindFramebufferOES", fbo);
    LoadGLEntryPoint(gl.FramebufferTexture2D, "glFramebufferTexture2DOES", fbo);
    LoadGLEntryPoint(gl.FramebufferRenderbuffer, "glFramebufferRenderbufferOES", fbo);
    LoadGLEntryPoint(gl.CheckFramebufferStatus, "glCheckFramebufferStatusOES", fbo);
    LoadGLEntryPoint(gl.GetFramebufferAttachmentParameteriv, "glGetFramebufferAttachmentParameterivOES", fbo);
    LoadGLEntryPoint(gl.GenRenderbuffers, "glGenRenderbuffersOES", fbo);
    LoadGLEntryPoint(gl.DeleteRenderbuffers, "glDeleteRenderbuffersOES", fbo);
    LoadGLEntryPoint(gl.BindRenderbuffer, "glBindRenderbufferOES", fbo);
    LoadGLEntryPoint(gl.RenderbufferStorage, "glRenderbufferStorageOES", fbo);
    LoadGLEntryPoint(gl.GenerateMipmap, "glGenerateMipmapOES", fbo);
    LoadGLESCommonExtensionEntryPoints(gl, extensions);
}

GLESEntryPoints& GetGLESEntryPoints()
{
    // Built on the first call and kept until the program ends. Returning a reference matters: a
    // copy would not see extension entries loaded afterwards.
    static GLESEntryPoints table = MakeCoreGLESEntryPoints();
    return table;
}
