#pragma once

// The one table through which the OpenGL ES 1.1 device calls GL. The core entry points come from
// the linked 1.1 library; an extension's entry points are filled only when the extension's name is
// in the context's extension string (the driver answers a lookup of any name, present or not), so
// no absent extension is ever called. Only 1.1 entry points are in it: one process may also hold a
// 2.0 context, whose library the device never calls. Tests wrap the table to count or record calls
// while forwarding them. Main thread, with the device's context current.

#include <GLES/gl.h>

struct GLESEntryPoints
{
    // Queries and textures.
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
    // Render state.
    void (*Enable)(GLenum);
    void (*Disable)(GLenum);
    void (*BlendFunc)(GLenum, GLenum);
    void (*AlphaFunc)(GLenum, GLfloat);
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
    void (*ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    void (*Hint)(GLenum, GLenum);
    // Fixed function: matrices, lighting, material, fog, colour and texture environments.
    void (*MatrixMode)(GLenum);
    void (*LoadMatrixf)(const GLfloat*);
    void (*LoadIdentity)();
    void (*Lightfv)(GLenum, GLenum, const GLfloat*);
    void (*Lightf)(GLenum, GLenum, GLfloat);
    void (*LightModelfv)(GLenum, const GLfloat*);
    void (*LightModelf)(GLenum, GLfloat);
    void (*Materialfv)(GLenum, GLenum, const GLfloat*);
    void (*Materialf)(GLenum, GLenum, GLfloat);
    void (*Fogf)(GLenum, GLfloat);
    void (*Fogfv)(GLenum, const GLfloat*);
    void (*Color4f)(GLfloat, GLfloat, GLfloat, GLfloat);
    void (*ActiveTexture)(GLenum);
    void (*ClientActiveTexture)(GLenum);
    void (*TexEnvi)(GLenum, GLenum, GLint);
    void (*TexEnvf)(GLenum, GLenum, GLfloat);
    void (*TexEnvfv)(GLenum, GLenum, const GLfloat*);
    // Client arrays, buffers and drawing.
    void (*EnableClientState)(GLenum);
    void (*DisableClientState)(GLenum);
    void (*VertexPointer)(GLint, GLenum, GLsizei, const void*);
    void (*ColorPointer)(GLint, GLenum, GLsizei, const void*);
    void (*NormalPointer)(GLenum, GLsizei, const void*);
    void (*TexCoordPointer)(GLint, GLenum, GLsizei, const void*);
    void (*GenBuffers)(GLsizei, GLuint*);
    void (*DeleteBuffers)(GLsizei, const GLuint*);
    void (*BindBuffer)(GLenum, GLuint);
    void (*BufferData)(GLenum, GLsizeiptr, const void*, GLenum);
    void (*DrawArrays)(GLenum, GLint, GLsizei);
    void (*DrawElements)(GLenum, GLsizei, GLenum, const void*);

    // Extensions: null unless the extension is in the string.
    // GL_OES_framebuffer_object
    void (*GenFramebuffersOES)(GLsizei, GLuint*);
    void (*DeleteFramebuffersOES)(GLsizei, const GLuint*);
    void (*BindFramebufferOES)(GLenum, GLuint);
    void (*FramebufferTexture2DOES)(GLenum, GLenum, GLenum, GLuint, GLint);
    void (*FramebufferRenderbufferOES)(GLenum, GLenum, GLenum, GLuint);
    GLenum (*CheckFramebufferStatusOES)(GLenum);
    void (*GetFramebufferAttachmentParameterivOES)(GLenum, GLenum, GLenum, GLint*);
    void (*GenRenderbuffersOES)(GLsizei, GLuint*);
    void (*DeleteRenderbuffersOES)(GLsizei, const GLuint*);
    void (*BindRenderbufferOES)(GLenum, GLuint);
    void (*RenderbufferStorageOES)(GLenum, GLenum, GLsizei, GLsizei);
    void (*GenerateMipmapOES)(GLenum);
    // GL_OES_vertex_array_object
    void (*BindVertexArrayOES)(GLuint);
    void (*DeleteVertexArraysOES)(GLsizei, const GLuint*);
    void (*GenVertexArraysOES)(GLsizei, GLuint*);
};

// The core entry points of the linked 1.1 library, every extension entry null.
GLESEntryPoints MakeCoreGLESEntryPoints();
// Fills the extension entries of the extensions whose names are in the string (null: none) and
// nulls the others.
void LoadGLESExtensionEntryPoints(GLESEntryPoints& gl, const char* extensions);
// Reads glGetError until it reports none (at most a few times).
void DrainGLErrors(GLESEntryPoints& gl);

// The device's table (the core entries until the detection loads the extensions).
GLESEntryPoints& GetGLESEntryPoints();
