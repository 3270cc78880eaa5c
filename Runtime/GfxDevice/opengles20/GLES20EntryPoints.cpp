/*
 * Builds the device's table of GL function pointers and hands out its single instance. The table
 * is made on the first request from the linked core functions, with the extension entries still
 * null. The capability detection later passes the context's extension string to the loader, which
 * fills those entries in place, so holders of the reference see them too. An extension entry must
 * be tested, directly or through a capability derived from it, before it is called.
 */
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"

#include "Runtime/GfxDevice/GLExtensions.h"

GLES20EntryPoints MakeCoreGLES20EntryPoints()
{
    // Value initialisation makes every pointer null. The extension entries are not assigned in
    // this function and rely on it; without it they would hold indeterminate values that pass a
    // null test.
    GLES20EntryPoints gl = {};
    FillCoreGLESCommonEntryPoints(gl);
    // The entries from here to StencilOpSeparate are inherited from the common table. Framebuffer
    // objects and two-sided stencil are core in OpenGL ES 2.0, so the plain functions can be used
    // without an extension test.
    gl.GenFramebuffers = &glGenFramebuffers;
    gl.DeleteFramebuffers = &glDeleteFramebuffers;
    gl.BindFramebuffer = &glBindFramebuffer;
    gl.FramebufferTexture2D = &glFramebufferTexture2D;
    gl.FramebufferRenderbuffer = &glFramebufferRenderbuffer;
    gl.CheckFramebufferStatus = &glCheckFramebufferStatus;
    gl.GetFramebufferAttachmentParameteriv = &glGetFramebufferAttachmentParameteriv;
    gl.GenRenderbuffers = &glGenRenderbuffers;
    gl.DeleteRenderbuffers = &glDeleteRenderbuffers;
    gl.BindRenderbuffer = &glBindRenderbuffer;
    gl.RenderbufferStorage = &glRenderbufferStorage;
    gl.GenerateMipmap = &glGenerateMipmap;
    gl.StencilFuncSeparate = &glStencilFuncSeparate;
    gl.StencilOpSeparate = &glStencilOpSeparate;
    gl.BlendFuncSeparate = &glBlendFuncSeparate;
    gl.BlendEquationSeparate = &glBlendEquationSeparate;
    // A core entry added to the struct needs its own assignment in this list, or it stays null and
    // the first call through it fails.
    gl.UseProgram = &glUseProgram;
    gl.CreateProgram = &glCreateProgram;
    gl.DeleteProgram = &glDeleteProgram;
    gl.CreateShader = &glCreateShader;
    gl.DeleteShader = &glDeleteShader;
    gl.ShaderSource = &glShaderSource;
    gl.CompileShader = &glCompileShader;
    gl.GetShaderiv = &glGetShaderiv;
    gl.GetShaderInfoLog = &glGetShaderInfoLog;
    gl.GetShaderSource = &glGetShaderSource;
    gl.AttachShader = &glAttachShader;
    gl.LinkProgram = &glLinkProgram;
    gl.GetProgramiv = &glGetProgramiv;
    gl.GetProgramInfoLog = &glGetProgramInfoLog;
    gl.BindAttribLocation = &glBindAttribLocation;
    gl.GetActiveAttrib = &glGetActiveAttrib;
    gl.GetAttribLocation = &glGetAttribLocation;
    gl.GetActiveUniform = &glGetActiveUniform;
    gl.GetUniformLocation = &glGetUniformLocation;
    gl.Uniform1i = &glUniform1i;
    gl.Uniform1fv = &glUniform1fv;
    gl.Uniform2fv = &glUniform2fv;
    gl.Uniform3fv = &glUniform3fv;
    gl.Uniform4fv = &glUniform4fv;
    gl.UniformMatrix3fv = &glUniformMatrix3fv;
    gl.UniformMatrix4fv = &glUniformMatrix4fv;
    gl.VertexAttribPointer = &glVertexAttribPointer;
    gl.EnableVertexAttribArray = &glEnableVertexAttribArray;
    gl.DisableVertexAttribArray = &glDisableVertexAttribArray;
    return gl;
}

void LoadGLES20ExtensionEntryPoints(GLES20EntryPoints& gl, const char* extensions)
{
    // One test governs both entries, since they belong to the same extension. The string passed
    // here should be that of the context the table will be used with.
    const bool mapBuffer = HasGLExtension(extensions, "GL_OES_mapbuffer");
    LoadGLEntryPoint(gl.MapBufferOES, "glMapBufferOES", mapBuffer);
    LoadGLEntryPoint(gl.UnmapBufferOES, "glUnmapBufferOES", mapBuffer);
    const bool markers = HasGLExtension(extensions, "GL_EXT_debug_marker");
    LoadGLEntryPoint(gl.PushGroupMarkerEXT, "glPushGroupMarkerEXT", markers);
    LoadGLEntryPoint(gl.PopGroupMarkerEXT, "glPopGroupMarkerEXT", markers);
    LoadGLEntryPoint(gl.DiscardFramebufferEXT, "glDiscardFramebufferEXT", HasGLExtension(extensions, "GL_EXT_discard_framebuffer"));
    // The two multisampling extensions are tested separately and fill different entries, so a
    // context may have either one, both or neither.
    const bool appleMSAA = HasGLExtension(extensions, "GL_APPLE_framebuffer_multisample");
    LoadGLEntryPoint(gl.RenderbufferStorageMultisampleAPPLE, "glRenderbufferStorageMultisampleAPPLE", appleMSAA);
    LoadGLEntryPoint(gl.ResolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE", appleMSAA);
    const bool imgMSAA = HasGLExtension(extensions, "GL_IMG_multisampled_render_to_texture");
    LoadGLEntryPoint(gl.RenderbufferStorageMultisampleIMG, "glRenderbufferStorageMultisampleIMG", imgMSAA);
    LoadGLEntryPoint(gl.FramebufferTexture2DMultisampleIMG, "glFramebufferTexture2DMultisampleIMG", imgMSAA);
    // This entry depends on one name alone, while the capability detection also requires
    // GL_NV_fbo_color_attachments. A filled pointer therefore does not by itself mean that several
    // draw buffers are reported.
    LoadGLEntryPoint(gl.DrawBuffersNV, "glDrawBuffersNV", HasGLExtension(extensions, "GL_NV_draw_buffers"));
    LoadGLEntryPoint(gl.AlphaFuncQCOM, "glAlphaFuncQCOM", HasGLExtension(extensions, "GL_QCOM_alpha_test"));
    // The inherited part of the table has extension entries of its own, which are loaded from the
    // same string.
    LoadGLESCommonExtensionEntryPoints(gl, extensions);
}

GLES20EntryPoints& GetGLES20EntryPoints()
{
    // A function-local static is initialised once, on the first call; later calls return the same
    // object. Because it is returned by reference, replacing an entry affects everyone who uses
    // the table.
    static GLES20EntryPoints gl = MakeCoreGLES20EntryPoints();
    return gl;
}
