#pragma once

// The entry points both OpenGL ES devices call, the part their tables share: the 1.1 table
// (GLESEntryPoints) and the 2.0 table (GLES20EntryPoints) each derive from it, so the shared GL
// code takes either. The entries core in both APIs are filled from the linked libraries; the
// framebuffer entries are core in 2.0 and GL_OES_framebuffer_object in 1.1 (null without it); the
// two-sided stencil entries are 2.0 only (null in a 1.1 table); the vertex-array entries come
// from GL_OES_vertex_array_object in both. An extension's entries are filled only when its name
// is in the context's extension string (the driver answers a lookup of any name, present or not).
// Main thread, with the device's context current.

#include <GLES2/gl2.h>

struct GLESCommonEntryPoints
{
    // Queries, textures and pixel transfers.
    const GLubyte* (*GetString)(GLenum);
    void (*GetIntegerv)(GLenum, GLint*);
    void (*GetFloatv)(GLenum, GLfloat*);
    GLenum (*GetError)();
    void (*GenTextures)(GLsizei, GLuint*);
    void (*DeleteTextures)(GLsizei, const GLuint*);
    void (*BindTexture)(GLenum, GLuint);
    void (*TexParameteri)(GLenum, GLenum, GLint);
    void (*TexParameterf)(GLenum, GLenum, GLfloat);
    void (*TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    void (*TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
    void (*CompressedTexImage2D)(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*);
    void (*CopyTexSubImage2D)(GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei);
    void (*PixelStorei)(GLenum, GLint);
    void (*ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    // Render state.
    void (*Enable)(GLenum);
    void (*Disable)(GLenum);
    void (*BlendFunc)(GLenum, GLenum);
    void (*ColorMask)(GLboolean, GLboolean, GLboolean, GLboolean);
    void (*DepthFunc)(GLenum);
    void (*DepthMask)(GLboolean);
    void (*StencilFunc)(GLenum, GLint, GLuint);
    void (*StencilOp)(GLenum, GLenum, GLenum);
    void (*StencilMask)(GLuint);
    void (*CullFace)(GLenum);
    void (*FrontFace)(GLenum);
    void (*PolygonOffset)(GLfloat, GLfloat);
    void (*Viewport)(GLint, GLint, GLsizei, GLsizei);
    void (*Scissor)(GLint, GLint, GLsizei, GLsizei);
    void (*ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
    void (*ClearDepthf)(GLfloat);
    void (*ClearStencil)(GLint);
    void (*Clear)(GLbitfield);
    void (*Finish)();
    void (*Hint)(GLenum, GLenum);
    void (*ActiveTexture)(GLenum);
    // Buffers and drawing.
    void (*GenBuffers)(GLsizei, GLuint*);
    void (*DeleteBuffers)(GLsizei, const GLuint*);
    void (*BindBuffer)(GLenum, GLuint);
    void (*BufferData)(GLenum, GLsizeiptr, const void*, GLenum);
    void (*BufferSubData)(GLenum, GLintptr, GLsizeiptr, const void*);
    void (*DrawArrays)(GLenum, GLint, GLsizei);
    void (*DrawElements)(GLenum, GLsizei, GLenum, const void*);

    // Framebuffers, renderbuffers and mipmap generation: core in 2.0, GL_OES_framebuffer_object
    // in 1.1.
    void (*GenFramebuffers)(GLsizei, GLuint*);
    void (*DeleteFramebuffers)(GLsizei, const GLuint*);
    void (*BindFramebuffer)(GLenum, GLuint);
    void (*FramebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint);
    void (*FramebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint);
    GLenum (*CheckFramebufferStatus)(GLenum);
    void (*GetFramebufferAttachmentParameteriv)(GLenum, GLenum, GLenum, GLint*);
    void (*GenRenderbuffers)(GLsizei, GLuint*);
    void (*DeleteRenderbuffers)(GLsizei, const GLuint*);
    void (*BindRenderbuffer)(GLenum, GLuint);
    void (*RenderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei);
    void (*GenerateMipmap)(GLenum);
    // Two-sided stencil: 2.0 only.
    void (*StencilFuncSeparate)(GLenum, GLenum, GLint, GLuint);
    void (*StencilOpSeparate)(GLenum, GLenum, GLenum, GLenum);
    // GL_OES_vertex_array_object
    void (*BindVertexArrayOES)(GLuint);
    void (*DeleteVertexArraysOES)(GLsizei, const GLuint*);
    void (*GenVertexArraysOES)(GLsizei, GLuint*);
};

// Fills the entries core in both APIs; leaves the others as they are.
void FillCoreGLESCommonEntryPoints(GLESCommonEntryPoints& gl);
// Fills the vertex-array entries when GL_OES_vertex_array_object is in the string (null: none)
// and nulls them otherwise.
void LoadGLESCommonExtensionEntryPoints(GLESCommonEntryPoints& gl, const char* extensions);
// The entry point of that name when present is true (looked up through the platform), else null.
void* LookUpGLEntryPoint(const char* name, bool present);
template<class F>
void LoadGLEntryPoint(F& entry, const char* name, bool present)
{
    entry = reinterpret_cast<F>(LookUpGLEntryPoint(name, present));
}

// Reads glGetError until it reports none (at most a few times: a lost context may keep
// reporting).
void DrainGLErrors(GLESCommonEntryPoints& gl);
