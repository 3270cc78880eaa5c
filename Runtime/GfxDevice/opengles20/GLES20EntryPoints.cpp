#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"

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

GLES20EntryPoints MakeCoreGLES20EntryPoints()
{
    GLES20EntryPoints gl = {};
    gl.GetString = &glGetString;
    gl.GetIntegerv = &glGetIntegerv;
    gl.GetError = &glGetError;
    gl.GenTextures = &glGenTextures;
    gl.DeleteTextures = &glDeleteTextures;
    gl.BindTexture = &glBindTexture;
    gl.TexParameteri = &glTexParameteri;
    gl.TexImage2D = &glTexImage2D;
    gl.GenFramebuffers = &glGenFramebuffers;
    gl.DeleteFramebuffers = &glDeleteFramebuffers;
    gl.BindFramebuffer = &glBindFramebuffer;
    gl.FramebufferTexture2D = &glFramebufferTexture2D;
    gl.FramebufferRenderbuffer = &glFramebufferRenderbuffer;
    gl.CheckFramebufferStatus = &glCheckFramebufferStatus;
    gl.GenRenderbuffers = &glGenRenderbuffers;
    gl.DeleteRenderbuffers = &glDeleteRenderbuffers;
    gl.BindRenderbuffer = &glBindRenderbuffer;
    gl.RenderbufferStorage = &glRenderbufferStorage;
    gl.PixelStorei = &glPixelStorei;
    gl.TexSubImage2D = &glTexSubImage2D;
    gl.CompressedTexImage2D = &glCompressedTexImage2D;
    gl.CopyTexSubImage2D = &glCopyTexSubImage2D;
    gl.GenerateMipmap = &glGenerateMipmap;
    gl.Enable = &glEnable;
    gl.Disable = &glDisable;
    gl.BlendFuncSeparate = &glBlendFuncSeparate;
    gl.BlendEquationSeparate = &glBlendEquationSeparate;
    gl.ColorMask = &glColorMask;
    gl.DepthFunc = &glDepthFunc;
    gl.DepthMask = &glDepthMask;
    gl.StencilFunc = &glStencilFunc;
    gl.StencilOp = &glStencilOp;
    gl.StencilFuncSeparate = &glStencilFuncSeparate;
    gl.StencilOpSeparate = &glStencilOpSeparate;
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
    gl.ActiveTexture = &glActiveTexture;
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
    gl.GenBuffers = &glGenBuffers;
    gl.DeleteBuffers = &glDeleteBuffers;
    gl.BindBuffer = &glBindBuffer;
    gl.BufferData = &glBufferData;
    gl.BufferSubData = &glBufferSubData;
    gl.VertexAttribPointer = &glVertexAttribPointer;
    gl.EnableVertexAttribArray = &glEnableVertexAttribArray;
    gl.DisableVertexAttribArray = &glDisableVertexAttribArray;
    gl.DrawArrays = &glDrawArrays;
    gl.DrawElements = &glDrawElements;
    return gl;
}

void LoadGLES20ExtensionEntryPoints(GLES20EntryPoints& gl, const char* extensions)
{
    const bool mapBuffer = HasGLExtension(extensions, "GL_OES_mapbuffer");
    Load(gl.MapBufferOES, "glMapBufferOES", mapBuffer);
    Load(gl.UnmapBufferOES, "glUnmapBufferOES", mapBuffer);
    const bool markers = HasGLExtension(extensions, "GL_EXT_debug_marker");
    Load(gl.PushGroupMarkerEXT, "glPushGroupMarkerEXT", markers);
    Load(gl.PopGroupMarkerEXT, "glPopGroupMarkerEXT", markers);
    Load(gl.DiscardFramebufferEXT, "glDiscardFramebufferEXT", HasGLExtension(extensions, "GL_EXT_discard_framebuffer"));
    const bool appleMSAA = HasGLExtension(extensions, "GL_APPLE_framebuffer_multisample");
    Load(gl.RenderbufferStorageMultisampleAPPLE, "glRenderbufferStorageMultisampleAPPLE", appleMSAA);
    Load(gl.ResolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE", appleMSAA);
    const bool imgMSAA = HasGLExtension(extensions, "GL_IMG_multisampled_render_to_texture");
    Load(gl.RenderbufferStorageMultisampleIMG, "glRenderbufferStorageMultisampleIMG", imgMSAA);
    Load(gl.FramebufferTexture2DMultisampleIMG, "glFramebufferTexture2DMultisampleIMG", imgMSAA);
    Load(gl.DrawBuffersNV, "glDrawBuffersNV", HasGLExtension(extensions, "GL_NV_draw_buffers"));
    Load(gl.AlphaFuncQCOM, "glAlphaFuncQCOM", HasGLExtension(extensions, "GL_QCOM_alpha_test"));
    const bool vao = HasGLExtension(extensions, "GL_OES_vertex_array_object");
    Load(gl.BindVertexArrayOES, "glBindVertexArrayOES", vao);
    Load(gl.DeleteVertexArraysOES, "glDeleteVertexArraysOES", vao);
    Load(gl.GenVertexArraysOES, "glGenVertexArraysOES", vao);
}

void DrainGLErrors(GLES20EntryPoints& gl)
{
    for (int i = 0; i < 8 && gl.GetError() != GL_NO_ERROR; ++i)
    {
    }
}

GLES20EntryPoints& GetGLES20EntryPoints()
{
    static GLES20EntryPoints gl = MakeCoreGLES20EntryPoints();
    return gl;
}
