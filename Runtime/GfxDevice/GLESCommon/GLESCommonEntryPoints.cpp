/*
 * Fills the table of GL functions through which the shared GLES code calls the driver. Core
 * functions are plain addresses from the linked library; the vertex-array ones are looked up by
 * name and depend on the extension string. DrainGLErrors works through the same table, so GetError
 * must be filled in before it is called.
 */
#include "Runtime/GfxDevice/GLESCommon/GLESCommonEntryPoints.h"

#include "Platform/EglContext.h"
#include "Runtime/GfxDevice/GLExtensions.h"

void FillCoreGLESCommonEntryPoints(GLESCommonEntryPoints& gl)
{
    // Taken at link time, so these pointers are set without a context or a lookup.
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
    gl.ReadPixels = &glReadPixels;
    gl.Enable = &glEnable;
    gl.Disable = &glDisable;
    gl.BlendFunc = &glBlendFunc;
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
    gl.Hint = &glHint;
    gl.ActiveTexture = &glActiveTexture;
    gl.GenBuffers = &glGenBuffers;
    gl.DeleteBuffers = &glDeleteBuffers;
    gl.BindBuffer = &glBindBuffer;
    gl.BufferData = &glBufferData;
    gl.BufferSubData = &glBufferSubData;
    gl.DrawArrays = &glDrawArrays;
    gl.DrawElements = &glDrawElements;
}

void* LookUpGLEntryPoint(const char* name, bool present)
{
    // The extension test comes first because eglGetProcAddress may return a non-null address for a
    // function the context does not support.
    return present ? EglGetProcAddress(name) : nullptr;
}

void LoadGLESCommonExtensionEntryPoints(GLESCommonEntryPoints& gl, const char* extensions)
{
    // One test decides all three, since an object that can be made but not bound or deleted is of
    // no use.
    const bool vao = HasGLExtension(extensions, "GL_OES_vertex_array_object");
    LoadGLEntryPoint(gl.BindVertexArrayOES, "glBindVertexArrayOES", vao);
    LoadGLEntryPoint(gl.DeleteVertexArraysOES, "glDeleteVertexArraysOES", vao);
    LoadGLEntryPoint(gl.GenVertexArraysOES, "glGenVertexArraysOES", vao);
}

void DrainGLErrors(GLESCommonEntryPoints& gl)
{
    // Each glGetError call takes off one pending error. The limit of 8 keeps the loop finite when
    // a driver reports errors without end, as can happen with no usable context; with nothing
    // pending it costs one call.
    for (int i = 0; i < 8 && gl.GetError() != GL_NO_ERROR; ++i)
    {
    }
}
